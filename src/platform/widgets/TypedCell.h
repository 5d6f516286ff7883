#pragma once
// What a grid's column holds, and the rules by which a typed text becomes a stored value.
#include <QString>
#include <QVariant>

enum class ColumnKind {
    Text,     // anything, stored as typed
    Integer,  // whole numbers of 64 bits; an empty cell stores nothing (NULL)
    Real,     // numbers with a decimal part; an empty cell stores nothing (NULL)
    Date,     // a date typed in the short date form (or ISO), stored as ISO text
};

namespace TypedCell {

// The kind of a column declared with this SQL type (dates are named by the caller: SQLite
// keeps them as text).
ColumnKind kindOfDeclaredType(const QString& declared);

// Reads a typed text for a column of this kind: true with the value to store, or false with a
// text that says why the column refuses it. A number is taken only when the column keeps it
// exactly: a whole number within 64 bits, a decimal of at most 15 significant digits (what a
// REAL keeps and shows back unchanged).
bool parse(ColumnKind kind, const QString& typed, QVariant* stored, QString* why);

// Whether a stored value and a new one are the same, so that nothing needs writing. Whole
// numbers compare as integers, never through doubles; empty text and NULL are the same.
bool same(const QVariant& stored, const QVariant& typed);

// The value as the grid shows it: dates in the short date form, NULL as an empty cell.
QString shown(ColumnKind kind, const QVariant& value);

} // namespace TypedCell
