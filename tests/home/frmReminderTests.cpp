/*
 * Tests the home page, frmReminder, as a whole: its alarm and schedule lists, the blinking banner,
 * the table of yearly figures and the chart. Rows are written to the database first and the page
 * is then loaded, since its lists are built at loading. The page has two views, lists and figures;
 * Command1_Click opens the figures and cmdReminder_Click goes back or switches the lists. Today
 * comes from a fixed clock, and the chosen currency lives in the global gHomeCurrency, which
 * outlasts the window. The chart records the operations it is handed, so the tests can check their
 * order.
 */
#include "home/frmReminder.h"

#include "HomeFixture.h"

#include "core/CoreWindows.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "home/HomeWindows.h"
#include "home/ScheduleLabel.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/widgets/Chart.h"
#include "platform/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// This text and the next are compared in full with the main window's Label2, so a change of
// wording on the page has to be made here as well.
const QString kHomeHelp = QStringLiteral(
    "Welcome to the home page of Carvelle.. You can view scheduled reminders here. Click on Expenditure Summary to view the aggregated expenses..");
const QString kFiguresHelp = QStringLiteral(
    "Earnings = Salary + Amount Received(Expense tab); Expenditure = Amount Spent(Expense tab) + Market Share");

class HomePageTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        registerCoreWindows();
        // The home page is tested on its own, without the main window coming up to host it.
        WindowRegistry::instance().setListHostLoader(nullptr);
        registerHomeWindows();
        gBaseCurrency = QStringLiteral("INR");
        // The empty entry is there to show that blanks are left out of the page's currency list.
        gCurrencies = {QStringLiteral("INR"), QStringLiteral("USD"), QString(), QStringLiteral("EUR")};
        // The expected lists below are worked out for this day, 15 March 2026.
        fixDay(QDate(2026, 3, 15));
    }

    // Must come before load(), as the page reads the date when it builds its lists; a page already
    // loaded keeps what it has.
    static void fixDay(const QDate& day) { Clock::setFixed(QDateTime(day, QTime(10, 0))); }

    frmReminder* load()
    {
        // Discards the page in use and runs pending events so that the old one is gone before a
        // new one is made. Pointers from an earlier load() must not be used afterwards. The page
        // need not be shown: isVisibleTo(w) tells whether a child would be visible if w were.
        WindowRegistry::instance().unload(QStringLiteral("frmReminder"));
        processEvents();
        return WindowRegistry::instance().get<frmReminder>(QStringLiteral("frmReminder"));
    }

    void reminder(qint64 uid, const QString& description, const QVariant& date, const QString& alert,
                  const QVariant& disable = QStringLiteral("0"), const QString& amount = QStringLiteral("100"))
    {
        // A QVariant() for the date or Disable is stored as NULL, which the page treats
        // differently from an empty text. The default amount of 100 and the fixed INR are what
        // entry() expects.
        exec(QStringLiteral("INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) VALUES (?, ?, ?, ?, ?, 'INR', ?)"),
             {uid, description, date, alert, amount, disable});
    }
    // The first element is the list's heading; the entries follow it, one to a line.
    static QStringList lines(const ScheduleLabel* label) { return label->caption().split(QStringLiteral("\r\n")); }
    static QString entry(const char* description, const char* month)
    {
        // Builds the line of a row written by reminder() with its default amount. An empty month
        // stands for a reminder without a date.
        return QStringLiteral("Description :- ") + QString::fromUtf8(description) + QStringLiteral(" 100 INR for Month:")
            + QString::fromUtf8(month);
    }
    static QStringList column(const frmReminder* w, int c)
    {
        QStringList cells;
        // A cell without an item gives an empty text, so the positions in the result stay equal to
        // the table's rows.
        for (int r = 0; r < w->MSFlexGrid1->rowCount(); ++r)
            cells << (w->MSFlexGrid1->item(r, c) ? w->MSFlexGrid1->item(r, c)->text() : QString());
        return cells;
    }
    static QStringList comboItems(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static bool waitFor(const std::function<bool()>& condition)
    {
        // Runs the event loop in steps of 20 ms so that timers can fire, and gives up after five
        // seconds. The condition is tested once more at the end and that result is returned, so a
        // slow machine makes the test longer rather than making it fail at once.
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            QTest::qWait(20);
        return condition();
    }
};

} // namespace

// ---- Schedule view ------------------------------------------------------------------------------

