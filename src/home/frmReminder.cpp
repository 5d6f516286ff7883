/*
 * Lays out the home page and fills its schedule lists and its banner. The constructor builds the
 * widgets; Form_Load then queries reminders, deposits and bills in turn, sorts their rows into
 * alarm and schedule lists, and marks the lists left empty. The queries share the one gRecordset,
 * so the walk over one result has to end before the next query starts. Alarm and schedule lists
 * lie in the same places and cmdReminder_Click swaps them, while a timer blinks the banner text.
 */
#include "frmReminder.h"

#include "HomeLayout.h"
#include "ReminderSchedule.h"
#include "ScheduleLabel.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Chart.h"
#include "platform/widgets/GroupFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace ReminderSchedule;
using namespace HomeLayout;

namespace {

const QColor kAlarmColour(255, 0, 0);
const QColor kReminderColour(64, 64, 64);
const QColor kDueColour(0, 0, 0);

// These two captions also hold state: cmdReminder_Click compares the button's text with
// kActiveCaption to learn which set of lists comes next.
const QString kScheduleCaption = QStringLiteral("Reminder Schedule");
const QString kActiveCaption = QStringLiteral("Active Reminders");
const QString kHomeHelp = QStringLiteral(
    "Welcome to the home page of Carvelle.. You can view scheduled reminders here. Click on Expenditure Summary to view the aggregated expenses..");

constexpr int kFrameInsideTop = 120; // the designed top of the schedule frame's vertical bar

// The text is taken by value because replace() changes the string in place; strNoteText itself
// keeps its carriage returns.
QString shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The entries of one walk, gathered per list so that each list's text is set once.
class Entries {
public:
    // The first entry for a list creates its line store, so a list that gets no entry is absent
    // from the hash and is left untouched by appendToLists.
    void add(ScheduleLabel* list, const QString& entry) { m_lines[list] << entry; }
    void appendToLists() const
    {
        // The hash gives the lists in no fixed order, which does no harm: the lines within a list
        // keep the order in which they were added.
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it)
            it.key()->appendLines(it.value());
    }
private:
    QHash<ScheduleLabel*, QStringList> m_lines;
};

} // namespace

frmReminder::frmReminder(QWidget* parent) : ListWindow(parent)
{
    setWindowTitle(QStringLiteral("Reminder Settings"));
    buildTitle();
    buildSchedule();
    buildFigures();
    buildChart();
    bannerTimer = new QTimer(this);
    bannerTimer->setInterval(700);
    // One timer does both halves of the blink. The flag tells what the last tick did, and the two
    // handlers flip it, so text and blank alternate every 700 ms.
    connect(bannerTimer, &QTimer::timeout, this, [this] {
        if (m_bannerShowsText)
            Timer1_Timer();
        else
            Timer2_Timer();
    });
    // bottom() is the last pixel row inside the frame, hence the + 1. The frame may have grown by
    // its caption band, so its real geometry is used here, which requires buildSchedule to have
    // run.
    setMinimumSize(twips(0, 0, 10500, 7800).size().expandedTo(QSize(0, frameReminder->geometry().bottom() + 1)));
    // Comes last because it reaches just the widgets that exist by now.
    watchKeys();
}

// ---- Building the window (the figures view: frmReminderFigures.cpp) --------------------------

void frmReminder::buildTitle()
{
    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twips(0, 0, 10335, 555));
    auto* strip = new QHBoxLayout(picture1);
    Label1 = new QLabel(QStringLiteral("Welcome to Carvelle"), picture1);
    Label1->setFont(verdana(14.25, true));
    strip->addWidget(Label1);

    cmdReminder = new QPushButton(kScheduleCaption, this);
    cmdReminder->setGeometry(twips(0, 840, 2295, 375));
    Command1 = new QPushButton(QStringLiteral("Expenditure Summary"), this);
    Command1->setGeometry(twips(2400, 840, 2295, 375));
    connect(cmdReminder, &QPushButton::clicked, this, &frmReminder::cmdReminder_Click);
    connect(Command1, &QPushButton::clicked, this, &frmReminder::Command1_Click);

    Label15 = new QLabel(this);
    Label15->setGeometry(twips(5280, 600, 5175, 975));
    // Note text comes from the user, so it is shown as typed; with automatic format detection a
    // note holding tags could be drawn as rich text.
    Label15->setTextFormat(Qt::PlainText);
    Label15->setWordWrap(true);
    Label15->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label15->setFont(verdana(9.75, true));
    QPalette red = Label15->palette();
    red.setColor(QPalette::WindowText, kAlarmColour);
    Label15->setPalette(red);
}

