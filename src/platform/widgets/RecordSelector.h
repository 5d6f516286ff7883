#pragma once
#include <QHeaderView>
#include <functional>

// The record selectors of a grid: a column of buttons left of the rows, one a row, that a
// person clicks to select whole rows. A selected row's button is filled with the selection's
// colour; the current row's carries a marker. The grid decides what a press means: the
// selector only says which row was pressed (with which keys held) and which rows a drag
// passed over.
class RecordSelector : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordSelector(QWidget* parent = nullptr);

    // Where the selector learns which rows are selected and which row is current.
    void setRowState(std::function<bool(int row)> isSelected, std::function<int()> currentRow);

    QSize sizeHint() const override;

signals:
    void rowPressed(int row, Qt::KeyboardModifiers modifiers);
    void rowDragged(int row);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int rowAt(const QMouseEvent* event) const;
    std::function<bool(int)> m_isSelected;
    std::function<int()> m_currentRow;
    int m_dragRow = -1; // the row the drag stands on, -1 when no drag
};
