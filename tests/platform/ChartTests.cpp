/*
 * Checks the chart widget from the parsing of its inputs to the text it finally paints. Tests hand
 * a Chart a style number, series or table texts and a parameter string, call draw(), and then
 * inspect the resulting QChart, the recorded operations or the chartEvent signal. Handing over
 * data and drawing are separate steps, so a change of style or data is followed by another draw()
 * before the result is read. The ChartScale tests check tick, curve and label arithmetic without a
 * widget, while the ChartReading tests show the chart at fixed sizes and look at which labels are
 * really drawn.
 */
#include "platform/widgets/Chart.h"
#include "platform/widgets/ChartScale.h"
#include "support/ChartTexts.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace {

// Pairs are separated by semicolons and split into key and value at the equals sign. Many expected
// titles and click texts below come from this string, including the (INR) in front of values.
const QString kHomeParameters =
    QStringLiteral("ShowValues=0;caption=Income Vs Expenditure Figure;xAxisName=Month;yAxisName=Amount;numberPrefix=(INR)");

// Two named series in the home page's form: name, an unused slot, then one value per label.
void handTwoSeries(Chart& chart)
{
    // The texts are deliberately uneven: a trailing point, a zero and a negative number. Because
    // values start at slot 2, slot 3 of Expense, "-20.", belongs to label 1, Feb.
    chart.setSeriesArray({{QStringLiteral("Income"), QString(), QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("1500.")},
                          {QStringLiteral("Expense"), QString(), QStringLiteral("300"), QStringLiteral("-20."), QStringLiteral("7")}},
                         {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")});
}

// Finds the axis by its type and not by orientation, so it works whichever way the values run. It
// returns the first match, or null when the chart has no value axis.
QValueAxis* valueAxisOf(QChart* chart)
{
    for (QAbstractAxis* axis : chart->axes())
        if (auto* v = qobject_cast<QValueAxis*>(axis))
            return v;
    return nullptr;
}

// The counterpart for the label axis: first QBarCategoryAxis found, or null, so callers that
// dereference the result directly rely on a kind that has one.
QBarCategoryAxis* categoryAxisOf(QChart* chart)
{
    for (QAbstractAxis* axis : chart->axes())
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis))
            return c;
    return nullptr;
}

} // namespace

TEST(ChartStyles, EveryStyleNumberNamesAKindAndOthersFoldIntoOneToEighteen)
{
    // Entry n - 1 holds the kind for style n. Several numbers share a kind, for example 5 and 10
    // are both Column, so a kind cannot be turned back into one style number.
    const ChartKind expected[18] = {ChartKind::Line, ChartKind::Area, ChartKind::Bar, ChartKind::Pie, ChartKind::Column,
                                    ChartKind::Spline, ChartKind::Scatter, ChartKind::StackedArea, ChartKind::StackedColumn,
                                    ChartKind::Column, ChartKind::Bar, ChartKind::Line, ChartKind::Spline, ChartKind::Area,
                                    ChartKind::StackedColumn, ChartKind::StackedArea, ChartKind::Pie, ChartKind::Scatter};
    for (int style = 1; style <= 18; ++style)
        EXPECT_EQ(chartKindForStyle(style), expected[style - 1]) << style;
    // Numbers outside 1 to 18 wrap in both directions: 19 becomes 1, 0 becomes 18 and -17 becomes
    // 1. A plain C++ remainder would not do, as it gives 0 for 18 and a negative result for -17.
    EXPECT_EQ(chartKindForStyle(19), chartKindForStyle(1));
    EXPECT_EQ(chartKindForStyle(0), chartKindForStyle(18));
    EXPECT_EQ(chartKindForStyle(-17), chartKindForStyle(1));
    // 32767 is 18 * 1820 + 7, so it has to give the kind of style 7, Scatter.
    EXPECT_EQ(chartKindForStyle(32767), chartKindForStyle(32767 % 18));
}

