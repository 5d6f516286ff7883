#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <deque>
#include <map>
#include <utility>

// The value of one spreadsheet cell, typed as the workbook stores it.
class CellValue {
public:
    enum class Kind { Empty, Text, Number, Boolean, DateTime, Error };

    CellValue() = default;
    static CellValue fromText(const QString& text);
    static CellValue fromNumber(double value);
    static CellValue fromBoolean(bool value);
    // A date, a date with a time of day, or (with an invalid date) a time of day alone.
    // Midnight on a date is kept as the date alone.
    static CellValue fromDateTime(const QDate& date, const QTime& time = QTime());
    static CellValue fromError(const QString& code); // "#N/A", "#DIV/0!", ...

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    // Empty, or a text of no characters: what a user sees as an empty cell.
    bool isBlank() const { return m_kind == Kind::Empty || (m_kind == Kind::Text && m_text.isEmpty()); }

    // The cell's value as text: a number in plain decimal form with the locale's decimal
    // separator (no grouping, no exponent), a date in the short date form, "TRUE"/"FALSE".
    QString text() const;
    double number() const { return m_number; }
    bool boolean() const { return m_number != 0; }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }

    friend bool operator==(const CellValue& a, const CellValue& b);

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    double m_number = 0;
    QDate m_date;
    QTime m_time;
};

// Plain decimal text of a number: "1500", "-25.5", "0.0001"; at most 15 significant digits.
QString PlainNumberText(double value);

// One sheet: cells addressed by row and column, both counted from 1 as the user sees them
// (row 1, column 1 is A1).
class Sheet {
public:
    Sheet() = default;
    explicit Sheet(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The empty value for a cell never written.
    CellValue cell(int row, int column) const;
    // Writing the empty value removes the cell.
    void setCell(int row, int column, const CellValue& value);
    void clearRow(int row);
    void clear() { m_cells.clear(); }

    int lastRow() const;    // 0 for an empty sheet
    int lastColumn() const; // 0 for an empty sheet
    std::size_t cellCount() const { return m_cells.size(); }

    // Cells in row order, then column order.
    using Cells = std::map<std::pair<int, int>, CellValue>;
    const Cells& cells() const { return m_cells; }

private:
    QString m_name;
    Cells m_cells;
};

// A workbook: its sheets in the order the workbook lists them.
class Workbook {
public:
    // The reference stays valid while the workbook lives, also when more sheets are added.
    Sheet& addSheet(const QString& name);
    int sheetCount() const { return int(m_sheets.size()); }
    Sheet& sheet(int index) { return m_sheets[index]; }
    const Sheet& sheet(int index) const { return m_sheets[index]; }
    // nullptr when no sheet has that name (compared ignoring letter case, as spreadsheets do).
    Sheet* sheetByName(const QString& name);

    // Dates counted from 1904 instead of 1900 (a setting of the file, kept for information).
    bool date1904() const { return m_date1904; }
    void setDate1904(bool on) { m_date1904 = on; }

private:
    std::deque<Sheet> m_sheets;
    bool m_date1904 = false;
};

// Sheet names as workbook files take them: at most 31 characters, none of : \ / ? * [ ],
// not starting or ending with an apostrophe, unique within the workbook ignoring letter case.
namespace SheetName {
inline constexpr int kMaxLength = 31;
// `wanted` with blanks and apostrophes taken off both ends, the refused characters (and control
// characters) replaced by "_", shortened to the length limit; `fallback` when nothing is left.
QString usable(const QString& wanted, const QString& fallback);
// `name` (a usable one), or "name (2)", "name (3)", ... shortened to fit, unlike every name in
// `taken` (compared ignoring letter case).
QString unique(const QString& name, const QStringList& taken);
}

// "A1"-style references.
namespace CellRef {
QString columnName(int column);                    // 1 -> "A", 27 -> "AA"
QString name(int row, int column);                 // (2, 3) -> "C2"
// Reads "C2" (or "$C$2"); false when the text is not a cell reference.
bool parse(const QString& ref, int* row, int* column);
}