TEST_F(HomePageTest, WithoutRowsEveryListSaysSoAndTheBannerStaysOff)
{
    frmReminder* w = load();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reminder Settings"));
    // The labels come in pairs, the alarm list first and its schedule second. Day alarms have no
    // schedule of their own, so Label5 is paired with the monthly Label16.
    const std::pair<ScheduleLabel*, const char*> lists[] = {
        {w->Label3, "Yearly Alarm is ON\r\nNo active reminders"}, {w->Label8, "Yearly Alarm\r\nNo reminders"},
        {w->Label7, "Half-Yearly Alarm is ON\r\nNo active reminders"}, {w->Label9, "Half-Yearly Alarm\r\nNo reminders"},
        {w->Label4, "Quaterly Alarm is ON\r\nNo active reminders"}, {w->Label11, "Quaterly Alarm\r\nNo reminders"},
        {w->Label5, "Day Alarm is ON\r\nNo active reminders"}, {w->Label16, "Monthly Alarm\r\nNo reminders"},
        {w->Label6, "Bank Alarm is ON\r\nNo active reminders"}, {w->Label10, "Bank Alarm\r\nNo reminders"},
        {w->Label12, "Bill Alarm is ON\r\nNo active reminders"}, {w->Label2, "Bill Alarm\r\nNo reminders"},
    };
    for (const auto& [label, caption] : lists) {
        EXPECT_EQ(label->caption(), QString::fromUtf8(caption));
        EXPECT_FALSE(label->isBold()) << caption;
        EXPECT_DOUBLE_EQ(label->fontSize(), 9.75) << caption;
    }
    EXPECT_TRUE(w->Label15->text().isEmpty());
    EXPECT_FALSE(w->bannerTimer->isActive());
    // The banner's heading is there even without notes; what keeps it off the screen is that the
    // timer never starts.
    EXPECT_EQ(w->strNoteText, QStringLiteral("Reminder set for the Day:"));

    // Opening state: alarm lists on show, the figures view and the chart hidden.
    for (ScheduleLabel* alarm : {w->Label3, w->Label4, w->Label5, w->Label6, w->Label7, w->Label12})
        EXPECT_TRUE(alarm->isVisibleTo(w));
    for (ScheduleLabel* schedule : {w->Label2, w->Label10, w->Label8, w->Label9, w->Label11, w->Label16})
        EXPECT_FALSE(schedule->isVisibleTo(w));
    // The button names the view it will switch to, not the one on show.
    EXPECT_EQ(w->cmdReminder->text(), QStringLiteral("Reminder Schedule"));
    EXPECT_FALSE(w->frameExp->isVisibleTo(w));
    EXPECT_FALSE(w->FchartMain->isVisibleTo(w));
    EXPECT_FALSE(w->pichidecap->isVisibleTo(w));
    EXPECT_EQ(w->intChartStyle, 10);
    EXPECT_EQ(w->FchartMain->chartFilesFolder(), appPath() + QStringLiteral("/Charts"));
}

