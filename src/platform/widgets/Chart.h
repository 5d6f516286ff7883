#pragma once
// The chart control of the figures windows, drawn with Qt Charts.
//
// A window hands a chart over in this order:
//   setChartFilesFolder(folder)          once, at load
//   setChartStyle(number)                the style number picks one of our chart kinds
//   setSeriesArray(series, labels)       or setTableArray(rows): the data with its labels
//   setParameters("k=v;k=v")             caption, xAxisName, yAxisName, numberPrefix, ShowValues
//   draw()                               builds the picture from what was handed over
//   show()
// Everything handed over is kept as it came (texts, not numbers) and every operation is
// logged, so that a test can read what a window gave the chart and in which order.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QBarCategoryAxis;
namespace ChartScale {
struct Ticks;
}
class QChart;
class QChartView;
class QLabel;
class QValueAxis;

// The kinds of chart that the style numbers choose among.
enum class ChartKind { Column, Bar, Line, Spline, Area, StackedColumn, StackedArea, Scatter, Pie };

// Style numbers 1 to 18 each name one kind (see the table in Chart.cpp); any other number
// is folded into 1 to 18, so every number draws something.
ChartKind chartKindForStyle(int style);
QString chartKindName(ChartKind kind);

// The parameter string: "key=value" pairs separated by ';'. Keys are compared ignoring
// letter case; values are kept exactly, blanks included. A later pair wins over an earlier one.
class ChartParameters {
public:
    static ChartParameters parse(const QString& text);

    bool has(const QString& key) const;
    QString value(const QString& key) const; // "" when absent

    QString caption() const { return value(QStringLiteral("caption")); }
    QString xAxisName() const { return value(QStringLiteral("xAxisName")); }
    QString yAxisName() const { return value(QStringLiteral("yAxisName")); }
    QString numberPrefix() const { return value(QStringLiteral("numberPrefix")); }
    // Values are written on the bars, points and slices only with ShowValues=1.
    bool showValues() const { return value(QStringLiteral("ShowValues")).trimmed() == QLatin1String("1"); }

private:
    QVector<QPair<QString, QString>> m_pairs;
};

// The data in one shape, whichever form it was handed over in.
struct ChartData {
    struct Series {
        QString name;       // "" for the one unnamed series of a table
        QStringList values; // one text per label, as handed over
    };
    QStringList labels;
    QVector<Series> series;

    // A value text as a number: a plain decimal number ("1500", "1500.", "-20.5"); anything else is 0.
    static double number(const QString& text);
    // A value that is not there: a text that is neither blank nor a number, such as the reason
    // a window gives for a figure it could not compute. It is not drawn, and the chart says why.
    static bool isMissing(const QString& text);
};

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // Kept for the windows that hand it over; Qt Charts draws without chart files.
    void setChartFilesFolder(const QString& folder);
    QString chartFilesFolder() const { return m_folder; }

    void setChartStyle(int style);
    int chartStyle() const { return m_style; }

    // Several named series: series[i][0] is the name, series[i][1] is not read, and
    // series[i][2 + k] is the value of labels[k]. A value not handed over counts as "".
    void setSeriesArray(const QVector<QStringList>& series, const QStringList& labels);
    // One unnamed series as rows of (label, value): rows[k][0] the label, rows[k][1] the value.
    void setTableArray(const QVector<QStringList>& rows);

    void setParameters(const QString& parameters);
    QString parameters() const { return m_parameterText; }
    const ChartParameters& parsedParameters() const { return m_parameters; }

    // Builds the picture from the style, the data and the parameters held now.
    void draw();

    // ---- What was handed over, for tests and for the event text ----
    const ChartData& data() const { return m_data; }
    const QVector<QStringList>& handedSeries() const { return m_handedSeries; }
    const QStringList& handedLabels() const { return m_handedLabels; }
    const QVector<QStringList>& handedTable() const { return m_handedTable; }
    // One entry per operation, in order: "folder", "style 10", "series", "table",
    // "parameters", "draw", "show", "hide".
    const QStringList& operations() const { return m_operations; }
    void clearOperations() { m_operations.clear(); }
    int drawCount() const { return m_drawCount; }
    // The kind of the last draw, and the picture itself (nullptr before the first draw).
    ChartKind drawnKind() const { return m_drawnKind; }
    QChart* chart() const { return m_drawCount > 0 ? m_chart : nullptr; }

    // What a click on a bar, point or slice does: raises chartEvent for that element.
    void activateElement(int series, int index);
    // The event text of an element: "<series> - <label>: <prefix><value>" (no series part
    // for an unnamed series); a value that is not there gives its reason in place of a number.
    QString elementText(int series, int index) const;
    // What the chart says under the picture about the values it leaves out, one line for
    // each reason ("" when every value is drawn).
    QString note() const;

    void setVisible(bool visible) override;

signals:
    // A text describing the element clicked, and the element's index among the labels.
    void chartEvent(const QString& text, int index);

private:
    // The axes as built, and what fitting them to the plot's size needs.
    struct Axes {
        QValueAxis* values = nullptr;
        QBarCategoryAxis* categories = nullptr;
        Qt::Orientation valueDirection = Qt::Vertical;
        double low = 0, high = 0;
        bool whole = true;
        QFont categoryFont; // the labels' own font, before any fitting
    };
    // Building the picture (ChartPicture.cpp).
    void buildPicture(QChart* chart, ChartKind kind);
    void buildPie(QChart* chart);
    void buildBars(QChart* chart, ChartKind kind);
    void buildLines(QChart* chart, ChartKind kind);
    void addAxes(QChart* chart, Qt::Orientation valueDirection, double low, double high, bool whole);
    double valueAt(int series, int index) const;
    bool isPresent(int series, int index) const;
    // Fitting the axes' labels to the plot once it is laid out: round ticks as far apart as
    // their labels need, category labels in full (smaller, shorter or turned when they must).
    void fitAxes();
    void fitValueAxis();
    void fitCategoryAxis();
    bool anyCutShort(const QStringList& labels) const;
    void relayOut();
    void showNote();
    static void applyTicks(QValueAxis* axis, const ChartScale::Ticks& ticks, const QString& prefix);

    QChartView* m_view = nullptr;
    QLabel* m_note = nullptr;
    Axes m_axes;
    QRectF m_fittedPlot; // the plot the labels were last fitted to
    bool m_fitting = false;
    QChart* m_chart = nullptr;
    QString m_folder;
    int m_style = 1;
    ChartData m_data;
    QVector<QStringList> m_handedSeries;
    QStringList m_handedLabels;
    QVector<QStringList> m_handedTable;
    QString m_parameterText;
    ChartParameters m_parameters;
    QStringList m_operations;
    int m_drawCount = 0;
    ChartKind m_drawnKind = ChartKind::Column;
};
