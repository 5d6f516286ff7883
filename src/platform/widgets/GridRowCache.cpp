/*
 * Finds rows by block and stamps the block from a rising clock at each hit or store; the lowest
 * stamp is evicted first.
 */
#include "GridRowCache.h"

// The pointer is good only until the next store() or clear().
HeldRow* GridRowCache::find(int row) const
{
    if (row < 0)
        return nullptr;
    const auto it = m_blocks.find(blockOf(row));
    // Row 300 is in block 2, which starts at 256, so this is 44; a block may hold fewer than 128
    // rows.
    const int at = row - firstRowOf(blockOf(row));
    if (it == m_blocks.end() || at >= it->rows.size())
        return nullptr;
    it->lastUse = ++m_clock;
    return &it->rows[at];
}

void GridRowCache::store(int block, QVector<HeldRow> rows)
{
    if (!m_blocks.contains(block) && m_blocks.size() >= MaxBlocks) {
        auto oldest = m_blocks.begin();
        for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_blocks.erase(oldest);
    }
    m_blocks[block] = Block{std::move(rows), ++m_clock};
}

void GridRowCache::clear()
{
    m_blocks.clear();
}

int GridRowCache::heldRows() const
{
    int rows = 0;
    for (const Block& b : m_blocks)
        rows += int(b.rows.size());
    return rows;
}
