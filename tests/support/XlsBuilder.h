#pragma once
// Writes small .xls files (BIFF8 in a compound file) for tests, benchmarks and fuzz seeds:
// what a spreadsheet program saves for plain sheets of numbers, texts and dates, and what a
// crafted file declares (far dimensions, many sheets) that no program would save.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>
#include <deque>

class XlsBuilder {
public:
    class Sheet {
    public:
        // Rows and columns are counted from 0, as the file stores them.
        Sheet& number(std::uint16_t row, std::uint16_t column, double value);
        Sheet& text(std::uint16_t row, std::uint16_t column, const QString& value);
        // A day number of the workbook's date system, shown through a date format.
        Sheet& date(std::uint16_t row, std::uint16_t column, double serial);
        // The used range the sheet declares: rows [0, rows), columns [0, columns). By default the
        // range of the cells written; a reader that trusts it reserves room for every position.
        Sheet& declare(std::uint32_t rows, std::uint16_t columns);

    private:
        friend class XlsBuilder;
        struct Cell {
            std::uint16_t row;
            std::uint16_t column;
            enum class Kind { Number, Text, Date } kind;
            double number;
            int string; // index into the shared strings
        };
        explicit Sheet(XlsBuilder* book, QString name) : m_book(book), m_name(std::move(name)) {}
        XlsBuilder* m_book;
        QString m_name;
        QVector<Cell> m_cells;
        std::int64_t m_rows = -1;
        std::int32_t m_columns = -1;
    };

    Sheet& addSheet(const QString& name);
    XlsBuilder& setDate1904(bool on);

    QByteArray bytes() const;
    bool save(const QString& path) const;

private:
    QByteArray workbookStream() const;
    int stringIndex(const QString& text);

    std::deque<Sheet> m_sheets;
    QVector<QString> m_strings;
    bool m_date1904 = false;
};
