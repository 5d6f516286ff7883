/*
 * Serves one user's rows of one SQLite table to a grid view, keeping a sorted list of rowids in
 * memory and fetching the values when they are asked for. Opening fills the column names, their
 * kinds and the rowids; a row number is an index into that rowid list, and reads, edits and
 * deletes go through it to the table. Reads of many rows are cut into runs, each answered by one
 * statement, and the answers are matched back to row numbers by walking both in rowid order.
 * Cached values are filed under row numbers, so the cache is emptied whenever the rowid list
 * changes.
 */
#include "DataGridModel.h"

#include "Dialogs.h"
#include "platform/services/Database.h"

#include <algorithm>

namespace {

// Rows read by one statement: below SQLite's limit of bound values, large enough that a walk
// over a long register runs few statements.
constexpr int kSliceRows = 500;
// A slice whose rowids lie this close together is read in one sweep over the table's rowid
// range (other users' rows in between are passed over); a sparser one row by row.
constexpr int kSweepSpread = 4;
// Deleting more runs of neighbouring rows than this rebuilds the grid's rows at once: a view
// told of every run apart would shift its rows once for each.
constexpr int kRunsRemovedOneByOne = 16;

// Table and column names cannot be bound as values, so they are put into the SQL as quoted
// identifiers. A quote inside the name is doubled: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Gives the inside of an IN list: 3 gives "?,?,?". The caller must bind exactly as many values.
QString placeholders(int count)
{
    QString list;
    list.reserve(count * 2);
    for (int i = 0; i < count; ++i)
        list += i ? QStringLiteral(",?") : QStringLiteral("?");
    return list;
}

void refuse(const QString& why)
{
    MsgBox(why + QStringLiteral("\nThe cell keeps its earlier value."), Msg::Exclamation, {});
}

} // namespace

