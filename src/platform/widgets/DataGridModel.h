#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;

// What a column holds, and so which typed values it takes.
enum class ColumnKind {
    Text,     // anything, stored as typed
    Integer,  // whole numbers; an empty cell stores nothing (NULL)
    Real,     // numbers with a decimal part; an empty cell stores nothing (NULL)
    Date,     // a date typed in the short date form (or ISO), stored as ISO text
};

// A narrower choice of a user's rows: an SQL condition of the caller's own (never a user's
// text) with its values bound, as in "Curr = ? AND [Month] >= ?".
struct RowCondition {
    QString where;
    QVariantList values;
};

// The rows of one table that belong to one user, for a DataGrid.
//
// The rows are read with `select rowid, * from T where Uid = ?` in insertion order; the
// columns are the table's own, in table order, headed by their names (column 0 is Uid).
// Every row remembers its rowid, so an accepted edit or delete reaches exactly that row:
//     UPDATE T SET c = ? WHERE rowid = ? AND Uid = ?
//     DELETE FROM T WHERE rowid = ? AND Uid = ?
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

    // The stored value (null for NULL), as the table has it: dates as ISO text.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }
    // The value as the grid shows it.
    QString text(int row, int column) const;
    qint64 rowId(int row) const;

    // Deletes the given rows (model row numbers) in one transaction, after BeforeDelete.
    // False when cancelled or when the table refused (then nothing is deleted).
    bool deleteRows(QList<int> rows);

    const QString& lastError() const { return m_lastError; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads a typed text for a column of this kind: the value to store, or an error text.
    static bool parseTyped(ColumnKind kind, const QString& typed, QVariant* stored, QString* why);

signals:
    // Raised before an edited value goes into the row: set *cancel to refuse it.
    void BeforeColUpdate(int colIndex, const QVariant& oldValue, bool* cancel);
    // Raised before selected rows are deleted: set *cancel to keep them.
    void BeforeDelete(bool* cancel);

private:
    static bool sameValue(const QVariant& a, const QVariant& b);
    QString quotedTable() const;
    Database& m_db;
    QString m_table;
    qint64 m_uid = 0;
    QStringList m_columns;
    QVector<ColumnKind> m_kinds;
    QVector<QVariantList> m_rows; // element 0 of each row is its rowid, then the table's columns
    QString m_lastError;
};
