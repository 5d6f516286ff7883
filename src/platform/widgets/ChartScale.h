#pragma once
// The arithmetic of a readable chart, apart from any widget: the round numbers of a value
// axis, a curve through the values that never leaves them, and shorter category labels.
#include <QPointF>
#include <QString>
#include <QVector>

namespace ChartScale {

// The ticks of a value axis: low, low + step, ..., high, every one a round number (1, 2 or 5
// times a power of ten) printed with `decimals` decimals, so that no two read alike. A range
// with nothing in it (every value 0) has the one tick 0: `single`.
struct Ticks {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0;
    bool single = false;
    int intervals() const { return single ? 0 : int((high - low) / step + 0.5); }
};

// At most `maxIntervals` steps over [low, high], which is widened to whole steps and always
// takes in 0. Whole values get whole steps.
Ticks roundTicks(double low, double high, int maxIntervals, bool whole);

// A smooth curve through the points (in ascending x), `samples` points to each span: a
// monotone cubic (Fritsch-Carlson), so that between two neighbours it stays within their
// values. It rises and falls only where the values do and is flat where they are equal.
QVector<QPointF> monotoneCurve(const QVector<QPointF>& points, int samples);

// The shorter form of a category label that does not fit: a year "2026" reads "'26"; other
// labels have none (the same text comes back).
QString shortLabel(const QString& label);

} // namespace ChartScale
