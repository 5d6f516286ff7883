// Writes the fuzz targets' seed corpora: small sound inputs of every kind, made here or taken
// from the tests' workbooks. Usage: fuzz_make_seeds CORPUS_FOLDER TEST_WORKBOOKS_FOLDER
#include "XlsCells.h"
#include "platform/services/Spreadsheet.h"
#include "support/XlsBuilder.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Makes the folder if needed and replaces a file of the same name, so a second run renews its
// seeds. True only when the file opened and write accepted every byte.
bool put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Three books, each for a different shape: a plain table under a header, the 1904 date setting
// with a number too large for 32 signed bits, and two sheets of which the first has its one cell
// away from the corner. Rows and columns count from 0 here, unlike in ledgerRows.
QVector<XlsBuilder> xlsSeeds()
{
    QVector<XlsBuilder> books(3);
    XlsBuilder::Sheet& rows = books[0].addSheet(QStringLiteral("Sheet1"));
    rows.text(0, 0, QStringLiteral("Date")).text(0, 1, QStringLiteral("Description")).text(0, 2, QStringLiteral("Amount"));
    // Five rows: r = 1 gives serial 46087 and -12.5, r = 5 gives 46091 and -62.5.
    for (std::uint16_t r = 1; r < 6; ++r)
        rows.date(r, 0, 46086 + r).text(r, 1, QStringLiteral("item %1 é").arg(r)).number(r, 2, r * -12.5);
    books[1].setDate1904(true).addSheet(QStringLiteral("1904")).date(0, 0, 44196).number(1, 1, 3000000000.0);
    books[2].addSheet(QStringLiteral("A")).text(4, 2, QStringLiteral("x"));
    books[2].addSheet(QStringLiteral("B")).declare(10, 4);
    return books;
}

// Rows that differ in the kind of their cells: row 2 has a real date and a number, row 3 has both
// as text and no description, row 4 has a date with a time and a boolean where the amount goes.
// The second sheet holds only an error value.
Workbook ledgerRows()
{
    Workbook book;
    Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
    s.setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
    s.setCell(2, 1, CellValue::fromDateTime(QDate(2026, 3, 5)));
    s.setCell(2, 2, CellValue::fromText(QStringLiteral("Groceries")));
    s.setCell(2, 3, CellValue::fromNumber(150));
    s.setCell(3, 1, CellValue::fromText(QStringLiteral("06/03/2026")));
    s.setCell(3, 3, CellValue::fromText(QStringLiteral("-25.5")));
    s.setCell(4, 1, CellValue::fromDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    s.setCell(4, 3, CellValue::fromBoolean(true));
    book.addSheet(QStringLiteral("Other")).setCell(1, 1, CellValue::fromError(QStringLiteral("#N/A")));
    return book;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: fuzz_make_seeds CORPUS_FOLDER TEST_WORKBOOKS_FOLDER\n", stderr);
        return 2;
    }
    const QString corpus = QFile::decodeName(argv[1]);
    const QDir workbooks(QFile::decodeName(argv[2]));
    // Gathered with &=, which still runs its right side when ok is already false, so one failed
    // seed does not keep the later ones from being written.
    bool ok = true;

    const QString xlsx = corpus + QStringLiteral("/xlsx");
    QDir().mkpath(xlsx);
    ok &= Spreadsheet::write(ledgerRows(), xlsx + QStringLiteral("/ledger.xlsx")).ok();
    // QFile::copy refuses to overwrite. The exists test lets a second run into the same corpus
    // succeed, with the earlier copy left as it is.
    for (const QString& name : workbooks.entryList({QStringLiteral("*.xlsx")}, QDir::Files))
        ok &= QFile::copy(workbooks.filePath(name), xlsx + QLatin1Char('/') + name) || QFile::exists(xlsx + QLatin1Char('/') + name);

    const QString xls = corpus + QStringLiteral("/xls");
    // Keeps the bytes of each .xls seed, built ones first, because the frames step below goes
    // through them again: frames-0 to frames-2 come from the built books.
    QVector<QByteArray> xlsFiles;
    const QVector<XlsBuilder> books = xlsSeeds();
    for (int i = 0; i < books.size(); ++i) {
        xlsFiles << books[i].bytes();
        ok &= put(xls, QStringLiteral("built-%1.xls").arg(i), xlsFiles.last());
    }
    for (const QString& name : workbooks.entryList({QStringLiteral("*.xls")}, QDir::Files)) {
        QFile f(workbooks.filePath(name));
        ok &= f.open(QIODevice::ReadOnly);
        xlsFiles << f.readAll();
        ok &= put(xls, name, xlsFiles.last());
    }

    // The frames the reader writes for each of those files.
    XlsFrames::Request request;
    request.maxCells = 100000;
    for (int i = 0; i < xlsFiles.size(); ++i) {
        // readAll takes a path, so each book passes through one scratch file. It lies in the seed
        // folder and is removed after reading, or it would stay there as a seed.
        const QString file = xls + QStringLiteral("/frames-source.tmp");
        put(xls, QStringLiteral("frames-source.tmp"), xlsFiles[i]);
        const std::string frames = XlsCells::readAll(QFile::encodeName(file).constData(), request);
        QFile::remove(file);
        ok &= put(corpus + QStringLiteral("/xls_frames"), QStringLiteral("frames-%1").arg(i), QByteArray::fromStdString(frames));
    }

    const QString csv = corpus + QStringLiteral("/price_csv");
    // The last row has null in every column but the date, beside two rows of ordinary numbers.
    ok &= put(csv, QStringLiteral("monthly.csv"),
              "Date,Open,High,Low,Close,Adj Close,Volume\n2025-01-01,10.5,11,10,10.75,10.7,1200\n"
              "2025-02-01,10.8,12.25,10.1,12,11.9,900\n2025-03-01,null,null,null,null,null,null\n");
    // The same columns in another order, with a byte order mark, quotes, CRLF line ends and
    // unusual number forms such as ".5" and "2.". The escaped quote after \xBF also ends that hex
    // escape; a bare D would be read as part of it.
    ok &= put(csv, QStringLiteral("quoted.csv"),
              "\xEF\xBB\xBF\"Date\",\"Volume\",\"Adj Close\",\"Close\",\"Low\",\"High\",\"Open\"\r\n"
              "\"2024-12-31\",\"1e3\",\"-0.5\",\".5\",\"+1\",\"2.\",\"3\"\r\n");

    const QString texts = corpus + QStringLiteral("/amounts_dates");
    // 05/03/2026 is a date whichever of day and month comes first, while 29/02/2024 is one only
    // with the day first, and only in a leap year.
    const char* const samples[] = {"150", "-25.5", " 1750.0001 ", "0,5", "1e3", "05/03/2026", "3/5/2026", "2026-03-05", "29/02/2024", ""};
    for (std::size_t i = 0; i < std::size(samples); ++i)
        ok &= put(texts, QStringLiteral("text-%1").arg(i), QByteArray(samples[i]));

    if (!ok)
        std::fputs("fuzz_make_seeds: some seeds could not be written\n", stderr);
    return ok ? 0 : 1;
}
