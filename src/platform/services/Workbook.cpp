/*
 * Holds typed cell values in sheets and sheets in a workbook, with the helpers that turn numbers,
 * sheet names and cell positions into text and references back into positions. Each CellValue is
 * made by a factory that sets its kind and only the fields that kind uses. A Sheet stores just the
 * non-empty cells, in a map ordered by row and then column, which row clearing and the last-row
 * lookup depend on. The name and reference helpers work on plain strings and keep no state.
 */
#include "Workbook.h"

#include "DateText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

CellValue CellValue::fromText(const QString& text)
{
    CellValue v;
    v.m_kind = Kind::Text;
    v.m_text = text;
    return v;
}

CellValue CellValue::fromNumber(double value)
{
    CellValue v;
    v.m_kind = Kind::Number;
    v.m_number = value;
    return v;
}

CellValue CellValue::fromBoolean(bool value)
{
    // The truth value is kept as 1 or 0 in the number field, so number() also works on a boolean
    // cell.
    CellValue v;
    v.m_kind = Kind::Boolean;
    v.m_number = value ? 1 : 0;
    return v;
}

CellValue CellValue::fromDateTime(const QDate& date, const QTime& time)
{
    CellValue v;
    // With neither part valid the result stays the empty value, and setCell treats that as a
    // removal.
    if (!date.isValid() && !time.isValid())
        return v;
    v.m_kind = Kind::DateTime;
    v.m_date = date;
    // Midnight on a date is the date alone.
    v.m_time = date.isValid() && time == QTime(0, 0) ? QTime() : time;
    return v;
}

CellValue CellValue::fromError(const QString& code)
{
    CellValue v;
    v.m_kind = Kind::Error;
    v.m_text = code;
    return v;
}

QString CellValue::text() const
{
    switch (m_kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
    case Kind::Error:
        return m_text;
    case Kind::Number:
        return PlainNumberText(m_number);
    case Kind::Boolean:
        return m_number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::DateTime: {
        const bool hasTime = m_time.isValid() && m_time != QTime(0, 0);
        // A time of day alone is written even at midnight, as "00:00:00".
        if (!m_date.isValid())
            return m_time.toString(QStringLiteral("HH:mm:ss"));
        QString t = DateText::toShort(m_date);
        if (hasTime)
            t += QLatin1Char(' ') + m_time.toString(QStringLiteral("HH:mm:ss"));
        return t;
    }
    }
    return {};
}

// Comparing every field works because the factories leave the fields a kind does not use at their
// defaults. The text "1" and the number 1 differ by kind, and a NaN cell is unequal even to
// itself.
bool operator==(const CellValue& a, const CellValue& b)
{
    return a.m_kind == b.m_kind && a.m_text == b.m_text && a.m_number == b.m_number && a.m_date == b.m_date
        && a.m_time == b.m_time;
}

