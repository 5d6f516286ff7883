#pragma once
#include <QBitArray>
#include <QList>

// The whole rows selected in a grid, one bit a row: whether a row is selected costs the same
// however many are, so painting a grid does not slow down with the rows a search selected.
class RowSelection {
public:
    // Nothing selected, room for `rows` rows.
    void reset(int rows);
    int rowCount() const { return int(m_bits.size()); }

    bool contains(int row) const { return row >= 0 && row < m_bits.size() && m_bits.testBit(row); }
    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }
    // The selected rows in ascending order.
    QList<int> rows() const;

    void clear();
    void select(int row, bool selected = true);
    void selectRange(int first, int last); // either order; rows outside the grid are passed over
    void toggle(int row) { select(row, !contains(row)); }
    // The grid lost rows [first, first + count): the rows below move up.
    void removeRows(int first, int count);

private:
    QBitArray m_bits;
    int m_count = 0;
};
