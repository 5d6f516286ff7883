#pragma once
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>

// One row of a grid as read: its stored values, and the texts the grid shows for them, each
// made when first asked for (a date's text takes the locale's format: not worth making again
// at every paint).
struct HeldRow {
    QVariantList values;     // element i is column i
    QVector<QString> shown;  // null until made
};

// The rows of a grid that have been read, in blocks of neighbouring rows. When the cache is
// full the block used longest ago goes, so its memory stays the same however long the table.
class GridRowCache {
public:
    static constexpr int BlockRows = 128;
    static constexpr int MaxBlocks = 32;

    static int blockOf(int row) { return row / BlockRows; }
    static int firstRowOf(int block) { return block * BlockRows; }

    // The row, or nullptr when its block is not held.
    HeldRow* find(int row) const;
    // Holds the rows of `block`, in row order, in place of any it held.
    void store(int block, QVector<HeldRow> rows);
    void clear();
    int heldRows() const;

private:
    struct Block {
        QVector<HeldRow> rows;
        quint64 lastUse = 0;
    };
    mutable QHash<int, Block> m_blocks;
    mutable quint64 m_clock = 0;
};