TEST(ChartParameters, ReadsThePairsOfTheParameterString)
{
    const ChartParameters p = ChartParameters::parse(kHomeParameters);
    EXPECT_EQ(p.caption(), QStringLiteral("Income Vs Expenditure Figure"));
    EXPECT_EQ(p.xAxisName(), QStringLiteral("Month"));
    EXPECT_EQ(p.yAxisName(), QStringLiteral("Amount"));
    EXPECT_EQ(p.numberPrefix(), QStringLiteral("(INR)"));
    EXPECT_FALSE(p.showValues());

    struct Case {
        const char* text;
        const char* key;
        const char* value;
        // Tells an empty value from a missing key, since value() returns an empty string for both:
        // "caption=;x=1" has a caption, while "noequals" without an equals sign does not count as
        // a key.
        bool present;
    };
    const Case cases[] = {
        {"showvalues=1", "ShowValues", "1", true},          // keys ignore letter case
        {"numberPrefix=( INR );", "numberPrefix", "( INR )", true}, // values keep their blanks
        {"caption=a=b", "caption", "a=b", true},            // only the first '=' splits
        {"caption=one;caption=two", "caption", "two", true}, // the later pair wins
        {"caption=;x=1", "caption", "", true},
        {";;=orphan;noequals;", "noequals", "", false},
        {"", "caption", "", false},
    };
    for (const Case& c : cases) {
        const ChartParameters q = ChartParameters::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(q.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(q.has(QString::fromUtf8(c.key)), c.present) << c.text;
    }
    EXPECT_TRUE(ChartParameters::parse(QStringLiteral("ShowValues=1")).showValues());
    // A word such as "yes" does not switch the values on, although "1" does.
    EXPECT_FALSE(ChartParameters::parse(QStringLiteral("ShowValues=yes")).showValues());
}

TEST(ChartData, ValueTextsReadAsPlainDecimalNumbers)
{
    // The whole text must be a plain decimal, apart from surrounding blanks and a missing digit
    // group on one side of the point. Anything else gives 0 and not a partial reading: "12abc" is
    // 0, not 12, and exponents and thousands separators are refused as well.
    const std::pair<const char*, double> cases[] = {
        {"1500", 1500.0}, {"1500.", 1500.0}, {"1500.75", 1500.75}, {"-20.", -20.0}, {" 7 ", 7.0}, {".5", 0.5},
        {"", 0.0}, {"abc", 0.0}, {"1e3", 0.0}, {"1,000", 0.0}, {".", 0.0}, {"12abc", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(ChartData::number(QString::fromUtf8(text)), value) << text;
}

// The log holds one entry per call, in call order, and the style entry carries its number. The
// handed texts must come back unconverted, so "-20." keeps its trailing point.
TEST(Chart, RecordsWhatItWasHandedAndInWhichOrder)
{
    Chart chart;
    chart.setChartFilesFolder(QStringLiteral("/app/Charts"));
    chart.setChartStyle(10);
    handTwoSeries(chart);
    chart.setParameters(kHomeParameters);
    chart.draw();
    chart.show();

    EXPECT_EQ(chart.operations(), (QStringList{QStringLiteral("folder"), QStringLiteral("style 10"), QStringLiteral("series"),
                                               QStringLiteral("parameters"), QStringLiteral("draw"), QStringLiteral("show")}));
    EXPECT_EQ(chart.chartFilesFolder(), QStringLiteral("/app/Charts"));
    EXPECT_EQ(chart.chartStyle(), 10);
    EXPECT_EQ(chart.parameters(), kHomeParameters);
    EXPECT_EQ(chart.handedSeries().size(), 2);
    EXPECT_EQ(chart.handedSeries()[1][3], QStringLiteral("-20."));
    EXPECT_EQ(chart.handedLabels(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")}));
    // show() comes after draw() here and must not count as a second drawing.
    EXPECT_EQ(chart.drawCount(), 1);
    EXPECT_EQ(chart.drawnKind(), ChartKind::Column);

    // Slot 1 of a series is not read: the values start at slot 2.
    ASSERT_EQ(chart.data().series.size(), 2);
    EXPECT_EQ(chart.data().series[0].name, QStringLiteral("Income"));
    EXPECT_EQ(chart.data().series[0].values, (QStringList{QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("1500.")}));
}

TEST(Chart, DrawsTheCaptionAxisNamesPrefixAndSeries)
{
    Chart chart;
    chart.setChartStyle(10);
    handTwoSeries(chart);
    chart.setParameters(kHomeParameters);
    chart.draw();

    QChart* drawn = chart.chart();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->title(), QStringLiteral("Income Vs Expenditure Figure"));
    // Both named series share a single bar series as two bar sets, so the count is 1 here and 2 on
    // the bar series itself.
    ASSERT_EQ(drawn->series().size(), 1);
    auto* bars = qobject_cast<QAbstractBarSeries*>(drawn->series().front());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), QStringLiteral("Income"));
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(2), 1500.0);
    EXPECT_DOUBLE_EQ(bars->barSets()[1]->at(1), -20.0);
    EXPECT_FALSE(bars->isLabelsVisible());
    EXPECT_TRUE(drawn->legend()->isVisible());

    QBarCategoryAxis* categories = categoryAxisOf(drawn);
    QValueAxis* values = valueAxisOf(drawn);
    ASSERT_TRUE(categories && values);
    EXPECT_EQ(categories->categories(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")}));
    EXPECT_EQ(categories->titleText(), QStringLiteral("Month"));
    EXPECT_EQ(values->titleText(), QStringLiteral("Amount"));
    // The axis label format is printf-like: the prefix stands first as literal text, and the per
    // cent sign after it begins the number directive.
    EXPECT_TRUE(values->labelFormat().startsWith(QStringLiteral("(INR)%"))) << values->labelFormat().toStdString();
    // The range may be wider than the data because the ends are rounded to ticks, so only its
    // covering of -20 to 1500 is checked.
    EXPECT_LE(values->min(), -20.0);
    EXPECT_GE(values->max(), 1500.0);
}

TEST(Chart, ShowValuesWritesPrefixedValuesOnTheElements)
{
    Chart chart;
    handTwoSeries(chart);
    // The per cent sign makes the prefix awkward: printf-style axis formats need it doubled, while
    // the @value and @yPoint templates of the series take it as it is.
    chart.setParameters(QStringLiteral("ShowValues=1;numberPrefix=(100%)"));

    chart.setChartStyle(10);
    chart.draw();
    auto* bars = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().front());
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isLabelsVisible());
    EXPECT_EQ(bars->labelsFormat(), QStringLiteral("(100%)@value"));
    // A per cent sign of the prefix is not read as a format directive on the axis.
    EXPECT_TRUE(valueAxisOf(chart.chart())->labelFormat().startsWith(QStringLiteral("(100%%)%")));

    // The data and parameters stay in the chart, so a new style number and another draw() are
    // enough. The series is looked up again because its type changes with the style.
    chart.setChartStyle(12);
    chart.draw();
    auto* line = qobject_cast<QLineSeries*>(chart.chart()->series().front());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->pointLabelsVisible());
    EXPECT_EQ(line->pointLabelsFormat(), QStringLiteral("(100%)@yPoint"));

    chart.setChartStyle(17);
    chart.draw();
    // With two named series the last pie series belongs to Expense. Its slice 2 is Mar, and the
    // label joins series name, label, prefix and value text.
    auto* outer = qobject_cast<QPieSeries*>(chart.chart()->series().back());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->slices()[2]->label(), QStringLiteral("Expense Mar: (100%)7"));
}