TEST_F(HomePageTest, RemindersFallIntoTheirListsForToday)
{
    // Today is 15 March 2026.
    reminder(me, QStringLiteral("Insurance"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"));
    // Due in August, so in March it belongs to the schedule.
    reminder(me, QStringLiteral("Licence"), QStringLiteral("2019-08-05"), QStringLiteral("Yearly"));
    reminder(me, QStringLiteral("Tax"), QStringLiteral("2020-09-01"), QStringLiteral("Half-Yearly"));   // 9 and 3
    // Neither 12 nor 6 is the current month; the next one after March is June, which the schedule
    // names.
    reminder(me, QStringLiteral("Service"), QStringLiteral("2020-12-01"), QStringLiteral("Half-Yearly")); // 12 and 6
    reminder(me, QStringLiteral("Audit"), QStringLiteral("2021-02-14"), QStringLiteral("Quaterly"));     // 2, 5, 8, 11
    // Counting on from June by three months comes round to March, so this one is due now.
    reminder(me, QStringLiteral("Review"), QStringLiteral("2021-06-14"), QStringLiteral("Quaterly"));    // 6, 9, 12, 3
    reminder(me, QStringLiteral("Rent"), QStringLiteral("2024-01-15"), QStringLiteral("Monthly"));
    // Monthly reminders go by the day, and the 16th is tomorrow.
    reminder(me, QStringLiteral("Phone"), QStringLiteral("2024-01-16"), QStringLiteral("Monthly"));
    // Undated ones.
    reminder(me, QStringLiteral("NoDateY"), QVariant(), QStringLiteral("Yearly"));
    reminder(me, QStringLiteral("NoDateH"), QVariant(), QStringLiteral("Half-Yearly"));
    reminder(me, QStringLiteral("NoDateQ"), QVariant(), QStringLiteral("Quaterly"));
    reminder(me, QStringLiteral("NoDateM"), QVariant(), QStringLiteral("Monthly"));
    // Never listed: disabled, unknown alerts, another user's.
    reminder(me, QStringLiteral("Off"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"), QStringLiteral("1"));
    reminder(me, QStringLiteral("Null"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"), QVariant());
    reminder(me, QStringLiteral("Lower"), QStringLiteral("2019-03-05"), QStringLiteral("yearly"));
    reminder(other, QStringLiteral("Theirs"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"));
    // Listed: Disable empty or another value.
    reminder(me, QStringLiteral("Empty"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"), QString());
    reminder(me, QStringLiteral("Two"), QStringLiteral("2019-03-05"), QStringLiteral("Yearly"), QStringLiteral("2"));

    frmReminder* w = load();
    // Entries appear in the order in which the rows were inserted, with the disabled, NULL and
    // lower-case rows left out. The undated yearly one is in neither yearly list.
    EXPECT_EQ(lines(w->Label3), (QStringList{QStringLiteral("Yearly Alarm is ON"), entry("Insurance", "Mar"), entry("Empty", "Mar"),
                                             entry("Two", "Mar")}));
    EXPECT_EQ(lines(w->Label8), (QStringList{QStringLiteral("Yearly Alarm"), entry("Licence", "Aug")}));
    EXPECT_EQ(lines(w->Label7), (QStringList{QStringLiteral("Half-Yearly Alarm is ON"), entry("Tax", "Mar")}));
    // The undated reminder is still listed, with nothing after "Month:", as is the quarterly one
    // below.
    EXPECT_EQ(lines(w->Label9), (QStringList{QStringLiteral("Half-Yearly Alarm"), entry("Service", "Jun"), entry("NoDateH", "")}));
    EXPECT_EQ(lines(w->Label4), (QStringList{QStringLiteral("Quaterly Alarm is ON"), entry("Review", "Mar")}));
    EXPECT_EQ(lines(w->Label11), (QStringList{QStringLiteral("Quaterly Alarm"), entry("Audit", "May"), entry("NoDateQ", "")}));
    // A monthly reminder that is due goes under the "Day Alarm" heading, while those not due stay
    // in the monthly schedule.
    EXPECT_EQ(lines(w->Label5), (QStringList{QStringLiteral("Day Alarm is ON"), entry("Rent", "Mar")}));
    EXPECT_EQ(lines(w->Label16), (QStringList{QStringLiteral("Monthly Alarm"), entry("Phone", "Mar"), entry("NoDateM", "Mar")}));
    // Bold marks a list that has entries; the empty lists of the test above are not bold.
    for (ScheduleLabel* filled : {w->Label3, w->Label8, w->Label7, w->Label9, w->Label4, w->Label11, w->Label5, w->Label16})
        EXPECT_TRUE(filled->isBold());
}

TEST_F(HomePageTest, DayAlarmsAreDueOnTheirOwnDateBesideTheMonthlyOnes)
{
    // Today is 15 March 2026.
    reminder(me, QStringLiteral("Rent"), QStringLiteral("2024-01-15"), QStringLiteral("Monthly"));
    reminder(me, QStringLiteral("Dentist"), QStringLiteral("2026-03-15"), QStringLiteral("Day Alarm"));
    reminder(me, QStringLiteral("Empty"), QStringLiteral("2026-03-15"), QStringLiteral("Day Alarm"), QString());
    // Listed nowhere: another day, month or year; switched off; undated; another user's.
    reminder(me, QStringLiteral("Tomorrow"), QStringLiteral("2026-03-16"), QStringLiteral("Day Alarm"));
    reminder(me, QStringLiteral("LastMonth"), QStringLiteral("2026-02-15"), QStringLiteral("Day Alarm"));
    reminder(me, QStringLiteral("LastYear"), QStringLiteral("2025-03-15"), QStringLiteral("Day Alarm"));
    reminder(me, QStringLiteral("Off"), QStringLiteral("2026-03-15"), QStringLiteral("Day Alarm"), QStringLiteral("1"));
    reminder(me, QStringLiteral("Null"), QStringLiteral("2026-03-15"), QStringLiteral("Day Alarm"), QVariant());
    reminder(me, QStringLiteral("Undated"), QVariant(), QStringLiteral("Day Alarm"));
    reminder(other, QStringLiteral("Theirs"), QStringLiteral("2026-03-15"), QStringLiteral("Day Alarm"));

    frmReminder* w = load();
    EXPECT_EQ(lines(w->Label5), (QStringList{QStringLiteral("Day Alarm is ON"), entry("Rent", "Mar"), entry("Dentist", "Mar"),
                                             entry("Empty", "Mar")}));
    // The monthly reminder is due and so has left the schedule, and day alarms for other dates are
    // not put there in its place.
    EXPECT_EQ(lines(w->Label16), (QStringList{QStringLiteral("Monthly Alarm"), QStringLiteral("No reminders")}));
    for (ScheduleLabel* list : {w->Label3, w->Label8, w->Label7, w->Label9, w->Label4, w->Label11})
        EXPECT_FALSE(list->caption().contains(QStringLiteral("Description"))) << list->heading().toStdString();

    // One day later the two lists change over: "Tomorrow" is due, the day alarms of the 15th
    // vanish, and the monthly rent returns to the schedule. The page is loaded again because the
    // lists are built once per load.
    fixDay(QDate(2026, 3, 16));
    w = load();
    EXPECT_EQ(lines(w->Label5), (QStringList{QStringLiteral("Day Alarm is ON"), entry("Tomorrow", "Mar")}));
    EXPECT_EQ(lines(w->Label16), (QStringList{QStringLiteral("Monthly Alarm"), entry("Rent", "Mar")}));
}

TEST_F(HomePageTest, DepositsAndBillsFromTodayOn)
{
    // Yesterday, today, the last day of this month, the first of the next, and the same day a year
    // on. Yesterday's date belongs in neither list.
    const char* dates[] = {"2026-03-14", "2026-03-15", "2026-03-31", "2026-04-01", "2027-03-15"};
    for (const char* date : dates) {
        exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, TypeAcc, Amount, Curr, Maturity) VALUES (?, ?, 'Fixed', '500', 'INR', ?)"),
             {me, QStringLiteral("FD ") + QString::fromUtf8(date), QString::fromUtf8(date)});
        // Paid equals the full amount, and the bills are expected in the lists all the same.
        exec(QStringLiteral("INSERT INTO Bill (Uid, Agent, Amount, Curr, DueOn, Paid) VALUES (?, ?, '75', 'INR', ?, '75')"),
             {me, QStringLiteral("Bill ") + QString::fromUtf8(date), QString::fromUtf8(date)});
    }
    // An account without a maturity date must not appear, even though it belongs to the same user.
    exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, TypeAcc, Amount, Curr) VALUES (?, 'Savings', 'Savings', '1', 'INR')"), {me});
    exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, Amount, Curr, Maturity) VALUES (?, 'Theirs', '1', 'INR', '2026-03-20')"), {other});

    frmReminder* w = load();
    // Builds the expected line from the ISO date, which serves both as part of the name and, in
    // the short format, as the day of maturity.
    auto deposit = [](const char* date) {
        const QDate d = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
        return QStringLiteral("Fixed Deposit:- FD ") + QString::fromUtf8(date) + QStringLiteral("; Mature on : ") + DateText::toShort(d)
            + QStringLiteral("; 500 INR");
    };
    auto bill = [](const char* date) {
        const QDate d = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
        return QStringLiteral("Bill :- Bill ") + QString::fromUtf8(date) + QStringLiteral("; Due on : ") + DateText::toShort(d)
            + QStringLiteral("; 75 INR");
    };
    // The split is by month: what falls due from today to the end of March is an alarm, and later
    // dates are scheduled.
    EXPECT_EQ(lines(w->Label6), (QStringList{QStringLiteral("Bank Alarm is ON"), deposit("2026-03-15"), deposit("2026-03-31")}));
    EXPECT_EQ(lines(w->Label10), (QStringList{QStringLiteral("Bank Alarm"), deposit("2026-04-01"), deposit("2027-03-15")}));
    EXPECT_EQ(lines(w->Label12), (QStringList{QStringLiteral("Bill Alarm is ON"), bill("2026-03-15"), bill("2026-03-31")}));
    EXPECT_EQ(lines(w->Label2), (QStringList{QStringLiteral("Bill Alarm"), bill("2026-04-01"), bill("2027-03-15")}));
}

TEST_F(HomePageTest, LongListsShrinkTheirFont)
{
    // Captions of exactly 139, 140, 280 and 1,365 characters in four lists.
    const int heading3 = int(QStringLiteral("Yearly Alarm is ON").size());
    const int heading8 = int(QStringLiteral("Yearly Alarm").size());
    const int heading9 = int(QStringLiteral("Half-Yearly Alarm").size());
    const int heading11 = int(QStringLiteral("Quaterly Alarm").size());
    // The fixed part is 37 characters of entry and 2 of line break. It holds for these four rows
    // because they name March or April, which are both written with three letters.
    const int fixed = int(entry("", "Mar").size()) + 2; // line break and entry without its description
    // Gives as many x as are needed for a caption of the wanted length. For 139 characters under
    // "Yearly Alarm is ON", which has 18, that is 139 - 18 - 39 = 82.
    auto padded = [&](int heading, int length) { return QString(length - heading - fixed, QLatin1Char('x')); };
    reminder(me, padded(heading3, 139), QStringLiteral("2019-03-01"), QStringLiteral("Yearly"));
    reminder(me, padded(heading8, 140), QStringLiteral("2019-04-01"), QStringLiteral("Yearly"));
    reminder(me, padded(heading9, 280), QStringLiteral("2019-04-01"), QStringLiteral("Half-Yearly"));
    reminder(me, padded(heading11, 1365), QStringLiteral("2019-04-01"), QStringLiteral("Quaterly"));

    frmReminder* w = load();
    // The lengths are asserted first, since the font sizes below mean something only if the
    // captions sit exactly on the limits.
    ASSERT_EQ(w->Label3->caption().size(), 139);
    ASSERT_EQ(w->Label8->caption().size(), 140);
    ASSERT_EQ(w->Label9->caption().size(), 280);
    ASSERT_EQ(w->Label11->caption().size(), 1365);
    EXPECT_DOUBLE_EQ(w->Label3->fontSize(), 9.75);
    EXPECT_DOUBLE_EQ(w->Label8->fontSize(), 8.75);
    EXPECT_DOUBLE_EQ(w->Label9->fontSize(), 7.75);
    EXPECT_DOUBLE_EQ(w->Label11->fontSize(), 9.75); // would reach zero: kept
}

TEST_F(HomePageTest, AListThatDoesNotFitScrollsInItsPlace)
{
    // Today is 15 March: every monthly reminder dated the 15th is due.
    for (int i = 0; i < 40; ++i)
        reminder(me, QStringLiteral("Rent %1").arg(i), QStringLiteral("2024-01-15"), QStringLiteral("Monthly"));
    frmReminder* w = load();
    // The smallest size leaves the list the least room, so forty entries cannot fit.
    w->resize(w->minimumSize());
    w->show();
    // Geometry and the visibility of the scroll bar are dependable only once the window is really
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QRect place = w->Label5->geometry();

    QScrollBar* bar = w->Label5->scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(w->Label5->geometry(), place) << "the list keeps its place";
    EXPECT_EQ(w->Label3->scrollBar(), nullptr) << "a list that fits has no scroll bar";

    // Clicks four pixels above the lower end of the bar, which has to move the list down from its
    // top.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_GT(bar->value(), 0);
    // The whole caption stays the list's text, whatever part of it is on show.
    EXPECT_EQ(w->Label5->text().count(QLatin1Char('\n')), 40);
}

TEST_F(HomePageTest, TodaysImportantNotesBlinkInTheBanner)
{
    // The type is a QVariant so that a note can also be stored with NULL there.
    auto note = [&](qint64 uid, const char* date, const char* text, const QVariant& type) {
        exec(QStringLiteral("INSERT INTO Notes (Uid, Date, Note, Type) VALUES (?, ?, ?, ?)"),
             {uid, QString::fromUtf8(date), QString::fromUtf8(text), type});
    };
    note(me, "2026-03-15", "Pay the plumber", QStringLiteral("Important"));
    note(me, "2026-03-15", "Just a note", QStringLiteral("Normal"));
    note(me, "2026-03-15", "No type", QVariant());
    // The type is compared with its letter case, so this note does not count as important.
    note(me, "2026-03-15", "Lower case", QStringLiteral("important"));
    note(me, "2026-03-14", "Yesterday", QStringLiteral("Important"));
    note(other, "2026-03-15", "Theirs", QStringLiteral("Important"));
    note(me, "2026-03-15", "Call <b>Mum</b>", QStringLiteral("Important"));

    frmReminder* w = load();
    // The stored text separates lines with a carriage return and line feed; the label, checked
    // further down, shows them with a line feed alone.
    EXPECT_EQ(w->strNoteText, QStringLiteral("Reminder set for the Day:\r\nPay the plumber\r\nCall <b>Mum</b>"));
    EXPECT_TRUE(w->bannerTimer->isActive());
    EXPECT_EQ(w->bannerTimer->interval(), 700);
    EXPECT_TRUE(w->Label15->text().isEmpty()); // until the first tick
    // Plain text makes the label show the tags of a note as typed instead of turning them into
    // bold type.
    EXPECT_EQ(w->Label15->textFormat(), Qt::PlainText);

    const QString shown = QStringLiteral("Reminder set for the Day:\nPay the plumber\nCall <b>Mum</b>");
    // Waits for on, off and on again, which takes more than one tick and so shows that the banner
    // blinks rather than appears once. Waiting for a state instead of a fixed time keeps the check
    // independent of timer accuracy.
    ASSERT_TRUE(waitFor([&] { return w->Label15->text() == shown; }));
    EXPECT_TRUE(waitFor([&] { return w->Label15->text().isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return w->Label15->text() == shown; }));
}

TEST_F(HomePageTest, TheViewButtonSwitchesListsAndLeavesTheFigures)
{
    frmReminder* w = load();
    w->cmdReminder_Click();
    EXPECT_EQ(w->cmdReminder->text(), QStringLiteral("Active Reminders"));
    EXPECT_TRUE(w->Label8->isVisibleTo(w));
    EXPECT_FALSE(w->Label3->isVisibleTo(w));
    w->cmdReminder_Click();
    EXPECT_EQ(w->cmdReminder->text(), QStringLiteral("Reminder Schedule"));
    EXPECT_TRUE(w->Label3->isVisibleTo(w));
    EXPECT_FALSE(w->Label8->isVisibleTo(w));

    w->Command1_Click();
    EXPECT_FALSE(w->frameReminder->isVisibleTo(w));
    // Coming back from the figures also switches the lists: the alarms were on show before, and
    // the page returns with the schedules.
    w->cmdReminder_Click();
    EXPECT_TRUE(w->frameReminder->isVisibleTo(w));
    EXPECT_FALSE(w->frameExp->isVisibleTo(w));
    EXPECT_FALSE(w->FchartMain->isVisibleTo(w));
    EXPECT_FALSE(w->pichidecap->isVisibleTo(w));
    EXPECT_TRUE(w->Label8->isVisibleTo(w));
}

TEST_F(HomePageTest, TheYearListRunsFromTenYearsBackToFiveAhead)
{
    frmReminder* w = load();
    // Ten years back, the current one and five ahead make 16. The items carry a leading space, but
    // the text shown at first does not, so the two forms must both be readable as a year.
    ASSERT_EQ(w->cmbYear->count(), 16);
    EXPECT_EQ(w->cmbYear->itemText(0), QStringLiteral(" 2016"));
    EXPECT_EQ(w->cmbYear->itemText(15), QStringLiteral(" 2031"));
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2026"));
}

// ---- Figures view -------------------------------------------------------------------------------

TEST_F(HomePageTest, FiguresOfAUserWithoutRowsAreZero)
{
    // The other user's row must not turn up in these figures.
    ledger(other, "2026-03-10", 500);
    frmReminder* w = load();
    // Clears the record so that it holds just what the next click causes.
    w->FchartMain->clearOperations();
    w->Command1_Click();

    EXPECT_TRUE(w->frameExp->isVisibleTo(w));
    EXPECT_TRUE(w->pichidecap->isVisibleTo(w));
    EXPECT_FALSE(w->frameReminder->isVisibleTo(w));
    const QStringList months{QStringLiteral("Month"), QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                             QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
                             QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
                             QStringLiteral("Dec"), QStringLiteral("Total")};
    EXPECT_EQ(column(w, 0), months);
    // Twelve months and the total; the column's heading is put in front and makes 14 rows.
    QStringList zeros(13, QStringLiteral("0"));
    EXPECT_EQ(column(w, 1), QStringList{QStringLiteral("Earnings")} + zeros);
    EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("Expenditure")} + zeros);

    // The chart is handed over in order, with the exact parameter string.
    EXPECT_EQ(w->FchartMain->operations(), (QStringList{QStringLiteral("style 10"), QStringLiteral("series"),
                                                        QStringLiteral("parameters"), QStringLiteral("draw"), QStringLiteral("show")}));
    EXPECT_EQ(w->FchartMain->parameters(),
              QStringLiteral("ShowValues=0;caption=Income Vs Expenditure Figure;xAxisName=Month;yAxisName=Amount;numberPrefix=(INR)"));
    // The chart's series have no total. They begin with the name and an empty entry, and then come
    // the twelve months.
    const QStringList chartZeros(12, QStringLiteral("0"));
    EXPECT_EQ(w->FchartMain->handedSeries(),
              (QVector<QStringList>{QStringList{QStringLiteral("Income"), QString()} + chartZeros,
                                    QStringList{QStringLiteral("Expense"), QString()} + chartZeros}));
    // Leaves out the first and last texts, "Month" and "Total", which belong to the table alone.
    EXPECT_EQ(w->FchartMain->handedLabels(), months.mid(1, 12));
    EXPECT_TRUE(w->FchartMain->isVisibleTo(w));
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Yearly Figures"));
}

TEST_F(HomePageTest, AMarchWithSalaryAndMoneyReceived)
{
    salary(me, "2026-03-01", 1000);
    ledger(me, "2026-03-10", -200);
    ledger(me, "2026-03-11", 1500.75);
    ledger(me, "2026-03-12", 9999, "USD");
    salary(me, "2026-12-31", 250);
    frmReminder* w = load();
    w->Command1_Click();

    // Row 0 holds the headings, so the row number is the month's number and row 13 is the total.
    // Column 1 is earnings, here 1000 + 200, and column 2 is expenditure, where the USD amount is
    // left out.
    EXPECT_EQ(w->MSFlexGrid1->item(3, 1)->text(), QStringLiteral("1200"));
    EXPECT_EQ(w->MSFlexGrid1->item(3, 2)->text(), QStringLiteral("1500.75"));
    EXPECT_EQ(w->MSFlexGrid1->item(12, 1)->text(), QStringLiteral("250"));
    // March's 1200 and December's 250.
    EXPECT_EQ(w->MSFlexGrid1->item(13, 1)->text(), QStringLiteral("1450"));
    EXPECT_EQ(w->MSFlexGrid1->item(13, 2)->text(), QStringLiteral("1500.75"));
    // The chart gets the values cut after the point; the table keeps them whole.
    EXPECT_EQ(w->FchartMain->handedSeries()[0][4], QStringLiteral("1200"));
    EXPECT_EQ(w->FchartMain->handedSeries()[1][4], QStringLiteral("1500."));
    EXPECT_EQ(w->FchartMain->handedSeries()[0][13], QStringLiteral("250"));
}

TEST_F(HomePageTest, TheCurrencyListEndsWithTheCurrencyShown)
{
    ledger(me, "2026-01-05", 40, "USD");
    frmReminder* w = load();
    // No currency has been chosen yet; the first build of the figures falls back to the base
    // currency and stores it in the global.
    ASSERT_TRUE(gHomeCurrency.isEmpty());
    w->Command1_Click();
    EXPECT_EQ(gHomeCurrency, QStringLiteral("INR")); // the base currency
    // The list is taken from gCurrencies without the blank, and the current currency is moved to
    // the end.
    EXPECT_EQ(comboItems(w->cmbCur), (QStringList{QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("INR")}));
    EXPECT_EQ(w->cmbCur->currentText(), QStringLiteral("INR"));

    // A pick keeps the list as it is and shows that currency.
    w->cmbCur->setCurrentIndex(0);
    // The handler is called by hand after the index is set, so the result does not depend on
    // whether setting it sends a signal.
    w->cmbCur_Click();
    EXPECT_EQ(gHomeCurrency, QStringLiteral("USD"));
    EXPECT_FALSE(w->curchange);
    EXPECT_EQ(comboItems(w->cmbCur), (QStringList{QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("INR")}));
    // January's 40 was written in USD, so it appears once that currency is chosen.
    EXPECT_EQ(w->MSFlexGrid1->item(1, 2)->text(), QStringLiteral("40"));
    EXPECT_TRUE(w->FchartMain->parameters().endsWith(QStringLiteral("numberPrefix=(USD)")));

    // Any other rebuild puts the current currency last; the choice survives a new load.
    w->Command1_Click();
    EXPECT_EQ(comboItems(w->cmbCur), (QStringList{QStringLiteral("INR"), QStringLiteral("EUR"), QStringLiteral("USD")}));
    w = load();
    w->Command1_Click();
    EXPECT_EQ(w->cmbCur->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(w->MSFlexGrid1->item(1, 2)->text(), QStringLiteral("40"));
}

TEST_F(HomePageTest, YearArrowsKeysAndYearPicks)
{
    salary(me, "2027-05-01", 70);
    salary(me, "2025-05-01", 30);
    frmReminder* w = load();
    w->cmbYear->setCurrentIndex(10); // " 2026", as the list writes it
    // The arrow keys do nothing while the schedule is on show.
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_FALSE(w->frameExp->isVisibleTo(w));
    // The leading space is still there, so the box was not even rewritten with the same year.
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral(" 2026"));

    // The arrow builds the figures although they were not opened before, and writes the year back
    // without the leading space.
    w->cmdFwd_Click();
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2027"));
    EXPECT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("70"));
    // The keys are sent to a button and to the currency box, not to the page, and must still turn
    // the year back twice, from 2027 to 2025.
    QTest::keyClick(w->cmdBck, Qt::Key_Left);
    QTest::keyClick(w->cmbCur, Qt::Key_Left);
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("30"));
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2026"));

    // The list starts at 2016, so index 11 is 2027.
    w->cmbYear->setCurrentIndex(11); // " 2027"
    w->cmbYear_Click();
    EXPECT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("70"));
    EXPECT_EQ(w->figuresYear(), 2027);
}

TEST_F(HomePageTest, AYearBoxHoldingNoYearKeepsTheLastYearShown)
{
    salary(me, "2025-05-01", 30);
    frmReminder* w = load();
    // Builds 2025 first, so that there is a last year to fall back on and a figure in May that
    // belongs to it alone.
    w->cmdBck_Click();
    ASSERT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("30"));

    for (const char* typed : {"abc", "", "20x5", "0"}) {
        // Stands for typing into the box. After the rebuild it must show 2025 again, so each text
        // is tried from the same state.
        w->cmbYear->setEditText(QString::fromUtf8(typed));
        w->Command1_Click();
        EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2025")) << typed;
        EXPECT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("30")) << typed;
    }
    // The arrows on a text that is not a number leave the year as it was.
    w->cmbYear->setEditText(QStringLiteral("next"));
    w->cmdFwd_Click();
    // Stays at 2025 and does not move to 2026: the step is not applied to the year that was put
    // back.
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(w->MSFlexGrid1->item(5, 1)->text(), QStringLiteral("30"));
}

