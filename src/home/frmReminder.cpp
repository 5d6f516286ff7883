#include "frmReminder.h"

#include "ReminderSchedule.h"
#include "ScheduleLabel.h"
#include "YearFigures.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"
#include "platform/services/FigureText.h"
#include "platform/widgets/Chart.h"
#include "platform/widgets/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using namespace ReminderSchedule;

namespace {

constexpr int kTwipsPerPixel = 15;

QRect twips(int left, int top, int width, int height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

QFont verdana(double points, bool bold)
{
    QFont font(QStringList{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QColor kAlarmColour(255, 0, 0);
const QColor kReminderColour(64, 64, 64);
const QColor kDueColour(0, 0, 0);

const QString kScheduleCaption = QStringLiteral("Reminder Schedule");
const QString kActiveCaption = QStringLiteral("Active Reminders");
const QString kYearlyFigures = QStringLiteral("Yearly Figures");
const QString kMonthlyFigures = QStringLiteral("Monthly Figures");
const QString kHomeHelp = QStringLiteral(
    "Welcome to the home page of Carvelle.. You can view scheduled reminders here. Click on Expenditure Summary to view the aggregated expenses..");
const QString kFiguresHelp = QStringLiteral(
    "Earnings = Salary + Amount Received(Expense tab); Expenditure = Amount Spent(Expense tab) + Market Share");

constexpr int kFrameInsideTop = 120; // the designed top of the schedule frame's vertical bar
constexpr int kChartLeft = 5040;
constexpr int kChartTop = 1680;
constexpr int kChartDesignedWidth = 5295;

QString shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The entries of one walk, gathered per list so that each list's text is set once.
class Entries {
public:
    void add(ScheduleLabel* list, const QString& entry) { m_lines[list] << entry; }
    void appendToLists() const
    {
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
    connect(bannerTimer, &QTimer::timeout, this, [this] {
        if (m_bannerShowsText)
            Timer1_Timer();
        else
            Timer2_Timer();
    });
    setMinimumSize(twips(0, 0, 10500, 7800).size().expandedTo(QSize(0, frameReminder->geometry().bottom() + 1)));
    watchKeys();
}

// ---- Building the window -----------------------------------------------------------------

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
    frameReminder = new QGroupBox(QStringLiteral("Reminder Details"), this);
    // The designed places count from the frame's top edge, with the caption on its line; here
    // the caption takes a band of its own above the line, so the inside moves down by what the
    // band takes beyond the designed top of the bars, and the frame grows by as much.
    const int band = std::max(0, frameReminder->contentsRect().top() - kFrameInsideTop / kTwipsPerPixel);
    frameReminder->setGeometry(twips(0, 1560, 10335, 6135).adjusted(0, 0, 0, band));
    const auto inside = [band](const QRect& designed) { return designed.translated(0, band); };
    auto bar = [this, inside](const QRect& where) {
        auto* shape = new QFrame(frameReminder);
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

void frmReminder::buildFigures()
{
    frameExp = new QGroupBox(QStringLiteral("Expenditure"), this);
    frameExp->setGeometry(twips(0, 1560, 5055, 6135));
    frameExp->hide();
    auto* column = new QVBoxLayout(frameExp);

    auto* boxes = new QGridLayout;
    Label13 = new QLabel(QStringLiteral("Year"), frameExp);
    Label14 = new QLabel(QStringLiteral("Select Cur"), frameExp);
    auto combo = [this] {
        auto* box = new QComboBox(frameExp);
        box->setEditable(true);          // accepts typed text, taken by the next rebuild
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        return box;
    };
    cmbYear = combo();
    cmbCur = combo();
    cmbCur->addItems({QStringLiteral("INR"), QStringLiteral("GBP"), QStringLiteral("EUR"), QStringLiteral("USD")});
    cmdBck = new QPushButton(QStringLiteral("<<"), frameExp);
    cmdFwd = new QPushButton(QStringLiteral(">>"), frameExp);
    boxes->addWidget(Label13, 0, 0);
    boxes->addWidget(cmbYear, 0, 1);
    boxes->addWidget(cmdBck, 0, 2);
    boxes->addWidget(cmdFwd, 0, 3);
    boxes->addWidget(Label14, 1, 0);
    boxes->addWidget(cmbCur, 1, 1);
    column->addLayout(boxes);

    connect(cmbCur, &QComboBox::activated, this, &frmReminder::cmbCur_Click);
    connect(cmbYear, &QComboBox::activated, this, &frmReminder::cmbYear_Click);
    connect(cmdBck, &QPushButton::clicked, this, &frmReminder::cmdBck_Click);
    connect(cmdFwd, &QPushButton::clicked, this, &frmReminder::cmdFwd_Click);
}

void frmReminder::buildChart()
{
    FchartMain = new Chart(this);
    FchartMain->setGeometry(twips(kChartLeft, kChartTop, kChartDesignedWidth, 6015));
    FchartMain->hide();
    connect(FchartMain, &Chart::chartEvent, this, &frmReminder::FchartMain_ChartEvent);

    pichidecap = new QWidget(this);
    pichidecap->setGeometry(twips(kChartLeft, kChartTop, kChartDesignedWidth, 495));
    pichidecap->setAutoFillBackground(true);
    auto* strip = new QHBoxLayout(pichidecap);
    strip->setContentsMargins(4, 2, 4, 2);
    Label17 = new QLabel(QStringLiteral("Income Vs Expenditure Figure"), pichidecap);
    Label17->setFont(verdana(9.75, true));
    cmdApplyStyle = new QPushButton(QStringLiteral("Apply Diff Style"), pichidecap);
    cmdChartType = new QPushButton(kYearlyFigures, pichidecap);
    strip->addWidget(Label17, 1);
    strip->addWidget(cmdApplyStyle);
    strip->addWidget(cmdChartType);
    pichidecap->hide();
    connect(cmdApplyStyle, &QPushButton::clicked, this, &frmReminder::cmdApplyStyle_Click);
    connect(cmdChartType, &QPushButton::clicked, this, &frmReminder::cmdChartType_Click);
}

void frmReminder::watchKeys()
{
    // The arrow keys step the year wherever the focus is, as long as the figures are on show.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frmReminder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !frameExp->isHidden()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key() == Qt::Key_Left ? 37 : key->key() == Qt::Key_Right ? 39 : 0;
        if (code != 0) {
            const int shift = (key->modifiers() & Qt::ShiftModifier ? 1 : 0) | (key->modifiers() & Qt::ControlModifier ? 2 : 0)
                | (key->modifiers() & Qt::AltModifier ? 4 : 0);
            Form_KeyDown(code, shift);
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
    fillYearList(today.year());
    markEmptyLists();

    if (frmMain* main = frmMain::loaded()) {
        main->Label2->setText(kHomeHelp);
        main->Frame2->hide();
    }
    frameExp->hide();
    FchartMain->hide();
    intChartStyle = 10;
}

void frmReminder::Form_Unload()
{
    bannerTimer->stop();
}

void frmReminder::loadReminders(const QDate& today)
{
    if (QueryRecordset(QStringLiteral("SELECT * FROM Reminder WHERE Uid = ? ORDER BY rowid"), {qint64(gUserId)}) != 1)
        return;
    Entries entries;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        if (!isActive(gRecordset(QStringLiteral("Disable")).value()))
            continue;
        const Placement placement = placeReminder(gRecordset(QStringLiteral("Alert")).text(),
                                                  gRecordset(QStringLiteral("Date")).toDate(), today);
        if (ScheduleLabel* list = reminderList(placement))
            entries.add(list, reminderEntry(gRecordset(QStringLiteral("Description")).text(), gRecordset(QStringLiteral("Amount")).text(),
                                           gRecordset(QStringLiteral("Curr")).text(), placement.month));
    }
    entries.appendToLists();
}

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

// Deposits and bills dated from today on: those of today's month are alarms.
void frmReminder::loadDue(const QString& table, const QString& dateColumn, ScheduleLabel* alarms, ScheduleLabel* schedule,
                          const QDate& today, const std::function<QString(const QDate&)>& entryOf)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE Uid = ? AND %2 >= ? ORDER BY rowid").arg(table, dateColumn);
    if (QueryRecordset(sql, {qint64(gUserId), today}) != 1)
        return;
    Entries entries;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const QDate date = gRecordset(dateColumn).toDate();
        entries.add(dueThisMonth(date, today) ? alarms : schedule, entryOf(date));
    }
    entries.appendToLists();
}

void frmReminder::loadDeposits(const QDate& today)
{
    loadDue(QStringLiteral("Bank"), QStringLiteral("Maturity"), Label6, Label10, today, [](const QDate& maturity) {
        return depositEntry(gRecordset(QStringLiteral("Bank_Name")).text(), maturity, gRecordset(QStringLiteral("Amount")).text(),
                            gRecordset(QStringLiteral("Curr")).text());
    });
}

void frmReminder::loadBills(const QDate& today)
{
    loadDue(QStringLiteral("Bill"), QStringLiteral("DueOn"), Label12, Label2, today, [](const QDate& dueOn) {
        return billEntry(gRecordset(QStringLiteral("Agent")).text(), dueOn, gRecordset(QStringLiteral("Amount")).text(),
                         gRecordset(QStringLiteral("Curr")).text());
    });
}

void frmReminder::shrinkFonts(std::initializer_list<ScheduleLabel*> labels)
{
    for (ScheduleLabel* label : labels)
        label->setFontSize(shrunkFontSize(int(label->caption().size()), label->fontSize()));
}

void frmReminder::loadBanner(const QDate& today)
{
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
        if (gRecordset(QStringLiteral("Type")).text() == important)
            bannerTimer->start();
    }
}

void frmReminder::fillYearList(int year)
{
    QStringList years;
    for (int y = year - 10; y <= year + 5; ++y)
        years << QLatin1Char(' ') + QString::number(y);
    cmbYear->clear();
    cmbYear->addItems(years);
    cmbYear->setEditText(QString::number(year));
    m_lastYear = year;
}

void frmReminder::markEmptyLists()
{
    const std::initializer_list<std::pair<ScheduleLabel*, bool>> lists = {
        {Label3, true}, {Label8, false}, {Label7, true}, {Label9, false}, {Label4, true}, {Label11, false},
        {Label5, true}, {Label16, false}, {Label6, true}, {Label10, false}, {Label12, true}, {Label2, false}};
    for (auto [label, alarm] : lists) {
        if (label->hasEntries())
            continue;
        label->appendLine(alarm ? QStringLiteral("No active reminders") : QStringLiteral("No reminders"));
        label->setBold(false);
    }
}

// ---- Schedule view: the view button and the banner -----------------------------------------

void frmReminder::showAlarmLists(bool alarms)
{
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
    Label15->setText(shown(strNoteText));
    m_bannerShowsText = true;
}

// ---- Figures view ------------------------------------------------------------------------------

void frmReminder::fillCurrencyList()
{
    cmbCur->clear();
    for (const QString& code : gCurrencies)
        if (!code.isEmpty() && code != gHomeCurrency)
            cmbCur->addItem(code);
    cmbCur->addItem(gHomeCurrency);
    cmbCur->setCurrentIndex(cmbCur->count() - 1);
    cmbCur->setEditText(gHomeCurrency);
}

void frmReminder::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = MSFlexGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == 0 || column == 0) {
            // The fixed row and column, as a grid's headings.
            item->setBackground(MSFlexGrid1->palette().button());
            item->setForeground(MSFlexGrid1->palette().buttonText());
        } else {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        MSFlexGrid1->setItem(row, column, item);
    }
    item->setText(text);
}

// The table is made by the first rebuild: a visit that never opens the figures does not pay for it.
void frmReminder::ensureTable()
{
    if (MSFlexGrid1)
        return;
    MSFlexGrid1 = new QTableWidget(14, 3, frameExp);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The month names need little room; the figures take the rest, enough for the words of a
    // figure too large to add up.
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->installEventFilter(this);
    static_cast<QVBoxLayout*>(frameExp->layout())->insertWidget(0, MSFlexGrid1, 1);
}

void frmReminder::writeTableTexts()
{
    ensureTable();
    setCell(0, 0, QStringLiteral("Month"));
    setCell(0, 1, QStringLiteral("Earnings"));
    setCell(0, 2, QStringLiteral("Expenditure"));
    const QStringList months = YearFigures::monthLabels();
    for (int m = 1; m <= 12; ++m)
        setCell(m, 0, months[m - 1]);
    setCell(13, 0, QStringLiteral("Total"));
}

void frmReminder::Command1_Click()
{
    if (gHomeCurrency.isEmpty())
        gHomeCurrency = gBaseCurrency;
    if (!curchange)
        fillCurrencyList();
    cmdChartType->setText(kYearlyFigures);
    frameReminder->hide();
    frameExp->show();
    pichidecap->show();
    pichidecap->raise();
    writeTableTexts();

    // A year box holding no year keeps the figures of the last year shown.
    const std::optional<int> typed = YearFigures::readYear(cmbYear->currentText());
    if (typed)
        m_lastYear = *typed;
    else
        cmbYear->setEditText(QString::number(m_lastYear));
    const YearFigures::Year figures = YearFigures::monthsOf(m_lastYear, cmbCur->currentText().trimmed());

    QStringList income, expense;
    for (int m = 1; m <= 12; ++m) {
        const YearFigures::Period& month = figures.months[m - 1];
        income << FigureText::of(month.earnings());
        expense << FigureText::of(month.expenditure());
        setCell(m, 1, income.last());
        setCell(m, 2, expense.last());
    }
    setCell(13, 1, FigureText::of(figures.totalEarnings()));
    setCell(13, 2, FigureText::of(figures.totalExpenditure()));

    handOverChart(income, expense, YearFigures::monthLabels(), cmbCur->currentText());
    curchange = false;
    fitChartWidth();
    if (frmMain* main = frmMain::loaded())
        main->Label2->setText(kFiguresHelp);
}

void frmReminder::handOverChart(const QStringList& income, const QStringList& expense, const QStringList& labels,
                                const QString& currencyText)
{
    FchartMain->setChartStyle(intChartStyle);
    FchartMain->setSeriesArray(YearFigures::chartSeries(income, expense), labels);
    FchartMain->setParameters(YearFigures::chartParameters(currencyText));
    FchartMain->draw();
    FchartMain->show();
    pichidecap->raise();
}

void frmReminder::fitChartWidth()
{
    const frmMain* main = frmMain::loaded();
    if (!main)
        return;
    const int width = main->chartRightEdge() - FchartMain->x();
    if (width <= 0)
        return;
    FchartMain->resize(width, FchartMain->height());
    pichidecap->resize(width, pichidecap->height());
}

void frmReminder::cmdChartType_Click()
{
    if (cmdChartType->text() == kMonthlyFigures) {
        Command1_Click();
        cmdChartType->setText(kYearlyFigures);
        return;
    }
    const int current = Clock::today().year();
    cmbYear->setEditText(QString::number(current));
    const QString currency = cmbCur->currentText();
    const int first = YearFigures::firstChartYear(current);
    const std::array<YearFigures::Period, 12> years = YearFigures::yearsFrom(first, currency);
    QStringList income, expense, labels;
    for (int k = 0; k < 12; ++k) {
        income << FigureText::of(years[k].earnings());
        expense << FigureText::of(years[k].spent);
        labels << QString::number(first + k);
    }
    handOverChart(income, expense, labels, currency);
    cmdChartType->setText(kMonthlyFigures);
}

void frmReminder::cmdApplyStyle_Click()
{
    ++intChartStyle;
    FchartMain->setChartStyle(intChartStyle);
    FchartMain->draw();
    if (intChartStyle == 18)
        intChartStyle = 9;
}

void frmReminder::cmbCur_Click()
{
    gHomeCurrency = cmbCur->currentText();
    cmbYear->setFocus();
    curchange = true;
    Command1_Click();
}

void frmReminder::cmbYear_Click()
{
    gHomeCurrency = cmbCur->currentText();
    Command1_Click();
}

void frmReminder::stepYear(int delta)
{
    bool ok = false;
    const int year = cmbYear->currentText().trimmed().toInt(&ok);
    if (ok)
        cmbYear->setEditText(QString::number(year + delta));
    gHomeCurrency = cmbCur->currentText();
    Command1_Click();
}

void frmReminder::cmdBck_Click()
{
    stepYear(-1);
}

void frmReminder::cmdFwd_Click()
{
    stepYear(+1);
}

void frmReminder::Form_KeyDown(int keyCode, int /*shift*/)
{
    if (frameExp->isHidden())
        return;
    if (keyCode == 37)
        cmdBck_Click();
    else if (keyCode == 39)
        cmdFwd_Click();
}

void frmReminder::FchartMain_ChartEvent(const QString& text, int /*value*/)
{
    MsgBox(text, Msg::OKOnly);
}
