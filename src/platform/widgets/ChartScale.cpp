#include "ChartScale.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ChartScale {

Ticks roundTicks(double low, double high, int maxIntervals, bool whole)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    Ticks ticks;
    if (!(high > low)) {
        ticks.single = true; // one line at 0, over a range of one whole step
        return ticks;
    }
    const double raw = (high - low) / std::max(maxIntervals, 1);
    int exponent = int(std::floor(std::log10(raw)));
    const double power = std::pow(10.0, exponent);
    double mantissa = 10;
    for (double nice : {1.0, 2.0, 5.0}) {
        if (nice * power >= raw * (1 - 1e-9)) {
            mantissa = nice;
            break;
        }
    }
    if (mantissa == 10) {
        mantissa = 1;
        ++exponent;
    }
    ticks.step = mantissa * std::pow(10.0, exponent);
    if (whole && ticks.step < 1) {
        ticks.step = 1;
        exponent = 0;
    }
    ticks.decimals = std::max(0, -exponent);
    // Whole steps from below the least to above the greatest value; a hair of rounding
    // error in the division must not add a step.
    ticks.low = std::floor(low / ticks.step + 1e-9) * ticks.step;
    ticks.high = std::ceil(high / ticks.step - 1e-9) * ticks.step;
    return ticks;
}

namespace {

// The tangents of the monotone cubic at each point.
QVector<double> monotoneTangents(const QVector<QPointF>& p)
{
    const int n = int(p.size());
    QVector<double> secant(n - 1);
    for (int k = 0; k + 1 < n; ++k)
        secant[k] = (p[k + 1].y() - p[k].y()) / (p[k + 1].x() - p[k].x());
    QVector<double> tangent(n);
    tangent[0] = secant[0];
    tangent[n - 1] = secant[n - 2];
    for (int k = 1; k + 1 < n; ++k)
        tangent[k] = secant[k - 1] * secant[k] <= 0 ? 0.0 : (secant[k - 1] + secant[k]) / 2;
    for (int k = 0; k + 1 < n; ++k) {
        if (secant[k] == 0) {
            tangent[k] = tangent[k + 1] = 0; // flat between equal values
            continue;
        }
        const double a = tangent[k] / secant[k];
        const double b = tangent[k + 1] / secant[k];
        const double length = std::hypot(a, b);
        if (length > 3) {
            tangent[k] = 3 * a / length * secant[k];
            tangent[k + 1] = 3 * b / length * secant[k];
        }
    }
    return tangent;
}

} // namespace

QVector<QPointF> monotoneCurve(const QVector<QPointF>& points, int samples)
{
    if (points.size() < 3 || samples < 2)
        return points; // a single span is its straight line
    const QVector<double> tangent = monotoneTangents(points);
    QVector<QPointF> curve;
    curve.reserve((points.size() - 1) * samples + 1);
    for (int k = 0; k + 1 < points.size(); ++k) {
        const QPointF a = points[k];
        const QPointF b = points[k + 1];
        const double h = b.x() - a.x();
        for (int i = 0; i < samples; ++i) {
            const double t = double(i) / samples;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * a.y() + (t3 - 2 * t2 + t) * h * tangent[k] + (-2 * t3 + 3 * t2) * b.y()
                + (t3 - t2) * h * tangent[k + 1];
            // Rounding must not carry the curve past the values it joins.
            curve.append({a.x() + t * h, std::clamp(y, std::min(a.y(), b.y()), std::max(a.y(), b.y()))});
        }
    }
    curve.append(points.last());
    return curve;
}

QString shortLabel(const QString& label)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    return year.match(label).hasMatch() ? QLatin1Char('\'') + label.right(2) : label;
}

} // namespace ChartScale
