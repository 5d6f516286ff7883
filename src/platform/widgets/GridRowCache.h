#pragma once
#include <QHash>
#include <QVariantList>
#include <QVector>

// The rows of a grid that have been read, in blocks of neighbouring rows. When the cache is
// full the block used longest ago goes, so its memory stays the same however long the table.
class GridRowCache {
public:
    static constexpr int BlockRows = 128;
    static constexpr int MaxBlocks = 32;

    static int blockOf(int row) { return row / BlockRows; }
    static int firstRowOf(int block) { return block * BlockRows; }

    // The row's values (element i is column i), or nullptr when its block is not held.
    const QVariantList* find(int row) const;
    QVariantList* find(int row);
    // Holds the rows of `block`, in row order, in place of any it held.
    void store(int block, QVector<QVariantList> rows);
    void clear();
    int heldRows() const;

private:
    struct Block {
        QVector<QVariantList> rows;
        quint64 lastUse = 0;
    };
    Block* blockFor(int row) const;
    mutable QHash<int, Block> m_blocks;
    mutable quint64 m_clock = 0;
};
