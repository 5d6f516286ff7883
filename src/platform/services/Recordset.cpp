/*
 * Null-tolerant access to query rows held in memory: lookups go by column name, and a closed
 * recordset, an unknown column or a row out of range yields a null Field instead of an error.
 */
#include "Recordset.h"

QString Field::text() const
{
    if (isNull())
        return {};
    if (m_value.typeId() == QMetaType::Double) {
        // Whole numbers and short fractions read as the user typed them: no exponent, no trailing zeros.
        return QString::number(m_value.toDouble(), 'g', 15);
    }
    return m_value.toString();
}

qint64 Field::toInt() const
{
    if (isNull())
        return 0;
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
    if (ok)
        return v;
    // Reached when the value does not convert as an integer: the text "12.7" gives 12, cut towards
    // zero, and text that is no number gives 0.
    return qint64(m_value.toDouble());
}

double Field::toDouble() const
{
    return isNull() ? 0.0 : m_value.toDouble();
}

QDate Field::toDate() const
{
    if (isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDate)
        return m_value.toDate();
    // Ten characters are the date part, so "2024-03-15 08:30:00" still reads as 2024-03-15.
    return QDate::fromString(m_value.toString().left(10), Qt::ISODate);
}

Recordset::Recordset(QStringList columns, QVector<QVariantList> rows)
    : m_open(true), m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void Recordset::release()
{
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_pos = 0;
}

void Recordset::MoveNext()
{
    // Stops one past the last row, the position eof() reports.
    if (m_open && m_pos < m_rows.size())
        ++m_pos;
}

int Recordset::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field Recordset::field(const QString& name) const
{
    return at(m_pos, name);
}

Field Recordset::at(int row, const QString& name) const
{
    const int col = columnIndex(name);
    if (!m_open || col < 0 || row < 0 || row >= m_rows.size())
        return {};
    // Needs every row to hold as many values as there are columns; only the row index is checked
    // against the data.
    return Field(m_rows[row][col]);
}
