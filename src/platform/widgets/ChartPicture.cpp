// What each kind of chart draws from the data handed over: the series and their axes.
#include "Chart.h"

#include "ChartScale.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Points drawn along each span of a curve: enough for a smooth line at any chart size.
constexpr int kCurveSamples = 12;

struct Range {
    double low = 0.0;
    double high = 0.0;
    bool whole = true;
    void take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
        whole = whole && std::floor(v) == v;
    }
};

QString escapedForPrintf(QString text)
{
    return text.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// The indices of a series' values that are there, in runs without a gap.
QVector<QVector<int>> presentRuns(int count, const std::function<bool(int)>& present)
{
    QVector<QVector<int>> runs;
    bool open = false;
    for (int k = 0; k < count; ++k) {
        if (!present(k)) {
            open = false;
            continue;
        }
        if (!open)
            runs.append(QVector<int>());
        runs.last() << k;
        open = true;
    }
    if (runs.isEmpty())
        runs.append(QVector<int>()); // a series with nothing to draw keeps its name and colour in the legend
    return runs;
}

} // namespace

void Chart::applyTicks(QValueAxis* axis, const ChartScale::Ticks& ticks, const QString& prefix)
{
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setMinorTickCount(0);
    if (ticks.single) {
        // Nothing to scale: the one line at 0, and no step drawn above it.
        axis->setRange(0, 1);
        axis->setTickInterval(2);
    } else {
        axis->setRange(ticks.low, ticks.high);
        axis->setTickInterval(ticks.step);
    }
    axis->setLabelFormat(escapedForPrintf(prefix) + QStringLiteral("%.%1f").arg(ticks.decimals));
}

void Chart::addAxes(QChart* chart, Qt::Orientation valueDirection, double low, double high, bool whole)
{
    auto* categories = new QBarCategoryAxis;
    categories->append(m_data.labels);
    categories->setTitleText(m_parameters.xAxisName());
    auto* values = new QValueAxis;
    values->setTitleText(m_parameters.yAxisName());
    applyTicks(values, ChartScale::roundTicks(low, high, 5, whole), m_parameters.numberPrefix());
    const bool sideways = valueDirection == Qt::Horizontal;
    chart->addAxis(categories, sideways ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, sideways ? Qt::AlignBottom : Qt::AlignLeft);
    m_axes = {values, categories, valueDirection, low, high, whole, categories->labelsFont()};
}

double Chart::valueAt(int series, int index) const
{
    return isPresent(series, index) ? ChartData::number(m_data.series[series].values.value(index)) : 0.0;
}

void Chart::buildPicture(QChart* chart, ChartKind kind)
{
    bool named = false;
    for (const auto& s : m_data.series)
        named = named || !s.name.isEmpty();
    chart->legend()->setVisible(named && kind != ChartKind::Pie);
    switch (kind) {
    case ChartKind::Pie:
        buildPie(chart);
        break;
    case ChartKind::Column:
    case ChartKind::Bar:
    case ChartKind::StackedColumn:
        buildBars(chart, kind);
        break;
    default:
        buildLines(chart, kind);
        break;
    }
}

// One ring per series, the first innermost; the outer ring carries the labels, an inner
// slice shows its label while the mouse is on it. A ring has no room for values below 0.
void Chart::buildPie(QChart* chart)
{
    const ChartParameters& p = m_parameters;
    const int rings = int(m_data.series.size());
    // Room around the rings for the outer labels, which stand off the slices on arms.
    const double step = 0.7 / std::max(rings, 1);
    for (int s = 0; s < rings; ++s) {
        auto* pie = new QPieSeries;
        pie->setName(m_data.series[s].name);
        pie->setHoleSize(s * step);
        pie->setPieSize((s + 1) * step);
        const bool outer = s == rings - 1;
        for (int k = 0; k < m_data.labels.size(); ++k) {
            QString label = m_data.labels[k];
            if (!m_data.series[s].name.isEmpty())
                label = m_data.series[s].name + QLatin1Char(' ') + label;
            if (p.showValues() && isPresent(s, k))
                label += QStringLiteral(": ") + p.numberPrefix() + QString::number(valueAt(s, k), 'g', 15);
            QPieSlice* slice = pie->append(label, std::max(0.0, valueAt(s, k)));
            slice->setLabelVisible(outer && slice->value() > 0); // an empty slice has no place for a label
            if (!outer)
                connect(slice, &QPieSlice::hovered, slice, &QPieSlice::setLabelVisible);
            connect(slice, &QPieSlice::clicked, this, [this, s, k] { activateElement(s, k); });
        }
        chart->addSeries(pie);
    }
}