TEST_F(HomePageTest, TheStyleButtonCyclesFromElevenToEighteen)
{
    frmReminder* w = load();
    w->Command1_Click();
    QList<int> drawn;
    // The style is advanced before the chart is drawn, so from the opening 10 the first click
    // already draws 11.
    for (int click = 0; click < 8; ++click) {
        w->cmdApplyStyle_Click();
        drawn << w->FchartMain->chartStyle();
    }
    EXPECT_EQ(drawn, (QList<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(w->FchartMain->drawnKind(), chartKindForStyle(18));
    // A rebuild right after 18 draws with 9; the next click shows 10.
    w->Command1_Click();
    // The style has gone round after 18 to one below its opening value, so that the next click's
    // step lands on 10.
    EXPECT_EQ(w->FchartMain->chartStyle(), 9);
    w->cmdApplyStyle_Click();
    EXPECT_EQ(w->FchartMain->chartStyle(), 10);
    // The style button redraws the data already handed over.
    EXPECT_EQ(w->FchartMain->operations().mid(w->FchartMain->operations().size() - 2),
              (QStringList{QStringLiteral("style 10"), QStringLiteral("draw")}));
    // The style belongs to the window and starts again at 10 on a new load, unlike the chosen
    // currency, which is global.
    EXPECT_EQ(load()->intChartStyle, 10);
}

TEST_F(HomePageTest, TheTwelveYearChartSpansTheCurrentYearMinusSixToPlusFive)
{
    salary(me, "2020-02-01", 100);
    ledger(me, "2020-03-01", -5);
    ledger(me, "2020-03-02", 40.5);
    ledger(me, "2031-06-01", 8);
    // One year before the span, so this amount must not appear.
    ledger(me, "2019-06-01", 1000);
    salary(me, "2023-06-01", 60);
    frmReminder* w = load();
    // Another year than the current one is built first, to tell apart what the yearly chart
    // changes and what it leaves.
    w->cmbYear->setEditText(QStringLiteral("2023"));
    w->Command1_Click();
    w->FchartMain->clearOperations();

    w->cmdChartType_Click();
    QStringList years;
    for (int y = 2020; y <= 2031; ++y)
        years << QString::number(y);
    EXPECT_EQ(w->FchartMain->handedLabels(), years);
    const QVector<QStringList>& series = w->FchartMain->handedSeries();
    // A year sits at its distance from 2020 plus 2, behind the name and the empty entry: 2020 at
    // 2, 2023 at 5 and 2031 at 13. Here it is the salary of 100 plus 5 received.
    EXPECT_EQ(series[0][2], QStringLiteral("105"));
    EXPECT_EQ(series[1][2], QStringLiteral("40."));
    EXPECT_EQ(series[0][5], QStringLiteral("60"));
    EXPECT_EQ(series[1][13], QStringLiteral("8"));
    EXPECT_EQ(w->FchartMain->operations(), (QStringList{QStringLiteral("style 10"), QStringLiteral("series"),
                                                        QStringLiteral("parameters"), QStringLiteral("draw"), QStringLiteral("show")}));
    // The parameter string is the same for both charts, so the axis is named Month over the years
    // as well.
    EXPECT_TRUE(w->FchartMain->parameters().contains(QStringLiteral("xAxisName=Month;")));
    // Like the view button, this one names the chart that the next click will bring.
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Monthly Figures"));
    // The year box shows the current year; the table keeps the year built before.
    EXPECT_EQ(w->cmbYear->currentText(), QStringLiteral("2026"));
    // June 2023 is still in the table, although the year box has gone back to 2026.
    EXPECT_EQ(w->MSFlexGrid1->item(6, 1)->text(), QStringLiteral("60"));

    w->cmdChartType_Click();
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Yearly Figures"));
    EXPECT_EQ(w->FchartMain->handedLabels().front(), QStringLiteral("Jan"));
    EXPECT_EQ(w->MSFlexGrid1->item(6, 1)->text(), QStringLiteral("0")); // 2026 now
}

TEST_F(HomePageTest, AChartEventShowsItsText)
{
    frmReminder* w = load();
    w->Command1_Click();
    // The first number picks the series, 0 for Income, and the second the position counted from 0,
    // so 2 is March.
    w->FchartMain->activateElement(0, 2);
    const ScriptedDialogs::Box box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Income - Mar: (INR)0"));
    EXPECT_EQ(box.style, Msg::OKOnly);
    EXPECT_TRUE(box.title.isEmpty());
}

TEST_F(HomePageTest, HelpTextAndChartWidthInTheMainWindow)
{
    auto& windows = WindowRegistry::instance();
    // The main window is loaded by hand, because the set-up has switched off the loader that would
    // bring it up as host.
    auto* main = windows.get<frmMain>(QStringLiteral("frmMain"));
    ASSERT_NE(main, nullptr);
    // A definite size gives the chart a right edge to be measured against.
    main->resize(1280, 800);
    main->show();
    // A fresh load of the home page inside the main window, with the legend on show before it.
    windows.unload(QStringLiteral("frmReminder"));
    processEvents();
    // Put on show on purpose, so that finding it hidden afterwards proves that loading the page
    // hid it.
    main->Frame2->show();
    auto* w = qobject_cast<frmReminder*>(windows.show(QStringLiteral("frmReminder")));
    ASSERT_NE(w, nullptr);
    // Lets the layout settle before positions and widths are relied on.
    processEvents();
    EXPECT_EQ(main->Label2->text(), kHomeHelp);
    EXPECT_FALSE(main->Frame2->isVisibleTo(main));

    w->Command1_Click();
    EXPECT_EQ(main->Label2->text(), kFiguresHelp);
    // The chart is stretched so that its right side meets the edge the main window gives, and the
    // strip pichidecap takes the same width.
    EXPECT_EQ(w->FchartMain->x() + w->FchartMain->width(), main->chartRightEdge());
    EXPECT_EQ(w->pichidecap->width(), w->FchartMain->width());
    w->cmdReminder_Click();
    EXPECT_EQ(main->Label2->text(), kFiguresHelp); // left as the figures set it
}
