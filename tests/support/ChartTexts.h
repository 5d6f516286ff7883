#pragma once
// The texts a chart has drawn, read from its picture as the user sees them: the labels of
// its axes after they were fitted to the plot, with whatever Qt Charts made of them.
#include "platform/widgets/Chart.h"

#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>
#include <algorithm>

namespace ChartTexts {

// Lets the chart lay itself out, fit its labels and lay out again.
inline void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Every visible text item of the chart's picture, left to right, then top to bottom
// (the rows of a horizontal axis read in order; a vertical axis reads bottom to top).
inline QStringList drawn(const Chart* chart, Qt::Orientation readAlong = Qt::Horizontal)
{
    settle();
    auto* view = chart->findChild<QChartView*>();
    if (!view || !view->scene())
        return {};
    QList<QGraphicsTextItem*> items;
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && !text->toPlainText().isEmpty())
            items << text;
    std::sort(items.begin(), items.end(), [readAlong](QGraphicsTextItem* a, QGraphicsTextItem* b) {
        const QPointF pa = a->sceneBoundingRect().center();
        const QPointF pb = b->sceneBoundingRect().center();
        return readAlong == Qt::Horizontal ? pa.x() < pb.x() : pa.y() > pb.y();
    });
    QStringList texts;
    for (QGraphicsTextItem* item : items)
        texts << item->toPlainText();
    return texts;
}

// The drawn texts that are among `wanted` (or their shorter forms), in drawing order.
inline QStringList drawnAmong(const Chart* chart, const QStringList& wanted, Qt::Orientation readAlong = Qt::Horizontal)
{
    QStringList found;
    for (const QString& text : drawn(chart, readAlong))
        if (wanted.contains(text))
            found << text;
    return found;
}

// Drawn texts cut short by Qt Charts.
inline QStringList cutShort(const Chart* chart)
{
    QStringList cut;
    for (const QString& text : drawn(chart))
        if (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))
            cut << text;
    return cut;
}

// The drawn value-axis labels that start with `prefix`, as numbers in drawing order.
inline QList<double> values(const Chart* chart, const QString& prefix, Qt::Orientation readAlong)
{
    QList<double> numbers;
    for (const QString& text : drawn(chart, readAlong)) {
        if (!text.startsWith(prefix))
            continue;
        bool ok = false;
        const double v = text.mid(prefix.size()).toDouble(&ok);
        if (ok)
            numbers << v;
    }
    return numbers;
}

} // namespace ChartTexts
