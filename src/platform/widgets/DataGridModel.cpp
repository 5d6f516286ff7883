#include "DataGridModel.h"

#include "Dialogs.h"
#include "platform/services/Database.h"
#include "platform/services/DateText.h"
#include "platform/services/Money.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    return ColumnKind::Text;
}

QString shownNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void refuse(const QString& why)
{
    MsgBox(why + QStringLiteral("\nThe cell keeps its earlier value."), Msg::Exclamation, {});
}

} // namespace

DataGridModel::DataGridModel(Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

QString DataGridModel::quotedTable() const
{
    return quoted(m_table);
}

void DataGridModel::clear()
{
    beginResetModel();
    m_columns.clear();
    m_kinds.clear();
    m_rows.clear();
    endResetModel();
}

bool DataGridModel::open(const QString& table, qint64 uid, const QStringList& dateColumns, const RowCondition& narrower)
{
    beginResetModel();
    m_table = table;
    m_uid = uid;
    m_columns.clear();
    m_kinds.clear();
    m_rows.clear();
    m_lastError.clear();

    Recordset info;
    Recordset rows;
    bool ok = m_db.query(QStringLiteral("PRAGMA table_info(") + quotedTable() + QLatin1Char(')'), {}, info) == DbStatus::Ok
              && info.RecordCount() > 0;
    QString where = QStringLiteral(" WHERE Uid = ?");
    QVariantList values{uid};
    if (!narrower.where.isEmpty()) {
        where += QStringLiteral(" AND (") + narrower.where + QLatin1Char(')');
        values += narrower.values;
    }
    ok = ok && m_db.query(QStringLiteral("SELECT rowid, * FROM ") + quotedTable() + where + QStringLiteral(" ORDER BY rowid"),
                          values, rows) == DbStatus::Ok;
    if (!ok) {
        m_lastError = m_db.lastError().isEmpty() ? QStringLiteral("no such table: ") + table : m_db.lastError();
    } else {
        m_columns = rows.columns().mid(1);
        for (const QString& column : m_columns) {
            ColumnKind kind = ColumnKind::Text;
            for (const QVariantList& c : info.rows())
                if (c.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
                    kind = kindOfDeclaredType(c.value(2).toString());
            if (dateColumns.contains(column, Qt::CaseInsensitive))
                kind = ColumnKind::Date;
            m_kinds << kind;
        }
        m_rows = rows.rows(); // shared, not copied
    }
    endResetModel();
    return ok;
}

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

QVariant DataGridModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[row].value(column + 1);
}

QString DataGridModel::text(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull() || !v.isValid())
        return {};
    switch (kind(column)) {
    case ColumnKind::Date: {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        return d.isValid() ? DateText::toShort(d) : v.toString();
    }
    case ColumnKind::Integer:
    case ColumnKind::Real:
        return shownNumber(v);
    case ColumnKind::Text:
        break;
    }
    return shownNumber(v);
}

qint64 DataGridModel::rowId(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].value(0).toLongLong() : 0;
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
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

bool DataGridModel::parseTyped(ColumnKind kind, const QString& typed, QVariant* stored, QString* why)
{
    const QString t = typed.trimmed();
    switch (kind) {
    case ColumnKind::Text:
        *stored = typed;
        return true;
    case ColumnKind::Date: {
        if (t.isEmpty()) {
            *stored = QVariant();
            return true;
        }
        QDate d = DateText::fromShort(t);
        if (!d.isValid())
            d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) {
            *why = QStringLiteral("\"%1\" is not a date. Type a date such as %2.")
                       .arg(typed, DateText::toShort(QDate(2026, 12, 31)));
            return false;
        }
        *stored = DateText::toIso(d);
        return true;
    }
    case ColumnKind::Integer: {
        if (t.isEmpty()) {
            *stored = QVariant();
            return true;
        }
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,18}$"));
        if (!whole.match(t).hasMatch()) {
            *why = QStringLiteral("\"%1\" is not a whole number. This column takes whole numbers only.").arg(typed);
            return false;
        }
        *stored = t.toLongLong();
        return true;
    }
    case ColumnKind::Real: {
        if (t.isEmpty()) {
            *stored = QVariant();
            return true;
        }
        const std::optional<Money> amount = Money::parse(t);
        if (!amount) {
            *why = QStringLiteral("\"%1\" is not a number. This column takes numbers only, such as 1500.50.").arg(typed);
            return false;
        }
        *stored = amount->toDouble();
        return true;
    }
    }
    return false;
}

bool DataGridModel::sameValue(const QVariant& a, const QVariant& b)
{
    const bool aEmpty = a.isNull() || a.toString().isEmpty();
    const bool bEmpty = b.isNull() || b.toString().isEmpty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& typedValue, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int col = index.column();
    QVariant stored;
    QString why;
    if (!parseTyped(kind(col), typedValue.toString(), &stored, &why)) {
        refuse(why);
        return false;
    }
    const QVariant old = value(row, col);
    if (sameValue(old, stored))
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
    if (m_db.changes() != 1) {
        m_lastError = QStringLiteral("row not found");
        refuse(QStringLiteral("This row is no longer in the table."));
        return false;
    }
    m_rows[row][col + 1] = stored;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool DataGridModel::deleteRows(QList<int> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= m_rows.size(); }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return false;

    bool cancel = false;
    emit BeforeDelete(&cancel);
    if (cancel)
        return false;

    const QString sql = QStringLiteral("DELETE FROM ") + quotedTable() + QStringLiteral(" WHERE rowid = ? AND Uid = ?");
    {
        DbTransaction tx(m_db);
        bool ok = tx.active();
        for (int r : rows) {
            if (!ok)
                break;
            ok = m_db.execute(sql, {rowId(r), m_uid}) == DbStatus::Ok;
        }
        if (!ok || !tx.commit()) {
            m_lastError = m_db.lastError();
            MsgBox(QStringLiteral("The table did not let the rows be deleted; they are kept."), Msg::Exclamation, {});
            return false;
        }
    }
    // Runs of neighbouring rows, from the last one up, so that the row numbers still to go stay valid.
    for (int end = int(rows.size()) - 1; end >= 0;) {
        int start = end;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        beginRemoveRows({}, rows[start], rows[end]);
        m_rows.remove(rows[start], rows[end] - rows[start] + 1);
        endRemoveRows();
        end = start - 1;
    }
    return true;
}