QString PlainNumberText(double value)
{
    // Infinity and NaN have no usable logarithm, and neither does zero below, so they leave before
    // the magnitude is taken.
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, as spreadsheets keep them, written without an exponent.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // The leading digit's place decides how many decimals remain: 1500 has magnitude 3 and gets
    // 11, 0.0001 has magnitude -4 and gets 18.
    const int decimals = std::max(0, 14 - magnitude);
    QString s = QString::number(value, 'f', std::min(decimals, 30));
    // Zeros are stripped only behind a decimal point; without this test 1000000000000000 would
    // shrink to 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative such as -1e-40 is all zeros at 30 decimals and is left as "-0" by the
    // stripping.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    // The locale's separator goes in last, since the steps above look for a plain point.
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty() && point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

CellValue Sheet::cell(int row, int column) const
{
    // find leaves the map alone, where the index operator would store an empty cell for each
    // position read.
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? CellValue() : it->second;
}

void Sheet::setCell(int row, int column, const CellValue& value)
{
    if (row < 1 || column < 1)
        return;
    if (value.isEmpty())
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = value;
}

void Sheet::clearRow(int row)
{
    // Columns start at 1, so column 0 sorts before every cell of its row and the two bounds
    // enclose exactly this row.
    auto first = m_cells.lower_bound({row, 0});
    auto last = m_cells.lower_bound({row + 1, 0});
    m_cells.erase(first, last);
}

int Sheet::lastRow() const
{
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

int Sheet::lastColumn() const
{
    // The map is ordered by row first, so the widest column can be in any row and all cells are
    // visited.
    int column = 0;
    for (const auto& [at, value] : m_cells)
        column = std::max(column, at.second);
    return column;
}

Sheet& Workbook::addSheet(const QString& name)
{
    m_sheets.push_back(Sheet(name));
    return m_sheets.back();
}

Sheet* Workbook::sheetByName(const QString& name)
{
    // addSheet does not check for duplicates; when names repeat, the first sheet in workbook order
    // is returned.
    for (Sheet& s : m_sheets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

namespace {

// The first `length` characters, never cutting a character made of two UTF-16 units in half.
QString leftWhole(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

// Blanks and apostrophes off both ends, until neither is left there.
QString trimmedName(QString name)
{
    // Taking off one kind can expose the other: " ' Sales'" becomes " Sales" in the first pass and
    // "Sales" in the second, and the third finds nothing to change.
    for (;;) {
        const QString before = name;
        name = name.trimmed();
        while (name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        while (name.endsWith(QLatin1Char('\'')))
            name.chop(1);
        if (name == before)
            return name;
    }
}

} // namespace

QString SheetName::usable(const QString& wanted, const QString& fallback)
{
    QString name;
    name.reserve(wanted.size());
    // Trimming comes first so that a tab or line break at an end disappears instead of becoming
    // "_".
    for (const QChar c : trimmedName(wanted)) {
        const bool refused = QStringLiteral(":\\/?*[]").contains(c) || c.category() == QChar::Other_Control;
        name += refused ? QLatin1Char('_') : c;
    }
    // The cut can leave a blank or apostrophe at the new end, hence the trim after it.
    name = trimmedName(leftWhole(trimmedName(name), kMaxLength));
    return name.isEmpty() ? fallback : name;
}

QString SheetName::unique(const QString& name, const QStringList& taken)
{
    auto isTaken = [&](const QString& candidate) {
        return std::any_of(taken.begin(), taken.end(), [&](const QString& t) { return t.compare(candidate, Qt::CaseInsensitive) == 0; });
    };
    QString candidate = name;
    // Each try starts again from the full name, so suffixes do not pile up. " (2)" leaves 27
    // characters for the name and " (10)" leaves 26.
    for (int n = 2; isTaken(candidate); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = trimmedName(leftWhole(name, kMaxLength - int(suffix.size()))) + suffix;
    }
    return candidate;
}

QString CellRef::columnName(int column)
{
    QString name;
    // There is no zero digit, hence the c - 1: 52 gives Z, then 51 / 26 = 1 gives A, so "AZ". A
    // column below 1 gives an empty text.
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString CellRef::name(int row, int column)
{
    return columnName(column) + QString::number(row);
}

bool CellRef::parse(const QString& ref, int* row, int* column)
{
    int i = 0;
    const int n = int(ref.size());
    if (i < n && ref[i] == QLatin1Char('$'))
        ++i;
    qint64 c = 0;
    int letters = 0;
    for (; i < n && ref[i].isLetter() && ref[i].unicode() < 128; ++i, ++letters) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        // Column 16384 is XFD, the last one in .xlsx sheets; stopping here also keeps a long run
        // of letters from overflowing.
        if (c > 16384)
            return false;
    }
    if (i < n && ref[i] == QLatin1Char('$'))
        ++i;
    qint64 r = 0;
    int digits = 0;
    for (; i < n && ref[i].isDigit() && ref[i].unicode() < 128; ++i, ++digits) {
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > 1048576)
            return false;
    }
    // Leftover characters, a missing part or row 0 are refused, and the outputs are untouched on
    // failure.
    if (i != n || letters == 0 || digits == 0 || r == 0)
        return false;
    *row = int(r);
    *column = int(c);
    return true;
}
