#include "RecordSelector.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

RecordSelector::RecordSelector(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    // The rows' selection is the grid's, not the item selection's: asking the latter about
    // every painted row would cost time for each of its ranges.
    setHighlightSections(false);
    setSectionsClickable(true);
    setSectionResizeMode(QHeaderView::Fixed);
}

void RecordSelector::setRowState(std::function<bool(int)> isSelected, std::function<int()> currentRow)
{
    m_isSelected = std::move(isSelected);
    m_currentRow = std::move(currentRow);
}

QSize RecordSelector::sizeHint() const
{
    // Wide enough to aim at with a mouse, whatever the rows hold; the sections hold no text, so
    // none of them is asked for its size (the header's own hint measures hundreds).
    return {fontMetrics().height() + 10, defaultSectionSize()};
}

void RecordSelector::paintSection(QPainter* painter, const QRect& rect, int row) const
{
    // The style leaves the painter in a state of its own (its clip): what follows starts afresh.
    painter->save();
    QHeaderView::paintSection(painter, rect, row);
    painter->restore();
    const bool selected = m_isSelected && m_isSelected(row);
    if (selected)
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().brush(QPalette::Highlight));
    if (m_currentRow && m_currentRow() == row) {
        // The marker of the current row: a small triangle pointing at it.
        const qreal h = std::min(rect.height(), rect.width()) * 0.4;
        const QPointF c = QRectF(rect).center();
        QPainterPath marker;
        marker.moveTo(c.x() - h / 2, c.y() - h / 2);
        marker.lineTo(c.x() + h / 2, c.y());
        marker.lineTo(c.x() - h / 2, c.y() + h / 2);
        marker.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(marker, palette().brush(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    }
}

int RecordSelector::rowAt(const QMouseEvent* event) const
{
    return logicalIndexAt(event->position().toPoint());
}

void RecordSelector::mousePressEvent(QMouseEvent* event)
{
    // The header's own handling would select through the item selection: the grid does it.
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event);
    if (row < 0)
        return;
    m_dragRow = row;
    emit rowPressed(row, event->modifiers());
}

void RecordSelector::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragRow < 0 || !(event->buttons() & Qt::LeftButton)) {
        QHeaderView::mouseMoveEvent(event); // hover
        return;
    }
    const int row = rowAt(event);
    if (row >= 0 && row != m_dragRow) {
        m_dragRow = row;
        emit rowDragged(row);
    }
}

void RecordSelector::mouseReleaseEvent(QMouseEvent*)
{
    m_dragRow = -1;
}

void RecordSelector::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Its first press has selected already; the header's own handling would resize.
    event->accept();
}