TEST(Chart, EachKindDrawsItsOwnSeries)
{
    struct Case {
        int style;
        ChartKind kind;
        // Compares type() instead of casting, because a cast also accepts derived classes:
        // QSplineSeries is a QLineSeries, so a cast to the base could not show that style 13 draws
        // a plain line.
        std::function<bool(QAbstractSeries*)> isKind;
    };
    const Case cases[] = {
        {10, ChartKind::Column, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeBar; }},
        {11, ChartKind::Bar, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeHorizontalBar; }},
        {12, ChartKind::Line, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeLine; }},
        // A curve is drawn as a line through the points of a curve that keeps within the values.
        {13, ChartKind::Spline, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeLine; }},
        {14, ChartKind::Area, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeArea; }},
        {15, ChartKind::StackedColumn, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeStackedBar; }},
        {16, ChartKind::StackedArea, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeArea; }},
        {17, ChartKind::Pie, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypePie; }},
        {18, ChartKind::Scatter, [](QAbstractSeries* s) { return s->type() == QAbstractSeries::SeriesTypeScatter; }},
    };
    // One chart goes through all the styles, so each pass also shows that no series of the
    // previous kind is left behind: every series found has to match the current case.
    Chart chart;
    handTwoSeries(chart);
    chart.setParameters(kHomeParameters);
    for (const Case& c : cases) {
        chart.setChartStyle(c.style);
        chart.draw();
        EXPECT_EQ(chart.drawnKind(), c.kind) << c.style;
        const QList<QAbstractSeries*> drawn = chart.chart()->series();
        ASSERT_FALSE(drawn.isEmpty()) << c.style;
        for (QAbstractSeries* s : drawn)
            EXPECT_TRUE(c.isKind(s)) << c.style;
        EXPECT_EQ(chart.chart()->title(), QStringLiteral("Income Vs Expenditure Figure")) << c.style;
    }
}