// A value that is not there has no bar; the note under the chart says why.
void Chart::buildBars(QChart* chart, ChartKind kind)
{
    const ChartParameters& p = m_parameters;
    const int count = int(m_data.labels.size());
    QAbstractBarSeries* bars = nullptr;
    if (kind == ChartKind::Bar)
        bars = new QHorizontalBarSeries;
    else if (kind == ChartKind::StackedColumn)
        bars = new QStackedBarSeries;
    else
        bars = new QBarSeries;
    Range range;
    for (int k = 0; k < count; ++k) {
        // A stack reaches as far as the sums of its positive and of its negative parts.
        double up = 0.0, down = 0.0;
        for (int s = 0; s < m_data.series.size(); ++s) {
            const double v = valueAt(s, k);
            if (kind == ChartKind::StackedColumn)
                (v > 0 ? up : down) += v;
            else
                range.take(v);
        }
        range.take(up);
        range.take(down);
    }
    for (int s = 0; s < m_data.series.size(); ++s) {
        auto* set = new QBarSet(m_data.series[s].name);
        for (int k = 0; k < count; ++k)
            set->append(valueAt(s, k));
        connect(set, &QBarSet::clicked, this, [this, s](int k) { activateElement(s, k); });
        bars->append(set);
    }
    bars->setLabelsVisible(p.showValues());
    bars->setLabelsFormat(p.numberPrefix() + QStringLiteral("@value"));
    chart->addSeries(bars);
    addAxes(chart, kind == ChartKind::Bar ? Qt::Horizontal : Qt::Vertical, range.low, range.high, range.whole);
    bars->attachAxis(m_axes.categories);
    bars->attachAxis(m_axes.values);
}

// Lines, curves, points and areas over the labels; a stacked area lays each series on the
// sum of the ones before it. A line stops where a value is not there and goes on after it,
// and a curve passes through the values without bulging beyond them.
void Chart::buildLines(QChart* chart, ChartKind kind)
{
    const ChartParameters& p = m_parameters;
    const int count = int(m_data.labels.size());
    const bool stacked = kind == ChartKind::StackedArea;
    const bool area = stacked || kind == ChartKind::Area;
    Range range;
    QVector<double> sum(count, 0.0);
    for (int s = 0; s < m_data.series.size(); ++s) {
        for (int k = 0; k < count; ++k) {
            if (stacked)
                range.take(sum[k] += valueAt(s, k));
            else if (isPresent(s, k))
                range.take(valueAt(s, k));
        }
    }
    addAxes(chart, Qt::Vertical, range.low, range.high, range.whole);

    QVector<double> below(count, 0.0);
    for (int s = 0; s < m_data.series.size(); ++s) {
        // A stack has no gaps: what is not there lies flat on the series below.
        const auto runs = presentRuns(count, [&](int k) { return stacked || isPresent(s, k); });
        QAbstractSeries* first = nullptr;
        for (const QVector<int>& run : runs) {
            QVector<QPointF> points;
            for (int k : run)
                points.append({double(k), valueAt(s, k) + (stacked ? below[k] : 0.0)});
            const bool curve = kind == ChartKind::Spline && points.size() > 2;
            QXYSeries* line = kind == ChartKind::Scatter ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
            line->append(curve ? ChartScale::monotoneCurve(points, kCurveSamples) : points);
            auto clickAt = [this, s](const QPointF& point) { activateElement(s, int(std::lround(point.x()))); };

            QAbstractSeries* shown = line;
            if (area) {
                QLineSeries* lower = nullptr;
                if (stacked && s > 0) {
                    lower = new QLineSeries;
                    for (int k : run)
                        lower->append(k, below[k]);
                }
                auto* filled = new QAreaSeries(static_cast<QLineSeries*>(line), lower);
                line->setParent(filled);
                if (lower)
                    lower->setParent(filled);
                filled->setOpacity(stacked ? 1.0 : 0.6);
                filled->setPointLabelsVisible(p.showValues());
                filled->setPointLabelsFormat(p.numberPrefix() + QStringLiteral("@yPoint"));
                connect(filled, &QAreaSeries::clicked, this, clickAt);
                shown = filled;
            } else {
                line->setPointLabelsVisible(p.showValues());
                line->setPointLabelsFormat(p.numberPrefix() + QStringLiteral("@yPoint"));
                if (curve && p.showValues()) {
                    // Values are written at the values, not along the curve between them.
                    for (int i = 0; i < line->count(); ++i)
                        if (i % kCurveSamples != 0)
                            line->setPointConfiguration(i, QXYSeries::PointConfiguration::LabelVisibility, false);
                }
                connect(line, &QXYSeries::clicked, this, clickAt);
            }
            shown->setName(m_data.series[s].name);
            chart->addSeries(shown);
            shown->attachAxis(m_axes.categories);
            shown->attachAxis(m_axes.values);
            if (!first) {
                first = shown;
                continue;
            }
            // The parts of one series after a gap: its colour, and no second legend entry.
            for (QLegendMarker* marker : chart->legend()->markers(shown))
                marker->setVisible(false);
            if (auto* a = qobject_cast<QAreaSeries*>(first)) {
                static_cast<QAreaSeries*>(shown)->setColor(a->color());
                static_cast<QAreaSeries*>(shown)->setBorderColor(a->borderColor());
            } else {
                line->setColor(static_cast<QXYSeries*>(first)->color());
            }
        }
        for (int k = 0; k < count; ++k)
            below[k] += valueAt(s, k);
    }
}
