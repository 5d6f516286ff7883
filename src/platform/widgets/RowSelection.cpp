/*
 * Keeps a bit per row and a running count of the set bits. The two must change together, since
 * isEmpty(), clear() and rows() rely on the count.
 */
#include "RowSelection.h"

#include <algorithm>

void RowSelection::reset(int rows)
{
    m_bits = QBitArray(std::max(rows, 0));
    m_count = 0;
}

QList<int> RowSelection::rows() const
{
    QList<int> out;
    out.reserve(m_count);
    // Stops after the last selected row instead of scanning the rest of the grid.
    for (int r = 0; r < m_bits.size() && out.size() < m_count; ++r)
        if (m_bits.testBit(r))
            out.append(r);
    return out;
}

void RowSelection::clear()
{
    if (m_count == 0)
        return;
    m_bits.fill(false);
    m_count = 0;
}

void RowSelection::select(int row, bool selected)
{
    // A row already in the wanted state is left alone, so the count moves only when a bit does.
    if (row < 0 || row >= m_bits.size() || m_bits.testBit(row) == selected)
        return;
    m_bits.setBit(row, selected);
    m_count += selected ? 1 : -1;
}

void RowSelection::selectRange(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, int(m_bits.size()) - 1);
    for (int r = first; r <= last; ++r)
        select(r);
}

void RowSelection::removeRows(int first, int count)
{
    first = std::max(first, 0);
    // Clipped to the rows that exist. Of 10 rows, removeRows(3, 2) leaves 8, and a selected row 7
    // becomes row 5.
    count = std::min(count, int(m_bits.size()) - first);
    if (count <= 0)
        return;
    QBitArray moved(m_bits.size() - count);
    int kept = 0;
    for (int r = 0; r < first; ++r)
        if (m_bits.testBit(r)) {
            moved.setBit(r);
            ++kept;
        }
    for (int r = first + count; r < m_bits.size(); ++r)
        if (m_bits.testBit(r)) {
            moved.setBit(r - count);
            ++kept;
        }
    m_bits = std::move(moved);
    m_count = kept;
}