TEST(Chart, StackedAreaPutsEachSeriesOnTopOfTheOnesBefore)
{
    Chart chart;
    handTwoSeries(chart);
    chart.setChartStyle(16);
    chart.draw();
    const QList<QAbstractSeries*> drawn = chart.chart()->series();
    ASSERT_EQ(drawn.size(), 2);
    // The second area lies between two boundary lines. For Jan the lower one is Income, 1200, and
    // the upper one is 1200 + 300 = 1500.
    auto* top = qobject_cast<QAreaSeries*>(drawn[1]);
    ASSERT_TRUE(top && top->upperSeries() && top->lowerSeries());
    EXPECT_DOUBLE_EQ(top->lowerSeries()->at(0).y(), 1200.0);
    EXPECT_DOUBLE_EQ(top->upperSeries()->at(0).y(), 1500.0);
    // The axis must cover the stacked total and not just the largest single value: Mar adds up to
    // 1500 + 7 = 1507.
    EXPECT_GE(valueAxisOf(chart.chart())->max(), 1507.0);
}

TEST(Chart, TableFormIsOneUnnamedSeriesWithTheLabelsOfItsRows)
{
    Chart chart;
    chart.setChartStyle(5);
    // Each row is a label followed by its value. The null text for Mar still keeps its place and
    // is drawn as 0, so labels and values stay aligned.
    chart.setTableArray({{QStringLiteral("Jan"), QStringLiteral("700")}, {QStringLiteral("Feb"), QStringLiteral("250.")},
                         {QStringLiteral("Mar"), QString()}});
    chart.setParameters(QStringLiteral("ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=(INR)"));
    chart.draw();

    EXPECT_EQ(chart.operations(), (QStringList{QStringLiteral("style 5"), QStringLiteral("table"), QStringLiteral("parameters"),
                                               QStringLiteral("draw")}));
    EXPECT_EQ(chart.handedTable().size(), 3);
    EXPECT_EQ(chart.data().labels, (QStringList{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar")}));
    ASSERT_EQ(chart.data().series.size(), 1);
    // A table carries no series name, which is also why the legend is hidden further down.
    EXPECT_TRUE(chart.data().series[0].name.isEmpty());
    auto* bars = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().front());
    ASSERT_TRUE(bars && bars->count() == 1);
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(1), 250.0);
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(2), 0.0);
    EXPECT_FALSE(chart.chart()->legend()->isVisible()); // nothing to name
    EXPECT_EQ(categoryAxisOf(chart.chart())->titleText(), QStringLiteral("Month/Year"));
}

