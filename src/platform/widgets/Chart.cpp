#include "Chart.h"

#include "ChartScale.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QLabel>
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

namespace {

const QRegularExpression& plainNumber()
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return plain;
}

} // namespace

double ChartData::number(const QString& text)
{
    if (!plainNumber().match(text).hasMatch())
        return 0.0;
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

bool ChartData::isMissing(const QString& text)
{
    return !text.trimmed().isEmpty() && !plainNumber().match(text).hasMatch();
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
    // The plot takes what the frame would waste: a chart of twelve years needs the room.
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_view->setChart(m_chart); // the view lets the old chart go without deleting it
    delete drawn;
    m_drawnKind = chartKindForStyle(m_style);
    m_chart->setTitle(m_parameters.caption());
    m_axes = {};
    buildPicture(m_chart, m_drawnKind);
    m_fittedPlot = QRectF();
    connect(m_chart, &QChart::plotAreaChanged, this, &Chart::fitAxes);
    showNote();
    ++m_drawCount;
    m_operations << QStringLiteral("draw");
}

bool Chart::isPresent(int series, int index) const
{
    return !ChartData::isMissing(m_data.series[series].values.value(index));
}

QString Chart::elementText(int series, int index) const
{
    if (series < 0 || series >= m_data.series.size() || index < 0 || index >= m_data.labels.size())
        return {};
    const ChartData::Series& s = m_data.series[series];
    const QString value = isPresent(series, index)
        ? m_parameters.numberPrefix() + QString::number(ChartData::number(s.values.value(index)), 'g', 15)
        : s.values.value(index).trimmed();
    const QString who = s.name.isEmpty() ? QString() : s.name + QStringLiteral(" - ");
    return who + m_data.labels[index] + QStringLiteral(": ") + value;
}

void Chart::activateElement(int series, int index)
{
    const QString text = elementText(series, index);
    if (!text.isEmpty())
        emit chartEvent(text, index);
}

// ---- What is not drawn ------------------------------------------------------------------------

QString Chart::note() const
{
    // One line for each reason, naming the elements it leaves out in the order handed over.
    QStringList reasons;
    QVector<QStringList> elements;
    for (int s = 0; s < m_data.series.size(); ++s) {
        for (int k = 0; k < m_data.labels.size(); ++k) {
            if (isPresent(s, k))
                continue;
            const QString reason = m_data.series[s].values.value(k).trimmed();
            qsizetype at = reasons.indexOf(reason);
            if (at < 0) {
                reasons << reason;
                elements.append(QStringList());
                at = reasons.size() - 1;
            }
            const QString& name = m_data.series[s].name;
            elements[at] << (name.isEmpty() ? m_data.labels[k] : name + QLatin1Char(' ') + m_data.labels[k]);
        }
    }
    QStringList lines;
    for (qsizetype i = 0; i < reasons.size(); ++i)
        lines << elements[i].join(QStringLiteral(", ")) + QStringLiteral(" not drawn: ") + reasons[i];
    return lines.join(QLatin1Char('\n'));
}

void Chart::showNote()
{
    const QString text = note();
    if (text.isEmpty() && !m_note)
        return;
    if (!m_note) {
        m_note = new QLabel(this);
        m_note->setTextFormat(Qt::PlainText);
        m_note->setWordWrap(true);
        m_note->setContentsMargins(6, 2, 6, 2);
        layout()->addWidget(m_note);
    }
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

// ---- Fitting the labels to the plot ------------------------------------------------------------

namespace {

// The least size the labels are made smaller to before they take a shorter form.
constexpr double kSmallestLabelPoints = 7;

QString ellipsisFree(QString text)
{
    text.remove(QChar(0x2026));
    text.remove(QStringLiteral("..."));
    return text;
}

} // namespace

// Qt Charts cuts a label that it finds too long for its room short with an ellipsis; how much
// room it grants depends on more than the plot's size, so the picture itself is asked.
bool Chart::anyCutShort(const QStringList& labels) const
{
    if (!m_view || !m_view->scene())
        return false;
    for (QGraphicsItem* item : m_view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible())
            continue;
        const QString shown = text->toPlainText();
        const QString kept = ellipsisFree(shown);
        if (kept.size() == shown.size())
            continue;
        for (const QString& label : labels)
            if (label.startsWith(kept) && label != shown)
                return true;
    }
    return false;
}

void Chart::relayOut()
{
    // The axes take their new labels, and Qt Charts cuts them, as the layout runs.
    if (QGraphicsLayout* layout = m_chart->layout())
        layout->activate();
}

void Chart::fitAxes()
{
    if (!m_chart || m_fitting)
        return;
    const QRectF plot = m_chart->plotArea();
    if (plot.width() < 1 || plot.height() < 1 || plot == m_fittedPlot)
        return;
    m_fitting = true;
    if (m_axes.values)
        fitValueAxis();
    if (m_axes.categories)
        fitCategoryAxis();
    m_fittedPlot = m_chart->plotArea();
    m_fitting = false;
}

// As many round steps as there is room for (at most five): labels of a value axis that runs
// up the side stand two lines apart; those of one that runs across are never cut short.
void Chart::fitValueAxis()
{
    QValueAxis* axis = m_axes.values;
    const QString prefix = m_parameters.numberPrefix();
    const bool across = m_axes.valueDirection == Qt::Horizontal;
    const double lineHeight = QFontMetricsF(axis->labelsFont()).height();
    for (int intervals = 5; intervals >= 1; --intervals) {
        const ChartScale::Ticks ticks = ChartScale::roundTicks(m_axes.low, m_axes.high, intervals, m_axes.whole);
        applyTicks(axis, ticks, prefix);
        if (ticks.single)
            return;
        if (!across) {
            if (m_chart->plotArea().height() * ticks.step / (ticks.high - ticks.low) >= 2 * lineHeight)
                return;
            continue;
        }
        relayOut();
        QStringList labels;
        for (int i = 0; i <= ticks.intervals(); ++i)
            labels << prefix + QString::number(ticks.low + i * ticks.step, 'f', ticks.decimals);
        if (!anyCutShort(labels))
            return;
    }
}

// The labels in full at the axis's own size; else in full a little smaller; else in their
// shorter form, as large as fits; else, side by side only, in full and turned upright, which
// takes a line's height of room in place of a label's width. A chart smaller than even that
// allows keeps the last form tried, the nearest it can come to fitting.
void Chart::fitCategoryAxis()
{
    QBarCategoryAxis* axis = m_axes.categories;
    const QStringList& full = m_data.labels;
    if (full.isEmpty())
        return;
    QStringList shorter;
    for (const QString& label : full)
        shorter << ChartScale::shortLabel(label);
    auto shows = [&](const QStringList& texts, double points, int angle) {
        QFont font = m_axes.categoryFont;
        font.setPointSizeF(points);
        if (axis->categories() != texts)
            axis->setCategories(texts);
        if (axis->labelsFont() != font)
            axis->setLabelsFont(font);
        if (axis->labelsAngle() != angle)
            axis->setLabelsAngle(angle);
        relayOut();
        return !anyCutShort(texts);
    };
    struct Form {
        const QStringList* texts;
        int angle;
    };
    const bool sideBySide = m_axes.valueDirection == Qt::Vertical;
    QVector<Form> forms{{&full, 0}};
    if (shorter != full)
        forms.append({&shorter, 0});
    if (sideBySide)
        forms.append({&full, -90});
    const double base = m_axes.categoryFont.pointSizeF();
    for (const Form& form : forms)
        for (double points = base; points >= kSmallestLabelPoints; points -= 0.5)
            if (shows(*form.texts, points, form.angle))
                return;
}
