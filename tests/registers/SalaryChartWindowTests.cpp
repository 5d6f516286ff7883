// The salary register's charts as its user reads them in the shown main window: the labels
// and ticks as drawn, in every style, from the register opened and switched with the mouse.
#include "SalaryFixture.h"

#include "platform/widgets/Chart.h"
#include "support/ChartTexts.h"

#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QXYSeries>

namespace {

// The number that toolbarButton takes for the button that opens the salary register.
constexpr int kSalaryButton = 5;

// Opens the salary register with real mouse clicks and gives the tests short ways to press its
// buttons and name the style on show.
class SalaryChartWindowTest : public SalaryFixture {
protected:
    void SetUp() override
    {
        // Has to run first, because the main window used in the lines below comes from the base
        // fixture.
        SalaryFixture::SetUp();
        // The size of the screen the figures were read on, whatever the test platform's is.
        main->setWindowState(Qt::WindowNoState);
        main->resize(1280, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        processEvents(); // the main window laid out at its size before a register takes its measure
    }
    // Clicks the widget that the toolbar made for the button's action, lets the events run, and
    // then looks the window up by name. The check inside is an EXPECT because a GoogleTest ASSERT
    // cannot be used in a function that returns a value.
    frmSalary* openByToolbar()
    {
        QTest::mouseClick(main->Toolbar1->widgetForAction(main->toolbarButton(kSalaryButton)), Qt::LeftButton);
        processEvents();
        auto* w = loaded<frmSalary>(QStringLiteral("frmSalary"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Settles after each press, so that tests can read the drawn texts on the very next line.
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ChartTexts::settle();
    }
    // The years from first to last as texts, both ends included: years(2020, 2031) gives twelve.
    static QStringList years(int first, int last)
    {
        QStringList out;
        for (int y = first; y <= last; ++y)
            out << QString::number(y);
        return out;
    }
    static QString styleOf(const frmSalary* w) { return QStringLiteral("style %1").arg(w->FchartMain->chartStyle()); }
};

} // namespace

TEST_F(SalaryChartWindowTest, TheTwelveYearChartReadsEveryYearInFullInEveryStyle)
{
    // Seven of the twelve years get one payment each, from 54020 for 2020 to 54026 for 2026. The
    // years 2027 to 2031 stay at zero.
    for (int y = 2020; y <= 2026; ++y)
        addSalary(alice, QStringLiteral("%1-06-01").arg(y), 52000 + y);
    frmSalary* w = openByToolbar();
    click(w->cmdChartType);
    // Once the twelve-year chart is on show, the button offers the way back to the monthly one.
    // This confirms the switch before any label is read.
    ASSERT_EQ(w->cmdChartType->text(), QStringLiteral("Monthly Figures"));
    // The cycle in nextStyle is eight styles long, so nine passes cover the chart as first shown
    // and then a full round of the button.
    for (int click = 0; click < 9; ++click) {
        const Chart* chart = w->FchartMain;
        const std::string style = styleOf(w).toStdString();
        EXPECT_TRUE(ChartTexts::cutShort(chart).isEmpty()) << style << ": " << ChartTexts::cutShort(chart).join(QLatin1Char(' ')).toStdString();
        // A pie has no axis and draws no slice for a zero, so it names just the seven years with a
        // payment. The other kinds must show all twelve along their year axis, which is the
        // vertical one in a bar chart.
        if (chart->drawnKind() == ChartKind::Pie)
            EXPECT_EQ(ChartTexts::drawnAmong(chart, years(2020, 2031)).size(), 7) << "a year with a payment has its slice";
        else
            EXPECT_EQ(ChartTexts::drawnAmong(chart, years(2020, 2031), chart->drawnKind() == ChartKind::Bar ? Qt::Vertical : Qt::Horizontal),
                      years(2020, 2031)) << style;
        // The class name is needed because the loop variable click hides the function of the same
        // name.
        SalaryChartWindowTest::click(w->cmdApplyStyle);
    }
}

TEST_F(SalaryChartWindowTest, AChartWithNothingToShowHasOneZeroLine)
{
    frmSalary* w = openByToolbar();
    for (int click = 0; click < 9; ++click) {
        const Chart* chart = w->FchartMain;
        // A pie has no value axis and so no zero line to look for.
        if (chart->drawnKind() != ChartKind::Pie) {
            // Bars lie on their side, so their amounts run horizontally; in the other kinds they
            // run vertically.
            const Qt::Orientation along = chart->drawnKind() == ChartKind::Bar ? Qt::Horizontal : Qt::Vertical;
            // With no payments in the register, the axis must carry a single tick at 0 and no
            // made-up scale above it.
            EXPECT_EQ(ChartTexts::values(chart, QStringLiteral("(INR)"), along), QList<double>{0}) << styleOf(w).toStdString();
        }
        SalaryChartWindowTest::click(w->cmdApplyStyle);
    }
}

TEST_F(SalaryChartWindowTest, TheCurveDrawsNothingAboveTheZeroLineWhereTheValuesAreZero)
{
    addSalary(alice, QStringLiteral("2026-06-01"), 52000);
    frmSalary* w = openByToolbar();
    click(w->cmdApplyStyle); // 6: the curve
    ASSERT_EQ(w->FchartMain->drawnKind(), ChartKind::Spline);
    QChart* chart = w->FchartMain->chart();
    auto* view = w->FchartMain->findChild<QChartView*>();
    auto* curve = qobject_cast<QXYSeries*>(chart->series().front());
    ASSERT_TRUE(view && curve);
    // The widget is drawn into a picture with plain RGB pixels, so that the colour of the line can
    // be looked for point by point.
    const QImage picture = w->FchartMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Turns a month and an amount into a pixel of the picture, going from chart to view to widget.
    // Months count from 0 here, so June is 5.
    auto at = [&](double month, double value) {
        return view->viewport()->mapTo(w->FchartMain, view->mapFromScene(chart->mapToPosition(QPointF(month, value), curve)));
    };
    // Adds up the differences in red, green and blue. The allowance lets the softened edges of the
    // line count as curve too.
    auto isCurve = [&](QRgb pixel) {
        const QColor c(pixel), line = curve->color();
        return std::abs(c.red() - line.red()) + std::abs(c.green() - line.green()) + std::abs(c.blue() - line.blue()) < 90;
    };
    // Between two months of no pay the curve lies on the zero line.
    int above = 0;
    // January to May (0 to 4) and July to December (6 to 11) have no pay. The months on either
    // side of June are left out, since the curve has to rise and fall there.
    for (auto [from, to] : {std::pair{0.0, 4.0}, std::pair{6.0, 11.0}}) {
        // Pixel rows count downwards, so the scan starts at the height of 60000, above June's
        // 52000, and stops short of the zero line. The few pixels left out at the ends and just
        // above the line make room for its thickness.
        const QPoint start = at(from, 0), end = at(to, 0);
        for (int x = start.x() + 2; x <= end.x() - 2; ++x)
            for (int y = at(from, 60000).y(); y < start.y() - 3; ++y)
                above += isCurve(picture.pixel(x, y)) ? 1 : 0;
    }
    EXPECT_EQ(above, 0) << "pixels of the curve above a stretch of zeros";
}

TEST_F(SalaryChartWindowTest, AMonthTooLargeToAddUpSaysSoOnBothCharts)
{
    addSalary(alice, QStringLiteral("2026-03-02"), 600000000000000.0);
    addSalary(alice, QStringLiteral("2026-03-28"), 600000000000000.0);
    addSalary(alice, QStringLiteral("2026-04-01"), 52000);
    // A payment in the same month of another year. It must not be added to April in the monthly
    // chart, which shows 2026, and it gives the twelve-year chart a second year to draw.
    addSalary(alice, QStringLiteral("2025-04-01"), 52000);
    frmSalary* w = openByToolbar();
    const QString tooLarge = QStringLiteral("too large to add up");
    // The figure list keeps the words in the month's place, while the note under test below tells
    // the user why March is missing from the drawing.
    EXPECT_EQ(w->arrFigures[2], (QStringList{QStringLiteral("Mar"), tooLarge}));
    EXPECT_EQ(w->arrFigures[3], (QStringList{QStringLiteral("Apr"), QStringLiteral("52000")}));
    EXPECT_EQ(w->FchartMain->note(), QStringLiteral("Mar not drawn: too large to add up"));

    click(w->cmdChartType);
    // March makes the whole of 2026 too large, although April on its own is fine. 2025, one place
    // earlier, keeps its normal figure.
    EXPECT_EQ(w->arrFigures[6], (QStringList{QStringLiteral("2026"), tooLarge}));
    EXPECT_EQ(w->arrFigures[5], (QStringList{QStringLiteral("2025"), QStringLiteral("52000")}));
    EXPECT_EQ(w->FchartMain->note(), QStringLiteral("2026 not drawn: too large to add up"));
    // The ticks stay round and read in full: the figure left out takes no part in the scale.
    const QList<double> ticks = ChartTexts::values(w->FchartMain, QStringLiteral("(INR)"), Qt::Vertical);
    // Stops here if no tick was found, because last() must not be called on an empty list.
    ASSERT_FALSE(ticks.isEmpty());
    // The largest figure that can be drawn is 52000, so the scale ends at the round value above
    // it.
    EXPECT_EQ(ticks.last(), 60000);
}