TEST(Chart, AClickOnAnElementRaisesTheChartEvent)
{
    Chart chart;
    handTwoSeries(chart);
    chart.setParameters(kHomeParameters);
    chart.setChartStyle(10);
    chart.draw();
    // The spy is created once and keeps collecting across the redraw below, so the event counts
    // run on from 1 to 2.
    QSignalSpy events(&chart, &Chart::chartEvent);

    auto* bars = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().front());
    ASSERT_NE(bars, nullptr);
    // Emits Qt's own signal in place of a mouse click. Set 1 is Expense and index 2 is Mar, and
    // the event passes on the text and the label index 2, not the series index.
    emit bars->barSets()[1]->clicked(2);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][0].toString(), QStringLiteral("Expense - Mar: (INR)7"));
    EXPECT_EQ(events[0][1].toInt(), 2);

    chart.setChartStyle(12);
    chart.draw();
    auto* line = qobject_cast<QLineSeries*>(chart.chart()->series().front());
    ASSERT_NE(line, nullptr);
    // A point on a line carries coordinates, not an index. The x of 0.9 is nearest to label 1,
    // Feb, and the reported value is the handed 0, not the clicked height of 1100.
    emit line->clicked(QPointF(0.9, 1100));
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1][0].toString(), QStringLiteral("Income - Feb: (INR)0"));

    // Both arguments are checked against the data: an index past the end is ignored and raises no
    // event, so the count stays at 2.
    chart.activateElement(5, 0);  // no such series
    chart.activateElement(0, 12); // no such label
    EXPECT_EQ(events.size(), 2);
}

TEST(Chart, DrawingWithNothingHandedOverGivesAnEmptyChart)
{
    Chart chart;
    // Drawing before any style, data or parameters are set must still create a QChart, so that
    // callers of chart() get an object.
    chart.draw();
    ASSERT_NE(chart.chart(), nullptr);
    EXPECT_TRUE(chart.chart()->title().isEmpty());
    // Style 4 is a pie, which has no slices to show without data, so no series at all is added.
    // The draw is counted nevertheless.
    chart.setChartStyle(4);
    chart.draw();
    EXPECT_EQ(chart.drawCount(), 2);
    EXPECT_TRUE(chart.chart()->series().isEmpty());
}

// ---- Readable charts ------------------------------------------------------------------------

namespace {

// Gives twelve consecutive years as texts. Starting from 2020 they run to 2031, so index 6 is
// 2026, the year that the gap test names.
QStringList twelveYears(int first)
{
    QStringList years;
    for (int y = first; y < first + 12; ++y)
        years << QString::number(y);
    return years;
}

// A chart of one named series over twelve years, shown at `size`, in `style`.
void showYears(Chart& chart, const QSize& size, int style, const QStringList& values)
{
    // The widget gets its size and is shown before the data arrives, so the label checks read a
    // visible chart of known size.
    chart.resize(size);
    chart.show();
    chart.setChartStyle(style);
    // The empty second text fills the unused slot. Leaving it out would shift the years by one, as
    // the first value would be skipped.
    chart.setSeriesArray({QStringList{QStringLiteral("Income"), QString()} + values}, twelveYears(2020));
    chart.setParameters(kHomeParameters);
    chart.draw();
}

const QSize kDesigned(590, 369); // the salary register's chart on a 1280 x 800 screen

} // namespace