void frmReminder::buildSchedule()
{
    frameReminder = new GroupFrame(QStringLiteral("Reminder Details"), this);
    // The designed places count from the frame's top edge, with the caption on its line; here
    // the caption takes a band of its own above the line, so the inside moves down by what the
    // band takes beyond the designed top of the bars, and the frame grows by as much.
    const int band = std::max(0, frameReminder->contentsRect().top() - kFrameInsideTop / kTwipsPerPixel);
    frameReminder->setGeometry(twips(0, 1560, 10335, 6135).adjusted(0, 0, 0, band));
    const auto inside = [band](const QRect& designed) { return designed.translated(0, band); };
    auto bar = [this, inside](const QRect& where) {
        auto* shape = new QFrame(frameReminder);
        // Cutting to the contents keeps the bars off the frame's border. The upright bar needs it:
        // 120 + 6015 = 6135, the full designed height of the frame.
        shape->setGeometry(inside(where).intersected(frameReminder->contentsRect()));
        shape->setAutoFillBackground(true);
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        shape->setPalette(p);
        return shape;
    };
    Shape1 = bar(twips(120, 2160, 10095, 135));
    Shape2 = bar(twips(120, 4320, 10095, 135));
    Shape3 = bar(twips(4920, kFrameInsideTop, 135, 6015));

    // Makes one list with its heading, colour and place. The lists come in pairs that overlap, and
    // one of a pair starts visible: the alarm list, which matches the first caption of
    // cmdReminder, "Reminder Schedule".
    auto list = [this, inside](const QString& heading, const QColor& colour, const QRect& where, bool visible) {
        auto* label = new ScheduleLabel(heading, colour, frameReminder);
        label->setGeometry(inside(where));
        label->setVisible(visible);
        return label;
    };
    Label3 = list(QStringLiteral("Yearly Alarm is ON"), kAlarmColour, twips(120, 360, 4695, 1695), true);
    Label8 = list(QStringLiteral("Yearly Alarm"), kReminderColour, twips(120, 240, 4575, 1815), false);
    Label7 = list(QStringLiteral("Half-Yearly Alarm is ON"), kAlarmColour, twips(5160, 360, 4815, 1575), true);
    Label9 = list(QStringLiteral("Half-Yearly Alarm"), kReminderColour, twips(5160, 240, 4935, 1815), false);
    Label4 = list(QStringLiteral("Quaterly Alarm is ON"), kAlarmColour, twips(120, 2520, 4695, 1695), true);
    Label11 = list(QStringLiteral("Quaterly Alarm"), kReminderColour, twips(120, 2400, 4695, 1815), false);
    Label5 = list(QStringLiteral("Day Alarm is ON"), kAlarmColour, twips(5160, 2520, 4815, 1815), true);
    Label16 = list(QStringLiteral("Monthly Alarm"), kReminderColour, twips(5160, 2400, 4695, 1815), false);
    Label6 = list(QStringLiteral("Bank Alarm is ON"), kAlarmColour, twips(120, 4680, 4695, 1335), true);
    Label10 = list(QStringLiteral("Bank Alarm"), kDueColour, twips(120, 4560, 4695, 1455), false);
    Label12 = list(QStringLiteral("Bill Alarm is ON"), kAlarmColour, twips(5160, 4680, 5055, 1335), true);
    Label2 = list(QStringLiteral("Bill Alarm"), kDueColour, twips(5160, 4560, 5055, 1455), false);
}

