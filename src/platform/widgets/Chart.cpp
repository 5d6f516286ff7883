#include "Chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// ---- Style numbers ------------------------------------------------------------------

namespace {

// Style number n (1 to 18) draws kStyles[n - 1]. The home page cycles through 9 to 18 and
// the salary register through 1 to 9, so each window meets every kind it can show.
constexpr ChartKind kStyles[18] = {
    ChartKind::Line,          // 1
    ChartKind::Area,          // 2
    ChartKind::Bar,           // 3
    ChartKind::Pie,           // 4
    ChartKind::Column,        // 5  the salary register's opening style
    ChartKind::Spline,        // 6
    ChartKind::Scatter,       // 7
    ChartKind::StackedArea,   // 8
    ChartKind::StackedColumn, // 9
    ChartKind::Column,        // 10 the home page's opening style
    ChartKind::Bar,           // 11
    ChartKind::Line,          // 12
    ChartKind::Spline,        // 13
    ChartKind::Area,          // 14
    ChartKind::StackedColumn, // 15
    ChartKind::StackedArea,   // 16
    ChartKind::Pie,           // 17
    ChartKind::Scatter,       // 18
};

} // namespace

ChartKind chartKindForStyle(int style)
{
    const int folded = ((style - 1) % 18 + 18) % 18; // 1..18 -> 0..17, others wrap
    return kStyles[folded];
}

QString chartKindName(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Column: return QStringLiteral("Column");
    case ChartKind::Bar: return QStringLiteral("Bar");
    case ChartKind::Line: return QStringLiteral("Line");
    case ChartKind::Spline: return QStringLiteral("Spline");
    case ChartKind::Area: return QStringLiteral("Area");
    case ChartKind::StackedColumn: return QStringLiteral("StackedColumn");
    case ChartKind::StackedArea: return QStringLiteral("StackedArea");
    case ChartKind::Scatter: return QStringLiteral("Scatter");
    case ChartKind::Pie: return QStringLiteral("Pie");
    }
    return {};
}

// ---- Parameters and data --------------------------------------------------------------

ChartParameters ChartParameters::parse(const QString& text)
{
    ChartParameters p;
    for (const QString& piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = piece.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        p.m_pairs.append({piece.left(eq).trimmed(), piece.mid(eq + 1)});
    }
    return p;
}

bool ChartParameters::has(const QString& key) const
{
    return std::any_of(m_pairs.cbegin(), m_pairs.cend(),
                       [&](const auto& pair) { return pair.first.compare(key, Qt::CaseInsensitive) == 0; });
}

QString ChartParameters::value(const QString& key) const
{
    for (auto it = m_pairs.crbegin(); it != m_pairs.crend(); ++it)
        if (it->first.compare(key, Qt::CaseInsensitive) == 0)
            return it->second;
    return {};
}

double ChartData::number(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch())
        return 0.0;
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// ---- The widget ---------------------------------------------------------------------------

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

Chart::~Chart() = default;

void Chart::setChartFilesFolder(const QString& folder)
{
    m_folder = folder;
    m_operations << QStringLiteral("folder");
}

void Chart::setChartStyle(int style)
{
    m_style = style;
    m_operations << QStringLiteral("style %1").arg(style);
}

void Chart::setSeriesArray(const QVector<QStringList>& series, const QStringList& labels)
{
    m_handedSeries = series;
    m_handedLabels = labels;
    m_handedTable.clear();
    m_data = {};
    m_data.labels = labels;
    for (const QStringList& one : series) {
        ChartData::Series s;
        s.name = one.value(0);
        for (int k = 0; k < labels.size(); ++k)
            s.values << one.value(2 + k);
        m_data.series << s;
    }
    m_operations << QStringLiteral("series");
}

void Chart::setTableArray(const QVector<QStringList>& rows)
{
    m_handedTable = rows;
    m_handedSeries.clear();
    m_handedLabels.clear();
    m_data = {};
    ChartData::Series s;
    for (const QStringList& row : rows) {
        m_data.labels << row.value(0);
        s.values << row.value(1);
    }
    m_data.series << s;
    m_operations << QStringLiteral("table");
}

void Chart::setParameters(const QString& parameters)
{
    m_parameterText = parameters;
    m_parameters = ChartParameters::parse(parameters);
    m_operations << QStringLiteral("parameters");
}

void Chart::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    m_operations << (visible ? QStringLiteral("show") : QStringLiteral("hide"));
}