TEST(ChartScale, ValueTicksAreDistinctRoundNumbers)
{
    struct Case {
        double low, high;
        // Says whether the values are whole numbers. The same range of 0 to 1 gives a step of 1
        // when they are and 0.2 when they are not.
        bool whole;
        double tickLow, tickHigh, step;
        int decimals;
    };
    // The fourth argument's effect aside, the step is the range over the allowed five intervals,
    // raised to 1, 2 or 5 times a power of ten. For -20 to 1500 that is 1520 / 5 = 304, so 500,
    // and the ends move outwards to -500 and 1500.
    const Case cases[] = {
        {0, 850000, true, 0, 1000000, 200000, 0},
        {-20, 1500, true, -500, 1500, 500, 0},
        {0, 7, true, 0, 8, 2, 0},
        {0, 100, true, 0, 100, 20, 0},
        {0, 1, true, 0, 1, 1, 0},       // whole values never get a step below 1
        {0, 1, false, 0, 1, 0.2, 1},
        {0, 0.3, false, 0, 0.3, 0.1, 1},
        {0, 0.07, false, 0, 0.08, 0.02, 2},
        {5, 9, true, 0, 10, 2, 0},      // the axis always takes in 0
        {-300, -10, true, -300, 0, 100, 0},
        {0, 1.2e15, true, 0, 1.5e15, 5e14, 0},
    };
    for (const Case& c : cases) {
        const ChartScale::Ticks t = ChartScale::roundTicks(c.low, c.high, 5, c.whole);
        const std::string what = std::to_string(c.low) + " to " + std::to_string(c.high);
        EXPECT_FALSE(t.single) << what;
        EXPECT_DOUBLE_EQ(t.low, c.tickLow) << what;
        // The upper end is compared with a tolerance because multiples of a decimal step are not
        // exact in binary: 3 * 0.1 is not exactly 0.3. The tolerance grows with the value but
        // never falls below 1e-9.
        EXPECT_NEAR(t.high, c.tickHigh, 1e-9 * std::max(1.0, c.tickHigh)) << what;
        EXPECT_DOUBLE_EQ(t.step, c.step) << what;
        EXPECT_EQ(t.decimals, c.decimals) << what;
        EXPECT_LE(t.intervals(), 5) << what;
    }
    // A range of zero width has no step to offer, so it is marked as single and has no intervals.
    const ChartScale::Ticks none = ChartScale::roundTicks(0, 0, 5, true);
    EXPECT_TRUE(none.single);
    EXPECT_EQ(none.intervals(), 0);
    // With only two intervals allowed, 850000 / 2 = 425000 is raised to 500000, where five
    // intervals gave 200000.
    EXPECT_EQ(ChartScale::roundTicks(0, 850000, 2, true).step, 500000);
}

TEST(ChartScale, ACurveKeepsWithinTheValuesItJoins)
{
    // The cases aim at shapes where a smooth curve tends to overshoot: a dip or spike between flat
    // stretches, steep growth and alternating signs.
    const QVector<QVector<double>> cases = {
        {52000, 52000, 52000, 52000, 52000, 52000, 0, 52000, 52000, 52000, 52000, 52000},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048},
        {-5, 3, -5, 3, 100, -100, 0, 0, 1, 1, 0, 2},
    };
    for (const QVector<double>& values : cases) {
        QVector<QPointF> points;
        for (int k = 0; k < values.size(); ++k)
            points.append({double(k), values[k]});
        const QVector<QPointF> curve = ChartScale::monotoneCurve(points, 12);
        // Each gap between neighbours is cut into 12 steps and the final point is added once: 12
        // values give 11 * 12 + 1 = 133 points.
        ASSERT_EQ(curve.size(), (points.size() - 1) * 12 + 1);
        for (const QPointF& at : curve) {
            // The last point has x equal to the last index, so k is held at size - 2. Without
            // that, values[k + 1] would read past the end.
            const int k = std::min(int(at.x()), int(values.size()) - 2);
            EXPECT_GE(at.y(), std::min(values[k], values[k + 1])) << "at " << at.x();
            EXPECT_LE(at.y(), std::max(values[k], values[k + 1])) << "at " << at.x();
        }
        // Every twelfth point falls on an input value, so rounding the curve off must not move the
        // values themselves.
        for (int k = 0; k < values.size(); ++k)
            EXPECT_DOUBLE_EQ(curve[k * 12].y(), values[k]) << "the curve passes through value " << k;
    }
}

TEST(ChartScale, AYearHasAShorterForm)
{
    // Only the four-digit years change here. A five-digit number, a month name and an empty text
    // come back as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"2026", "'26"}, {"1999", "'99"}, {"Jan", "Jan"}, {"Jul", "Jul"}, {"20266", "20266"}, {"", ""},
    };
    for (const auto& [label, shorter] : cases)
        EXPECT_EQ(ChartScale::shortLabel(QString::fromUtf8(label)), QString::fromUtf8(shorter)) << label;
}