void frmReminder::watchKeys()
{
    // The arrow keys step the year wherever the focus is, as long as the figures are on show.
    installEventFilter(this);
    // findChildren searches the whole tree, so widgets inside the frames are covered too. A widget
    // made later has to install the filter itself, as ensureTable does for the table.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frmReminder::eventFilter(QObject* watched, QEvent* event)
{
    // isHidden() asks whether the frame itself was hidden, so the schedule view leaves the arrow
    // keys to the focused widget.
    if (event->type() == QEvent::KeyPress && !frameExp->isHidden()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Left and right become the codes 37 and 39 that Form_KeyDown expects; another key gives 0
        // and passes on to the base class.
        const int code = key->key() == Qt::Key_Left ? 37 : key->key() == Qt::Key_Right ? 39 : 0;
        if (code != 0) {
            // The modifiers are packed as bits: Shift 1, Ctrl 2, Alt 4, so Shift with Ctrl gives
            // 3.
            const int shift = (key->modifiers() & Qt::ShiftModifier ? 1 : 0) | (key->modifiers() & Qt::ControlModifier ? 2 : 0)
                | (key->modifiers() & Qt::AltModifier ? 4 : 0);
            Form_KeyDown(code, shift);
            // Consuming the key keeps it from moving the cursor in an edit box as well, and from
            // travelling up to a parent that has the same filter and would step the year again.
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

// ---- Load: the schedule view ------------------------------------------------------------------

void frmReminder::Form_Load()
{
    const QDate today = Clock::today();
    FchartMain->setChartFilesFolder(gAppPath + QStringLiteral("/Charts"));

    // The fonts are fitted right after a group is loaded, while its lists hold nothing but real
    // entries, and the recordset is released before the next query takes it over.
    loadReminders(today);
    shrinkFonts({Label3, Label8, Label7, Label9, Label4, Label11, Label5, Label16});
    gRecordset.release();

    loadDeposits(today);
    shrinkFonts({Label6, Label10});
    gRecordset.release();

    loadBills(today);
    shrinkFonts({Label12, Label2});
    gRecordset.release();

    loadBanner(today);
    // Also sets m_lastYear, which the figures view falls back to, so it has to run before the
    // first rebuild.
    fillYearList(today.year());
    // Waits until the three loads are done, since a list counts as empty only then.
    markEmptyLists();

    if (frmMain* main = frmMain::loaded()) {
        main->Label2->setText(kHomeHelp);
        main->Frame2->hide();
    }
    // A load starts on the schedule view with the chart style back at 10, whatever was on show
    // before.
    frameExp->hide();
    FchartMain->hide();
    intChartStyle = 10;
}

void frmReminder::Form_Unload()
{
    // Without this the banner would go on blinking after the unload; loadBanner starts the timer
    // again when there is a note to show.
    bannerTimer->stop();
}

void frmReminder::loadReminders(const QDate& today)
{
    // A result other than 1 ends the load with the lists unchanged, and markEmptyLists then writes
    // its line into them.
    if (QueryRecordset(QStringLiteral("SELECT Description, Date, Alert, Amount, Curr, Disable FROM Reminder WHERE Uid = ? ORDER BY rowid"), {qint64(gUserId)}) != 1)
        return;
    Entries entries;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        if (!isActive(gRecordset(QStringLiteral("Disable")).value()))
            continue;
        const Placement placement = placeReminder(gRecordset(QStringLiteral("Alert")).text(),
                                                  gRecordset(QStringLiteral("Date")).toDate(), today);
        // A null list means the reminder is not shown, as with a day alarm that is not due; the
        // walk just goes on to the next row.
        if (ScheduleLabel* list = reminderList(placement))
            entries.add(list, reminderEntry(gRecordset(QStringLiteral("Description")).text(), gRecordset(QStringLiteral("Amount")).text(),
                                           gRecordset(QStringLiteral("Curr")).text(), placement.month));
    }
    entries.appendToLists();
}

// Picks the list for a group and its alarm state. Monthly alarms and day alarms share Label5, and
// a day reminder without an alarm has no schedule list, so it gives null.
ScheduleLabel* frmReminder::reminderList(const Placement& placement) const
{
    switch (placement.group) {
    case Group::Yearly: return placement.alarm ? Label3 : Label8;
    case Group::HalfYearly: return placement.alarm ? Label7 : Label9;
    case Group::Quarterly: return placement.alarm ? Label4 : Label11;
    case Group::Monthly: return placement.alarm ? Label5 : Label16;
    case Group::Day: return placement.alarm ? Label5 : nullptr;
    case Group::None: break;
    }
    return nullptr;
}

// Deposits and bills dated from today on: those of today's month are alarms. Only the columns
// that the entries show are read (a deposit's row also holds its PINs and passwords).
void frmReminder::loadDue(const QString& table, const QString& dateColumn, const QString& shownColumns, ScheduleLabel* alarms,
                          ScheduleLabel* schedule, const QDate& today, const std::function<QString(const QDate&)>& entryOf)
{
    // Names of tables and columns cannot be bound, so they are put into the text from the callers'
    // literals, while user and date are bound. For deposits this gives "SELECT Bank_Name, Amount,
    // Curr, Maturity FROM Bank WHERE Uid = ? AND Maturity >= ? ORDER BY rowid".
    const QString sql = QStringLiteral("SELECT %3, %2 FROM %1 WHERE Uid = ? AND %2 >= ? ORDER BY rowid").arg(table, dateColumn, shownColumns);
    if (QueryRecordset(sql, {qint64(gUserId), today}) != 1)
        return;
    Entries entries;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const QDate date = gRecordset(dateColumn).toDate();
        // entryOf reads the other columns from the recordset's current row, so it must be called
        // before MoveNext. With today 10 March, a date of 25 March goes to the alarms and 2 April
        // to the schedule.
        entries.add(dueThisMonth(date, today) ? alarms : schedule, entryOf(date));
    }
    entries.appendToLists();
}

void frmReminder::loadDeposits(const QDate& today)
{
    // The lambda captures nothing: it takes the maturity from loadDue and the rest from the shared
    // gRecordset. Its column names must be among those listed in the call.
    loadDue(QStringLiteral("Bank"), QStringLiteral("Maturity"), QStringLiteral("Bank_Name, Amount, Curr"), Label6, Label10, today, [](const QDate& maturity) {
        return depositEntry(gRecordset(QStringLiteral("Bank_Name")).text(), maturity, gRecordset(QStringLiteral("Amount")).text(),
                            gRecordset(QStringLiteral("Curr")).text());
    });
}

void frmReminder::loadBills(const QDate& today)
{
    loadDue(QStringLiteral("Bill"), QStringLiteral("DueOn"), QStringLiteral("Agent, Amount, Curr"), Label12, Label2, today, [](const QDate& dueOn) {
        return billEntry(gRecordset(QStringLiteral("Agent")).text(), dueOn, gRecordset(QStringLiteral("Amount")).text(),
                         gRecordset(QStringLiteral("Curr")).text());
    });
}

void frmReminder::shrinkFonts(std::initializer_list<ScheduleLabel*> labels)
{
    // The new size depends on the length of the whole caption and on the present size, so the
    // entries must be in place first.
    for (ScheduleLabel* label : labels)
        label->setFontSize(shrunkFontSize(int(label->caption().size()), label->fontSize()));
}

void frmReminder::loadBanner(const QDate& today)
{
    // Stopping the timer and clearing the flag first makes a reload start afresh: an old blink
    // ends, and the next tick writes text instead of clearing it.
    bannerTimer->stop();
    m_bannerShowsText = false;
    strNoteText = QStringLiteral("Reminder set for the Day:");
    const QString important = QStringLiteral("Important");
    if (QueryRecordset(QStringLiteral("SELECT * FROM Notes WHERE Uid = ? AND Date = ? AND Type = ? ORDER BY rowid"),
                       {qint64(gUserId), today, important})
        != 1)
        return;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        strNoteText += QStringLiteral("\r\n") + gRecordset(QStringLiteral("Note")).text();
        // The timer starts with the first important note, so a day without one leaves the banner
        // still. Starting it again for a further note merely restarts the interval.
        if (gRecordset(QStringLiteral("Type")).text() == important)
            bannerTimer->start();
    }
}

void frmReminder::fillYearList(int year)
{
    QStringList years;
    // Sixteen years with a leading blank: for 2024 they run from " 2014" to " 2029". Code that
    // reads the box has to allow for the blank.
    for (int y = year - 10; y <= year + 5; ++y)
        years << QLatin1Char(' ') + QString::number(y);
    cmbYear->clear();
    cmbYear->addItems(years);
    // Must follow addItems, because filling an empty box selects its first entry and would leave
    // the oldest year in the edit field.
    cmbYear->setEditText(QString::number(year));
    m_lastYear = year;
}

void frmReminder::markEmptyLists()
{
    // The flag beside a list picks its wording: "No active reminders" for an alarm list, "No
    // reminders" for a schedule list.
    const std::initializer_list<std::pair<ScheduleLabel*, bool>> lists = {
        {Label3, true}, {Label8, false}, {Label7, true}, {Label9, false}, {Label4, true}, {Label11, false},
        {Label5, true}, {Label16, false}, {Label6, true}, {Label10, false}, {Label12, true}, {Label2, false}};
    for (auto [label, alarm] : lists) {
        if (label->hasEntries())
            continue;
        label->appendLine(alarm ? QStringLiteral("No active reminders") : QStringLiteral("No reminders"));
        // Takes the bold off, so that the placeholder looks different from real entries.
        label->setBold(false);
    }
}

// ---- Schedule view: the view button and the banner -----------------------------------------

void frmReminder::showAlarmLists(bool alarms)
{
    // The two loops cover the twelve lists between them, six and six, so that overlapping lists
    // are not visible together. A new list has to be added to one of them.
    for (ScheduleLabel* label : {Label3, Label4, Label5, Label6, Label7, Label12})
        label->setVisible(alarms);
    for (ScheduleLabel* label : {Label2, Label10, Label8, Label9, Label11, Label16})
        label->setVisible(!alarms);
}

void frmReminder::cmdReminder_Click()
{
    frameReminder->show();
    frameExp->hide();
    FchartMain->hide();
    pichidecap->hide();
    // The caption names the view that the press leads to. "Active Reminders" therefore brings the
    // alarm lists, and the button then offers "Reminder Schedule". The press swaps the lists even
    // when it leads back from the figures view.
    const bool showAlarms = cmdReminder->text() == kActiveCaption;
    cmdReminder->setText(showAlarms ? kScheduleCaption : kActiveCaption);
    showAlarmLists(showAlarms);
}

void frmReminder::Timer1_Timer()
{
    Label15->clear();
    m_bannerShowsText = false;
}

void frmReminder::Timer2_Timer()
{
    // The label gets a converted copy with plain line feeds.
    Label15->setText(shown(strNoteText));
    m_bannerShowsText = true;
}
