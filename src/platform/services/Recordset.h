#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One value of a result row. Empty (null) values read as empty text, 0 or an invalid date.
class Field {
public:
    Field() = default;
    explicit Field(QVariant value) : m_value(std::move(value)) {}
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }
    QString text() const;
    qint64 toInt() const;
    double toDouble() const;
    QDate toDate() const; // ISO "YYYY-MM-DD" text as stored
private:
    QVariant m_value;
};

// The fully read rows of one query: fields by column name, a current row,
// MoveNext / EOF / BOF as the callers expect of a forward-only cursor.
// A recordset that was never filled, or was released, is closed: reads fail (give null).
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVariantList> rows);

    bool isOpen() const { return m_open; }
    void release();

    bool eof() const { return !m_open || m_pos >= m_rows.size(); }
    bool bof() const { return !m_open || m_rows.isEmpty(); }
    void MoveNext();
    void MoveFirst() { m_pos = 0; }
    int RecordCount() const { return m_open ? int(m_rows.size()) : 0; }
    int position() const { return m_pos; }
    void setPosition(int row) { m_pos = row; }

    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    Field field(const QString& name) const;
    Field operator()(const QString& name) const { return field(name); }
    Field at(int row, const QString& name) const;

    const QStringList& columns() const { return m_columns; }
    const QVector<QVariantList>& rows() const { return m_rows; }

private:
    int columnIndex(const QString& name) const;
    bool m_open = false;
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    int m_pos = 0;
};