void Chart::draw()
{
    // Each draw builds a fresh chart: axes removed from a chart that stays keep their
    // labels and titles painted in the view (Qt 6.4), so a redraw with other labels showed both.
    // The view is made at the first draw: a window that never shows its chart does not pay for it.
    if (!m_view) {
        m_view = new QChartView(this);
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFocusPolicy(Qt::NoFocus);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_view, 1);
        m_chart = m_view->chart(); // the view's own first chart, let go below
    }
    QChart* drawn = m_chart;
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_view->setChart(m_chart); // the view lets the old chart go without deleting it
    delete drawn;
    m_drawnKind = chartKindForStyle(m_style);
    m_chart->setTitle(m_parameters.caption());
    buildPicture(m_chart, m_drawnKind);
    ++m_drawCount;
    m_operations << QStringLiteral("draw");
}

QString Chart::elementText(int series, int index) const
{
    if (series < 0 || series >= m_data.series.size() || index < 0 || index >= m_data.labels.size())
        return {};
    const ChartData::Series& s = m_data.series[series];
    const QString value = QString::number(ChartData::number(s.values.value(index)), 'g', 15);
    const QString who = s.name.isEmpty() ? QString() : s.name + QStringLiteral(" - ");
    return who + m_data.labels[index] + QStringLiteral(": ") + m_parameters.numberPrefix() + value;
}

void Chart::activateElement(int series, int index)
{
    const QString text = elementText(series, index);
    if (!text.isEmpty())
        emit chartEvent(text, index);
}

// ---- Building the picture -------------------------------------------------------------------

namespace {

struct Range {
    double low = 0.0;
    double high = 0.0;
    bool integral = true;
    void take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
        integral = integral && std::floor(v) == v;
    }
};

QString escapedForPrintf(QString text)
{
    return text.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QValueAxis* valueAxis(const Range& range, const ChartParameters& p)
{
    auto* axis = new QValueAxis;
    const double high = range.high > range.low ? range.high : range.low + 1.0;
    axis->setRange(range.low, high);
    axis->applyNiceNumbers();
    axis->setLabelFormat(escapedForPrintf(p.numberPrefix()) + (range.integral ? QStringLiteral("%.0f") : QStringLiteral("%.2f")));
    axis->setTitleText(p.yAxisName());
    return axis;
}

QBarCategoryAxis* categoryAxis(const QStringList& labels, const ChartParameters& p)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(labels);
    axis->setTitleText(p.xAxisName());
    return axis;
}

} // namespace

double Chart::valueAt(int series, int index) const
{
    return ChartData::number(m_data.series[series].values.value(index));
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
    const double step = 0.85 / std::max(rings, 1);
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
            if (p.showValues())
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
    const bool horizontal = kind == ChartKind::Bar;
    QBarCategoryAxis* categories = categoryAxis(m_data.labels, p);
    QValueAxis* values = valueAxis(range, p);
    chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(values);
}

// Lines, splines, points and areas over the labels; a stacked area lays each series on
// the sum of the ones before it.
void Chart::buildLines(QChart* chart, ChartKind kind)
{
    const ChartParameters& p = m_parameters;
    const int count = int(m_data.labels.size());
    const bool stacked = kind == ChartKind::StackedArea;
    const bool area = stacked || kind == ChartKind::Area;
    Range range;
    QVector<double> sum(count, 0.0);
    for (int s = 0; s < m_data.series.size(); ++s)
        for (int k = 0; k < count; ++k)
            range.take(stacked ? (sum[k] += valueAt(s, k)) : valueAt(s, k));
    QBarCategoryAxis* categories = categoryAxis(m_data.labels, p);
    QValueAxis* values = valueAxis(range, p);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    QVector<double> below(count, 0.0);
    for (int s = 0; s < m_data.series.size(); ++s) {
        QXYSeries* line = nullptr;
        if (kind == ChartKind::Spline)
            line = new QSplineSeries;
        else if (kind == ChartKind::Scatter)
            line = new QScatterSeries;
        else
            line = new QLineSeries;
        for (int k = 0; k < count; ++k)
            line->append(k, valueAt(s, k) + (stacked ? below[k] : 0.0));
        auto clickAt = [this, s](const QPointF& point) { activateElement(s, int(std::lround(point.x()))); };

        QAbstractSeries* shown = line;
        if (area) {
            QLineSeries* lower = nullptr;
            if (stacked && s > 0) {
                lower = new QLineSeries;
                for (int k = 0; k < count; ++k)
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
            for (int k = 0; k < count; ++k)
                below[k] += valueAt(s, k);
        } else {
            line->setPointLabelsVisible(p.showValues());
            line->setPointLabelsFormat(p.numberPrefix() + QStringLiteral("@yPoint"));
            connect(line, &QXYSeries::clicked, this, clickAt);
        }
        shown->setName(m_data.series[s].name);
        chart->addSeries(shown);
        shown->attachAxis(categories);
        shown->attachAxis(values);
    }
}
