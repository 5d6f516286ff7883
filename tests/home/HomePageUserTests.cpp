// The home page inside the main window, driven with the mouse and the keyboard as its user
// drives it: the toolbar, Add New, the dialogs and the page's own buttons.
#include "HomeFixture.h"

#include "calendar/CalendarTestSupport.h"
#include "calendar/CalendarWindows.h"
#include "calendar/frmCalender.h"
#include "core/CoreWindows.h"
#include "core/frmMain.h"
#include "home/HomeWindows.h"
#include "home/ReminderWindows.h"
#include "home/ScheduleLabel.h"
#include "home/frmAddReminder.h"
#include "home/frmReminder.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Chart.h"
#include "support/ChartTexts.h"
#include "platform/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

namespace {

// Positions passed to toolbarButton(); a change in the order of the toolbar has to be followed
// here.
constexpr int kHomeButton = 1;
constexpr int kRemindersButton = 11;

class HomePageUserTest : public HomeFixture {
protected:
    // The order matters: windows are registered before one is shown by name, and the base currency
    // and the fixed clock are in place before the main window opens and reads them.
    void SetUp() override
    {
        HomeFixture::SetUp();
        registerCoreWindows();
        registerCalendarWindows();
        registerHomeWindows();
        registerReminderWindows();
        exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X')"), {me});
        // The tests count from this day: the date picker opens on March 2026, and the yearly chart
        // is expected to run from 2020 to 2031.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        main = qobject_cast<frmMain*>(WindowRegistry::instance().show(QStringLiteral("frmMain")));
        ASSERT_NE(main, nullptr);
        // The size of the screen the figures were read on, whatever the test platform's is.
        main->setWindowState(Qt::WindowNoState);
        // The maximised state is taken off first, as a window in that state would not keep the
        // size given here.
        main->resize(1280, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }

    // A toolbar entry is an action, so the click goes to the widget that the toolbar made for it.
    void clickToolbar(int index)
    {
        QWidget* button = main->Toolbar1->widgetForAction(main->toolbarButton(index));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        processEvents();
    }
    // Tests call this again after moving the clock, so that the page is worked out for the new
    // day, and use the pointer it returns rather than an older one.
    frmReminder* home()
    {
        clickToolbar(kHomeButton);
        auto* page = WindowRegistry::instance().findAs<frmReminder>(QStringLiteral("frmReminder"));
        EXPECT_NE(page, nullptr);
        return page;
    }
    // A caption holds its heading and its entries as one text, so the first element is the heading
    // and the rest are the entries.
    static QStringList lines(const ScheduleLabel* label) { return label->caption().split(QStringLiteral("\r\n")); }

    frmMain* main = nullptr;
};

} // namespace

TEST_F(HomePageUserTest, ADayAlarmAddedInItsDialogAlarmsOnItsDayAndNoOtherDay)
{
    clickToolbar(kRemindersButton);
    QTest::mouseClick(main->cmdAddNew, Qt::LeftButton);
    auto* dialog = WindowRegistry::instance().findAs<frmAddReminder>(QStringLiteral("frmAddReminder"));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->Text1, QStringLiteral("Dentist at four"));
    QTest::mouseClick(dialog->Command3, Qt::LeftButton);
    auto* picker = WindowRegistry::instance().findAs<frmCalender>(QStringLiteral("frmCalender"));
    ASSERT_NE(picker, nullptr);
    // The picker shows the month of the fixed clock, so day 20 means 20 March 2026.
    PressCell(*picker->Calendar1, picker->Calendar1->cells().cellOfDay(20));
    QTest::keyClick(dialog->Combo1, Qt::Key_Down); // the first alert type offered
    ASSERT_EQ(dialog->Combo1->currentText(), QStringLiteral("Day Alarm"));
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Updated Sucessfully"));