// The database is held by reference, so it must outlive the model.
DataGridModel::DataGridModel(Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

QString DataGridModel::quotedTable() const
{
    return quoted(m_table);
}

// The table name and uid stay as they were; only columns, rows and cached values go.
void DataGridModel::clear()
{
    beginResetModel();
    m_columns.clear();
    m_kinds.clear();
    m_rowIds.clear();
    m_cache.clear();
    endResetModel();
}

// The whole load runs inside one model reset, so a view never sees new columns with old rows. Both
// outcomes pass through endResetModel, which must pair with the begin.
bool DataGridModel::open(const QString& table, qint64 uid, const QStringList& dateColumns, const RowCondition& narrower)
{
    beginResetModel();
    m_table = table;
    m_uid = uid;
    m_columns.clear();
    m_kinds.clear();
    m_rowIds.clear();
    m_cache.clear();
    m_lastError.clear();
    const bool ok = readColumns(dateColumns) && readRowIds(narrower);
    if (!ok) {
        m_lastError = m_db.lastError().isEmpty() ? QStringLiteral("no such table: ") + table : m_db.lastError();
        m_columns.clear();
        m_kinds.clear();
        m_rowIds.clear();
    }
    endResetModel();
    return ok;
}

// Fills m_columns and m_kinds in step, so one index serves both. In a table_info row, field 1 is
// the column's name and field 2 its declared type. A name listed in dateColumns wins over the
// declared type.
bool DataGridModel::readColumns(const QStringList& dateColumns)
{
    Recordset info;
    if (m_db.query(QStringLiteral("PRAGMA table_info(") + quotedTable() + QLatin1Char(')'), {}, info) != DbStatus::Ok)
        return false;
    for (const QVariantList& column : info.rows()) {
        const QString name = column.value(1).toString();
        m_columns << name;
        m_kinds << (dateColumns.contains(name, Qt::CaseInsensitive) ? ColumnKind::Date
                                                                    : TypedCell::kindOfDeclaredType(column.value(2).toString()));
    }
    return !m_columns.isEmpty();
}

bool DataGridModel::readRowIds(const RowCondition& narrower)
{
    QString where = QStringLiteral(" WHERE Uid = ?");
    QVariantList values{m_uid};
    // The parentheses keep an OR in the caller's condition from reaching past the Uid test:
    // without them "Uid = ? AND a OR b" would let in other users' rows. The values follow the uid,
    // in the order of the question marks.
    if (!narrower.where.isEmpty()) {
        where += QStringLiteral(" AND (") + narrower.where + QLatin1Char(')');
        values += narrower.values;
    }
    // Read in the order of the index the rows are found by, and put in insertion order here:
    // asking SQLite to sort costs more than the reading itself.
    const bool ok = m_db.collectIntegers(QStringLiteral("SELECT collected(rowid) FROM ") + quotedTable() + where, values, m_rowIds)
                    == DbStatus::Ok;
    // The ascending order is what rowOf's binary search, dense's subtraction and rowFrom's forward
    // walk rely on. Rowids that already arrive sorted cost only the check.
    if (!std::is_sorted(m_rowIds.begin(), m_rowIds.end()))
        std::sort(m_rowIds.begin(), m_rowIds.end());
    return ok;
}

// Names match without regard to case, as SQLite's own do. The -1 for an unknown name can be passed
// on to value(), which answers it with a null value.
int DataGridModel::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ColumnKind DataGridModel::kind(int column) const
{
    return column >= 0 && column < m_kinds.size() ? m_kinds[column] : ColumnKind::Text;
}

// Compares the width of the rowid range with the number of grid rows in it. For 500 rows the range
// may span up to 2000 rowids; at 2001 the rows are read by an IN list instead. Both row numbers
// must be valid, with first not above last.
bool DataGridModel::dense(int first, int last) const
{
    return m_rowIds[last] - m_rowIds[first] + 1 <= qint64(kSweepSpread) * (last - first + 1);
}

bool DataGridModel::forEachRun(int first, int last,
                               const std::function<bool(int start, int end, const QString& rowids, const QVariantList& values)>& read) const
{
    // With 1200 rows of consecutive rowids, the run grows from row 499 to 999 to 1199 and one
    // statement reads them all. With widely scattered rowids, three statements read 500, 500 and
    // 200 rows. An empty range, with last below first, reads nothing and succeeds.
    for (int start = first; start <= last;) {
        int end = std::min(last, start + kSliceRows - 1);
        const bool sweep = dense(start, end);
        // A sweep binds no rowids: it goes on in one statement while the rows stay close.
        while (sweep && end < last && dense(start, std::min(last, end + kSliceRows)))
            end = std::min(last, end + kSliceRows);
        QVariantList values;
        QString rowids;
        if (sweep) {
            rowids = QStringLiteral("rowid BETWEEN ? AND ?");
            values << m_rowIds[start] << m_rowIds[end];
        } else {
            rowids = QStringLiteral("rowid IN (") + placeholders(end - start + 1) + QLatin1Char(')');
            for (int r = start; r <= end; ++r)
                values << m_rowIds[r];
        }
        if (!read(start, end, rowids, values))
            return false;
        start = end + 1;
    }
    return true;
}

// The select list must begin with rowid, because field 0 is what ties a row read to its row
// number. ORDER BY rowid is needed too: rowFrom cannot go back to an earlier row.
bool DataGridModel::readRows(int first, int last, const QString& selected,
                             const std::function<void(int row, const DbRow&)>& visit) const
{
    return forEachRun(first, last, [&](int start, int end, const QString& rowids, const QVariantList& values) {
        // "+Uid" keeps SQLite off the Uid index: the rows are found by their rowids.
        const QString sql = QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM ") + quotedTable()
                            + QStringLiteral(" WHERE +Uid = ? AND ") + rowids + QStringLiteral(" ORDER BY rowid");
        // The rows come in rowid order, as the grid's: each is looked for from the last one on
        // (rows gone from the table are passed over, rows the grid does not show are not visited).
        RowWalk walk{m_rowIds.cbegin() + start, m_rowIds.cbegin() + end + 1};
        const DbStatus status = m_db.forEachRow(sql, QVariantList{m_uid} + values, [&](const DbRow& row) {
            const int r = rowFrom(walk, row.integer(0));
            if (r >= 0)
                visit(r, row);
            return true;
        });
        if (status != DbStatus::Ok)
            m_lastError = m_db.lastError();
        return status == DbStatus::Ok;
    });
}

// The walk stops at the first rowid not below the one sought and does not step past it. Over grid
// rowids 3, 7, 9, looking for 8 stops at 9 and gives -1, and a following 9 is still found as row
// 2.
int DataGridModel::rowFrom(RowWalk& walk, qint64 id) const
{
    while (walk.next != walk.end && *walk.next < id)
        ++walk.next;
    return walk.next != walk.end && *walk.next == id ? int(walk.next - m_rowIds.cbegin()) : -1;
}

// Answers from the cache or else reads the row's whole block and stores it, so neighbouring rows
// asked for next need no statement. Null means a row number outside the grid or a failed read; a
// failed block is not stored, so the next call tries again.
HeldRow* DataGridModel::heldRow(int row) const
{
    if (row < 0 || row >= m_rowIds.size())
        return nullptr;
    if (HeldRow* held = m_cache.find(row))
        return held;
    const int block = GridRowCache::blockOf(row);
    const int first = GridRowCache::firstRowOf(block);
    // The last block of the grid may be shorter than the others, so its end is capped at the last
    // row.
    const int last = std::min(int(m_rowIds.size()), first + GridRowCache::BlockRows) - 1;
    const int columns = int(m_columns.size());
    // A row gone from the table since the grid opened stays in the grid, empty.
    QVector<HeldRow> rows(last - first + 1, HeldRow{QVariantList(columns), QVector<QString>(columns)});
    const bool ok = readRows(first, last, QStringLiteral("rowid, *"), [&](int r, const DbRow& values) {
        QVariantList& target = rows[r - first].values;
        // Field 0 is the rowid placed before the table's columns, so column c is found at c + 1.
        for (int c = 0; c < columns; ++c)
            target[c] = values.value(c + 1);
    });
    if (!ok)
        return nullptr;
    m_cache.store(block, std::move(rows));
    return m_cache.find(row);
}

QVariant DataGridModel::value(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const HeldRow* held = heldRow(row);
    return held ? held->values.value(column) : QVariant();
}

QString DataGridModel::text(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    HeldRow* held = heldRow(row);
    if (!held)
        return {};
    QString& shown = held->shown[column];
    // A null string marks a text not yet made from its value. It is made on first display and kept
    // with the row; setData puts the null back after an edit.
    if (shown.isNull())
        shown = TypedCell::shown(kind(column), held->values.value(column));
    return shown;
}

qint64 DataGridModel::rowId(int row) const
{
    return row >= 0 && row < m_rowIds.size() ? m_rowIds[row] : 0;
}

// Binary search over the ascending rowids. The check for equality is needed because lower_bound
// also stops at the next larger rowid.
int DataGridModel::rowOf(qint64 id) const
{
    const auto at = std::lower_bound(m_rowIds.begin(), m_rowIds.end(), id);
    return at != m_rowIds.end() && *at == id ? int(at - m_rowIds.begin()) : -1;
}

bool DataGridModel::rowsWhere(const QStringList& columns, const std::function<bool(const GridRowValues& values)>& accept,
                              QList<int>& rows) const
{
    rows.clear();
    if (m_rowIds.isEmpty())
        return true;
    QStringList judged;
    for (const QString& name : columns) {
        const int c = columnIndex(name);
        // An unknown name still takes its place as NULL, so the positions that accept reads by
        // stay in line with the columns asked for.
        judged << (c >= 0 ? quoted(m_columns[c]) : QStringLiteral("NULL"));
    }
    // The rows are judged inside SQLite's walk over the table: only the rowids of those
    // accepted come out of it.
    const std::function<bool(const DbRow&)> judge = [&](const DbRow& values) { return accept(GridRowValues(values)); };
    QVector<qint64> ids;
    const bool ok = forEachRun(0, int(m_rowIds.size()) - 1, [&](int start, int end, const QString& rowids, const QVariantList& values) {
        ids.clear();
        const QString sql = QStringLiteral("SELECT collected(rowid) FROM ") + quotedTable() + QStringLiteral(" WHERE +Uid = ? AND ")
                            + rowids + QStringLiteral(" AND accepted(") + judged.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (m_db.collectIntegers(sql, QVariantList{m_uid} + values, ids, judge) != DbStatus::Ok) {
            m_lastError = m_db.lastError();
            return false;
        }
        // The rowids are put in ascending order before the walk, which only moves forward. A sweep
        // can also bring up rows of the user that the grid does not show, such as those left out
        // by the narrower condition; rowFrom gives -1 for them and they are dropped.
        if (!std::is_sorted(ids.begin(), ids.end()))
            std::sort(ids.begin(), ids.end());
        RowWalk walk{m_rowIds.cbegin() + start, m_rowIds.cbegin() + end + 1};
        for (const qint64 id : ids)
            if (const int r = rowFrom(walk, id); r >= 0)
                rows << r;
        return true;
    });
    // Runs read before the failure may already have added rows, so a partial result is thrown
    // away.
    if (!ok)
        rows.clear();
    return ok;
}

QVariant GridRowValues::value(int i) const
{
    return m_row.value(i);
}

bool GridRowValues::isText(int i) const
{
    return m_row.isText(i);
}

QByteArrayView GridRowValues::utf8(int i) const
{
    return m_row.utf8(i);
}

// A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rowIds.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The editor starts from the same text the cell shows, and setData parses that text back into
    // a stored value.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section]) : QVariant();
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The owner column binds the row to its user: never edited in the grid.
    if (m_columns.value(index.column()).compare(QLatin1String("Uid"), Qt::CaseInsensitive) != 0)
        f |= Qt::ItemIsEditable;
    return f;
}