TEST(ChartReading, TwelveYearsAreReadInFullInEveryStyleAtTheDesignedSize)
{
    const QStringList values{"52000", "52000", "0", "52000", "52000", "52000", "851000", "52000", "52000", "0", "0", "0"};
    for (int style = 1; style <= 18; ++style) {
        // Pies have no axis to carry the years, so styles 4 and 17 are left out.
        if (chartKindForStyle(style) == ChartKind::Pie)
            continue;
        Chart chart;
        showYears(chart, kDesigned, style, values);
        // Horizontal bars swap the axes, so their years have to be looked for along the vertical
        // one.
        const bool sideways = chart.drawnKind() == ChartKind::Bar;
        const QStringList years = twelveYears(2020);
        EXPECT_EQ(ChartTexts::drawnAmong(&chart, years, sideways ? Qt::Vertical : Qt::Horizontal), years) << "style " << style;
        EXPECT_TRUE(ChartTexts::cutShort(&chart).isEmpty()) << "style " << style << ": " << ChartTexts::cutShort(&chart).join(' ').toStdString();
    }
}

TEST(ChartReading, YearsThatCannotFitInFullTakeTheirShorterFormNeverAnEllipsis)
{
    Chart chart;
    // At 430 pixels the twelve years do not fit side by side in full, so '20 to '31 are expected.
    // The sizes that follow test the other two forms.
    showYears(chart, QSize(430, 300), 10, QStringList(12, QStringLiteral("100")));
    QStringList shorter;
    for (const QString& year : twelveYears(2020))
        shorter << ChartScale::shortLabel(year);
    EXPECT_EQ(ChartTexts::drawnAmong(&chart, shorter), shorter);
    EXPECT_TRUE(ChartTexts::cutShort(&chart).isEmpty()) << ChartTexts::cutShort(&chart).join(' ').toStdString();

    // Given room again, the full years come back; given less, they stand upright in full.
    chart.resize(kDesigned);
    EXPECT_EQ(ChartTexts::drawnAmong(&chart, twelveYears(2020)), twelveYears(2020));
    chart.resize(350, 300);
    EXPECT_EQ(ChartTexts::drawnAmong(&chart, twelveYears(2020)), twelveYears(2020));
    EXPECT_TRUE(ChartTexts::cutShort(&chart).isEmpty()) << ChartTexts::cutShort(&chart).join(' ').toStdString();
    // value(0) gives a null pointer if there is no horizontal axis, so the assertion below fails
    // cleanly instead of an index going out of range.
    const auto* axis = qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->labelsAngle(), -90);
}

TEST(ChartReading, ValueAxesReadRoundDistinctNumbersAndAnEmptyChartOneZero)
{
    struct Case {
        int style;
        QStringList values;
        // The direction in which the value axis runs, which is horizontal only for the bar style
        // 3.
        Qt::Orientation along;
    };
    const Case cases[] = {
        {5, QStringList(12, QStringLiteral("851000")), Qt::Vertical},
        {3, QStringList(12, QStringLiteral("851000")), Qt::Horizontal},  // the values run across
        {1, QStringList(12, QStringLiteral("0.5")), Qt::Vertical},
        {10, QStringList{"-20", "1500", "0", "7", "0", "0", "0", "0", "0", "0", "0", "0"}, Qt::Vertical},
    };
    for (const Case& c : cases) {
        Chart chart;
        showYears(chart, kDesigned, c.style, c.values);
        const QList<double> ticks = ChartTexts::values(&chart, QStringLiteral("(INR)"), c.along);
        // At least three ticks are needed, because two have a single distance between them and
        // could not show that the spacing is even.
        ASSERT_GE(ticks.size(), 3) << "style " << c.style;
        const double step = ticks[1] - ticks[0];
        EXPECT_GT(step, 0) << "style " << c.style;
        for (int i = 1; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i] - ticks[i - 1], step, 1e-9) << "style " << c.style << " tick " << i;
        // Strips the power of ten from the step, so 200000 becomes 2. The result must be 1, 2 or
        // 5, compared with a small tolerance because of the division.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << "style " << c.style << ": a step of " << step;
        EXPECT_TRUE(ChartTexts::cutShort(&chart).isEmpty()) << "style " << c.style;
    }
    // With nothing but zeros the axis shows a single 0 and no made-up range. The chosen styles are
    // lines, columns and curves, whose values all run vertically.
    for (int style : {1, 5, 6, 10, 13}) {
        Chart empty;
        showYears(empty, kDesigned, style, QStringList(12, QStringLiteral("0")));
        EXPECT_EQ(ChartTexts::values(&empty, QStringLiteral("(INR)"), Qt::Vertical), QList<double>{0}) << "style " << style;
    }
}