    const QString alarm = QStringLiteral("Description :- Dentist at four  INR for Month:Mar");
    frmReminder* page = home();
    EXPECT_FALSE(page->Label5->caption().contains(alarm)) << "not before its day";

    Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(8, 0)));
    page = home();
    // Comparing the whole list also shows that the alarm appears once and that nothing stands
    // beside it.
    EXPECT_EQ(lines(page->Label5), (QStringList{QStringLiteral("Day Alarm is ON"), alarm}));
    EXPECT_TRUE(page->Label5->isVisible());
    // Switches the frame to its other lists, where the same reminder must not turn up as a monthly
    // alarm.
    QTest::mouseClick(page->cmdReminder, Qt::LeftButton);
    EXPECT_EQ(lines(page->Label16), (QStringList{QStringLiteral("Monthly Alarm"), QStringLiteral("No reminders")}));

    // The day after, the same day a month later and the same day a year later: a match on the day
    // of the month, or on day and month without the year, would show up here.
    for (const QDate& day : {QDate(2026, 3, 21), QDate(2026, 4, 20), QDate(2027, 3, 20)}) {
        Clock::setFixed(QDateTime(day, QTime(8, 0)));
        page = home();
        EXPECT_EQ(lines(page->Label5), (QStringList{QStringLiteral("Day Alarm is ON"), QStringLiteral("No active reminders")}))
            << day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(HomePageUserTest, TheScheduleFrameHoldsItsListsAndBarsBelowItsCaption)
{
    frmReminder* page = home();
    // The contents rectangle leaves out the caption and the border. It is in the frame's own
    // coordinates, as is the geometry of a direct child, so the two can be compared without
    // mapping.
    const QRect inside = page->frameReminder->contentsRect();
    auto expectInside = [&](QWidget* part, const char* name) {
        EXPECT_TRUE(inside.contains(part->geometry())) << name << ": the frame's inside is " << inside.top() << ".." << inside.bottom()
                                                       << ", the part " << part->geometry().top() << ".." << part->geometry().bottom();
    };
    expectInside(page->Shape1, "upper bar");
    expectInside(page->Shape2, "lower bar");
    expectInside(page->Shape3, "vertical bar");
    // The button switches between two sets of lists. After two clicks the first set is back, so
    // the checks below the loop read the same view that the page opened with.
    for (int view = 0; view < 2; ++view) {
        for (ScheduleLabel* list : page->frameReminder->findChildren<ScheduleLabel*>()) {
            // The lists of the other view are hidden, and their turn comes on the next pass.
            if (list->isVisible())
                expectInside(list, qPrintable(list->heading()));
        }
        QTest::mouseClick(page->cmdReminder, Qt::LeftButton); // the other lists
    }
    // The vertical bar parts the two columns from the frame's top row to its bottom row.
    EXPECT_LE(page->Shape3->geometry().top(), page->Label8->geometry().top());
    EXPECT_GE(page->Shape3->geometry().bottom(), page->Label6->geometry().bottom());
    EXPECT_GT(page->Shape3->geometry().left(), page->Label3->geometry().right());
    EXPECT_LT(page->Shape3->geometry().right(), page->Label7->geometry().left());
}

TEST_F(HomePageUserTest, TheTwelveYearChartReadsEveryYearInFullAndAnEmptyOneOneZero)
{
    frmReminder* page = home();
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    QTest::mouseClick(page->cmdChartType, Qt::LeftButton);
    // The button names the view it would switch to, so "Monthly Figures" means that the yearly
    // chart is showing.
    ASSERT_EQ(page->cmdChartType->text(), QStringLiteral("Monthly Figures"));
    QStringList years;
    for (int y = 2020; y <= 2031; ++y)
        years << QString::number(y);
    // The chart is checked before each click, so the first pass covers the style the page starts
    // with and the other eight those reached by the button.
    for (int click = 0; click < 9; ++click) {
        const Chart* chart = page->FchartMain;
        const std::string style = "style " + std::to_string(chart->chartStyle());
        EXPECT_TRUE(ChartTexts::cutShort(chart).isEmpty()) << style;
        // A pie has no axes, so there are no year labels or axis values to look for.
        if (chart->drawnKind() != ChartKind::Pie) {
            // Bars lie sideways: their years stand along the vertical axis and their amounts along
            // the horizontal one, the reverse of the other kinds.
            const bool sideways = chart->drawnKind() == ChartKind::Bar;
            EXPECT_EQ(ChartTexts::drawnAmong(chart, years, sideways ? Qt::Vertical : Qt::Horizontal), years) << style;
            EXPECT_EQ(ChartTexts::values(chart, QStringLiteral("(INR)"), sideways ? Qt::Horizontal : Qt::Vertical), QList<double>{0})
                << style << ": a user without rows";
        }
        QTest::mouseClick(page->cmdApplyStyle, Qt::LeftButton);
    }
}

TEST_F(HomePageUserTest, AFigureTooLargeToAddUpSaysSoInTheTableAndTheCharts)
{
    // The two May amounts come to 1,200,000,000,000,000, which the page must refuse to show as a
    // figure. The June rows are small, to show that the refusal stays with May and the totals that
    // include it.
    salary(me, "2026-05-01", 600000000000000.0);
    salary(me, "2026-05-02", 600000000000000.0);
    salary(me, "2026-06-01", 1000);
    ledger(me, "2026-06-02", 40);
    frmReminder* page = home();
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    processEvents();

    const QString tooLarge = QStringLiteral("too large to add up");
    QTableWidget* table = page->MSFlexGrid1;
    ASSERT_NE(table, nullptr);
    // The row is the number of the month, with 13 for the total; column 1 holds income and column
    // 2 spending. So (5, 1) is the income of May and (13, 2) the spending of the whole year.
    EXPECT_EQ(table->item(5, 1)->text(), tooLarge);
    EXPECT_EQ(table->item(13, 1)->text(), tooLarge) << "a total that takes in May cannot be computed either";
    EXPECT_EQ(table->item(6, 1)->text(), QStringLiteral("1000"));
    EXPECT_EQ(table->item(5, 2)->text(), QStringLiteral("0"));
    // The spending total is still worked out, because the overlarge amounts are in the income
    // column alone.
    EXPECT_EQ(table->item(13, 2)->text(), QStringLiteral("40"));
    // The words are read in full in their cell.
    const int room = table->columnWidth(1) - 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) - 2;
    // The room is the column's width less the style's text margin on both sides and two more
    // pixels; wider words would be cut off in the cell.
    EXPECT_LE(table->fontMetrics().horizontalAdvance(tooLarge), room);
    EXPECT_EQ(page->FchartMain->note(), QStringLiteral("Income May not drawn: too large to add up"));

    QTest::mouseClick(page->cmdChartType, Qt::LeftButton);
    // In the yearly chart the May amounts fall into 2026, so the note names the year instead of
    // the month.
    EXPECT_EQ(page->FchartMain->note(), QStringLiteral("Income 2026 not drawn: too large to add up"));
    EXPECT_TRUE(ChartTexts::cutShort(page->FchartMain).isEmpty());
}