// The order matters: the text is parsed first, then compared with the stored value, so handlers of
// BeforeColUpdate are asked only about a valid, real change. The table is written before the
// cache, so a refused write leaves the shown value alone.
bool DataGridModel::setData(const QModelIndex& index, const QVariant& typedValue, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int col = index.column();
    QVariant stored;
    QString why;
    if (!TypedCell::parse(kind(col), typedValue.toString(), &stored, &why)) {
        refuse(why);
        return false;
    }
    const QVariant old = value(row, col);
    if (TypedCell::same(old, stored))
        return true; // nothing was changed: no question, no write

    bool cancel = false;
    emit BeforeColUpdate(col, old, &cancel);
    if (cancel)
        return false;

    const QString sql = QStringLiteral("UPDATE ") + quotedTable() + QStringLiteral(" SET ") + quoted(m_columns[col])
                        + QStringLiteral(" = ? WHERE rowid = ? AND Uid = ?");
    if (m_db.execute(sql, {stored, rowId(row), m_uid}) != DbStatus::Ok) {
        m_lastError = m_db.lastError();
        refuse(QStringLiteral("The table did not take the new value of %1.").arg(m_columns[col]));
        return false;
    }
    // A rowid names at most one row, so the count is 1 or 0. It is 0 when the row was deleted
    // meanwhile or now carries another Uid; SQLite does not count that as an error.
    if (m_db.changes() != 1) {
        m_lastError = QStringLiteral("row not found");
        refuse(QStringLiteral("This row is no longer in the table."));
        return false;
    }
    // The row's block may not be in the cache, and then nothing needs correcting: the next read
    // takes the new value from the table.
    if (HeldRow* held = m_cache.find(row)) {
        held->values[col] = stored;
        held->shown[col] = QString();
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool DataGridModel::deleteRows(QList<int> rows)
{
    // The list is brought into the form the later steps need, ascending and without repeats: 5, 2,
    // 5, -1 becomes 2, 5. When nothing is left, no handler is asked.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= m_rowIds.size(); }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return false;

    bool cancel = false;
    emit BeforeDelete(&cancel);
    if (cancel)
        return false;
    // The table goes first, so a failed delete leaves the grid's rows and the view as they were.
    if (!deleteFromTable(rows)) {
        MsgBox(QStringLiteral("The table did not let the rows be deleted; they are kept."), Msg::Exclamation, {});
        return false;
    }
    removeFromGrid(rows);
    return true;
}

bool DataGridModel::deleteFromTable(const QList<int>& rows)
{
    DbTransaction tx(m_db);
    bool ok = tx.active();
    // One statement per 500 rows, all in one transaction: 1200 rows take batches of 500, 500 and
    // 200. The first failure ends the loop and skips the commit. Rows already gone from the table
    // are no failure; they leave the grid with the rest.
    for (int start = 0; ok && start < rows.size(); start += kSliceRows) {
        const int count = std::min(kSliceRows, int(rows.size()) - start);
        QVariantList values{m_uid};
        for (int i = start; i < start + count; ++i)
            values << m_rowIds[rows[i]];
        ok = m_db.execute(QStringLiteral("DELETE FROM ") + quotedTable() + QStringLiteral(" WHERE +Uid = ? AND rowid IN (")
                              + placeholders(count) + QLatin1Char(')'),
                          values) == DbStatus::Ok;
    }
    ok = ok && tx.commit();
    if (!ok)
        m_lastError = m_db.lastError();
    return ok;
}

void DataGridModel::removeFromGrid(const QList<int>& rows)
{
    // Runs of neighbouring rows, from the first one down.
    QVector<std::pair<int, int>> runs;
    // Rows 2, 3, 4, 8 give the runs (2, 4) and (8, 8). This needs the sorted, distinct rows that
    // deleteRows prepares.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        runs.append({rows[i], rows[j]});
        i = j + 1;
    }
    if (runs.size() > kRunsRemovedOneByOne) {
        beginResetModel();
        QVector<qint64> kept;
        kept.reserve(m_rowIds.size() - rows.size());
        // Both lists ascend, so one pass with a second index into the rows to go is enough, and
        // the kept rowids stay in order.
        for (int r = 0, next = 0; r < m_rowIds.size(); ++r) {
            if (next < rows.size() && rows[next] == r)
                ++next;
            else
                kept.append(m_rowIds[r]);
        }
        m_rowIds = std::move(kept);
        m_cache.clear();
        endResetModel();
        return;
    }
    // From the last run up, so that the row numbers still to go stay valid.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        m_rowIds.remove(run->first, run->second - run->first + 1);
        // Rows below the removed run now have lower numbers, so cached blocks would show the wrong
        // rows. The cache is emptied before endRemoveRows, when views may start to read again.
        m_cache.clear();
        endRemoveRows();
    }
}
