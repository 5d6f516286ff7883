#pragma once
#include "GridRowCache.h"
#include "TypedCell.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class Database;
class DbRow;

// The values of one row of a grid as DataGridModel::rowsWhere judges it, read in place and
// valid only inside the call: value i is that of the i-th column asked for.
class GridRowValues {
public:
    explicit GridRowValues(const DbRow& row) : m_row(row) {}
    // As DataGridModel::value gives it.
    QVariant value(int i) const;
    // The stored text without a copy, for a value stored as text or NULL (isText); a number
    // is read through value().
    bool isText(int i) const;
    QByteArrayView utf8(int i) const;

private:
    const DbRow& m_row;
};

// A narrower choice of a user's rows: an SQL condition of the caller's own (never a user's
// text) with its values bound, as in "Curr = ? AND [Month] >= ?".
struct RowCondition {
    QString where;
    QVariantList values;
};

// The rows of one table that belong to one user, for a DataGrid.
//
// Opening reads only the rowids of the user's rows (8 bytes a row), in insertion order; the
// columns are the table's own, in table order, headed by their names (column 0 is Uid). The
// values are read by rowid when a row is first asked for, a block of neighbouring rows at a
// time, and a bounded number of blocks is kept: a register of any length opens and scrolls
// at the same speed, and the scroll bar shows every row from the start. Every row keeps its
// rowid, so an accepted edit or delete reaches exactly that row:
//     UPDATE T SET c = ? WHERE rowid = ? AND Uid = ?
//     DELETE FROM T WHERE Uid = ? AND rowid IN (...)
// and two identical rows are never changed together.
//
// An edit goes through three gates before it is written: the column's kind must take the
// typed text (otherwise a message says why and the old value stays), the text must differ
// from the stored value, and nobody may set the cancel flag of BeforeColUpdate.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(Database& db, QObject* parent = nullptr);

    // Reads the user's rows of `table`. The kinds of INTEGER and REAL columns come from the
    // table; date columns are named by the caller (SQLite keeps dates as text). On failure the
    // grid is left empty without columns and false is returned (lastError() says why).
    bool open(const QString& table, qint64 uid, const QStringList& dateColumns = {}, const RowCondition& narrower = {});
    void clear();

    const QString& table() const { return m_table; }
    qint64 uid() const { return m_uid; }
    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const;
    ColumnKind kind(int column) const;

    // The stored value (null for NULL), as the table has it: dates as ISO text. A row that is
    // no longer in the table reads as empty.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }
    // The value as the grid shows it.
    QString text(int row, int column) const;
    qint64 rowId(int row) const;
    // The row of a rowid, or -1 when the grid does not show it.
    int rowOf(qint64 rowId) const;

    // The rows of the grid, in row order, for which `accept` holds of the stored values of
    // `columns` (by name, in that order; an unknown name reads as NULL). Every row of the grid
    // is judged, rows never shown included, while the table is read: the values are neither
    // copied nor kept. False when the table could not be read (`rows` is then empty).
    bool rowsWhere(const QStringList& columns, const std::function<bool(const GridRowValues& values)>& accept,
                   QList<int>& rows) const;

    // Deletes the given rows (model row numbers) in one transaction, after BeforeDelete.
    // False when cancelled or when the table refused (then nothing is deleted).
    bool deleteRows(QList<int> rows);

    const QString& lastError() const { return m_lastError; }
    // How many rows' values are held in memory now: a bounded number, however long the table.
    int rowsHeld() const { return m_cache.heldRows(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads a typed text for a column of this kind: the value to store, or an error text.
    static bool parseTyped(ColumnKind kind, const QString& typed, QVariant* stored, QString* why)
    {
        return TypedCell::parse(kind, typed, stored, why);
    }

signals:
    // Raised before an edited value goes into the row: set *cancel to refuse it.
    void BeforeColUpdate(int colIndex, const QVariant& oldValue, bool* cancel);
    // Raised before selected rows are deleted: set *cancel to keep them.
    void BeforeDelete(bool* cancel);

private:
    bool readColumns(const QStringList& dateColumns);
    bool readRowIds(const RowCondition& narrower);
    HeldRow* heldRow(int row) const;
    // Reads rows [first, last] with the select list `selected` (rowid first), handing each
    // row read with its row number to `visit`. Rows gone from the table are not visited.
    bool readRows(int first, int last, const QString& selected, const std::function<void(int row, const DbRow&)>& visit) const;
    // Splits rows [first, last] into runs read by one statement each, handing `read` each run
    // with the condition on rowid that finds its rows (and the condition's values); stops at
    // the first run `read` fails.
    bool forEachRun(int first, int last,
                    const std::function<bool(int start, int end, const QString& rowids, const QVariantList& values)>& read) const;
    // A walk over the grid's rows [next, end) that meets rowids in ascending order, as a read
    // in rowid order hands them over.
    struct RowWalk {
        QVector<qint64>::const_iterator next;
        QVector<qint64>::const_iterator end;
    };
    // The row of `id`, looked for from the walk's place on (and the walk moved there), or -1 when
    // the walk's rows do not hold it.
    int rowFrom(RowWalk& walk, qint64 id) const;
    // Whether rows [first, last] lie close enough together to be read in one sweep over their
    // rowid range.
    bool dense(int first, int last) const;
    bool deleteFromTable(const QList<int>& rows);
    void removeFromGrid(const QList<int>& rows);
    QString quotedTable() const;

    Database& m_db;
    QString m_table;
    qint64 m_uid = 0;
    QStringList m_columns;
    QVector<ColumnKind> m_kinds;
    QVector<qint64> m_rowIds; // ascending: the grid's rows in insertion order
    mutable GridRowCache m_cache;
    mutable QString m_lastError;
};