TEST(ChartReading, ACurveOverZerosIsFlatAndNeverBulgesPastItsValues)
{
    Chart chart;
    showYears(chart, kDesigned, 13, {"0", "0", "0", "0", "0", "0", "52000", "0", "0", "0", "0", "0"});
    ASSERT_EQ(chart.drawnKind(), ChartKind::Spline);
    for (QAbstractSeries* s : chart.chart()->series()) {
        auto* line = qobject_cast<QXYSeries*>(s);
        ASSERT_NE(line, nullptr);
        for (const QPointF& p : line->points()) {
            EXPECT_GE(p.y(), 0) << "at " << p.x();
            EXPECT_LE(p.y(), 52000) << "at " << p.x();
            // The only non-zero value is at x = 6, so the curve may leave zero only between 5 and
            // 7. Elsewhere both neighbours are 0 and the check is exact.
            if (p.x() <= 5 || p.x() >= 7) {
                EXPECT_EQ(p.y(), 0) << "at " << p.x();
            }
        }
    }
}

TEST(ChartReading, AValueThatIsNotThereIsLeftOutAndTheChartSaysWhy)
{
    QStringList values(12, QStringLiteral("100"));
    // A text that is not a number stands for a missing value and doubles as the reason shown to
    // the user.
    values[6] = QStringLiteral("too large to add up");
    Chart chart;
    showYears(chart, kDesigned, 10, values);
    auto* bars = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().front());
    ASSERT_NE(bars, nullptr);
    // The bar set still holds a 0 at index 6, so the later years keep their places above the
    // labels.
    EXPECT_EQ(bars->barSets()[0]->at(6), 0.0);
    EXPECT_EQ(chart.note(), QStringLiteral("Income 2026 not drawn: too large to add up"));
    EXPECT_TRUE(ChartTexts::values(&chart, QStringLiteral("(INR)"), Qt::Vertical).last() >= 100);
    QSignalSpy events(&chart, &Chart::chartEvent);
    // Clicking the gap reports the reason in place of a number, and without the (INR) prefix.
    emit bars->barSets()[0]->clicked(6);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][0].toString(), QStringLiteral("Income - 2026: too large to add up"));
    auto* note = chart.findChild<QLabel*>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), chart.note());

    // A line stops at the gap and goes on after it, in one colour and under one name.
    for (int style : {12, 13, 14}) {
        chart.setChartStyle(style);
        chart.draw();
        const QList<QAbstractSeries*> parts = chart.chart()->series();
        ASSERT_EQ(parts.size(), 2) << "style " << style;
        ChartTexts::settle();
        int markers = 0;
        // Qt gives each series its own legend marker, so the two parts would list Income twice
        // unless one marker is hidden.
        for (QLegendMarker* marker : chart.chart()->legend()->markers())
            markers += marker->isVisible() ? 1 : 0;
        EXPECT_EQ(markers, 1) << "style " << style;
        // An area has no points of its own, so its upper boundary line is read instead. Lines and
        // curves are read directly.
        auto points = [](QAbstractSeries* s) {
            auto* area = qobject_cast<QAreaSeries*>(s);
            return area ? area->upperSeries()->points() : qobject_cast<QXYSeries*>(s)->points();
        };
        EXPECT_EQ(points(parts[0]).last().x(), 5) << "style " << style;
        EXPECT_EQ(points(parts[1]).first().x(), 7) << "style " << style;
    }

    // With every value drawn the note goes.
    chart.setSeriesArray({QStringList{QStringLiteral("Income"), QString()} + QStringList(12, QStringLiteral("1"))}, twelveYears(2020));
    chart.draw();
    EXPECT_TRUE(chart.note().isEmpty());
    // This is the same label found earlier, read after four more draws, so the widget has to keep
    // it across redraws and only hide it.
    EXPECT_FALSE(note->isVisible());
}
