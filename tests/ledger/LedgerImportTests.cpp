/*
 * Checks the spreadsheet import from workbook cells to stored rows. Tests write or pick a
 * workbook, let ReadImportRows turn its first sheet into rows, hand those to UploadImportRows, and
 * compare the outcome, the report and the ExpCalculator table. The two steps fail differently: an
 * unusable file fails as a whole while reading, but a bad date or amount is refused row by row
 * while storing. Sheet rows count from 1 with the headers in row 1, so the first data row is row
 * 2.
 */
#include "LedgerFixture.h"

#include "ledger/LedgerImport.h"
#include "platform/services/DateText.h"
#include "platform/services/Spreadsheet.h"
#include "support/ZipParts.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A sheet row written by the tests: date, description and amount cells.
struct Row {
    CellValue date;
    CellValue description;
    CellValue amount;
};

CellValue day(int y, int m, int d) { return CellValue::fromDateTime(QDate(y, m, d)); }
CellValue text(const char* t) { return CellValue::fromText(QString::fromUtf8(t)); }
CellValue num(double v) { return CellValue::fromNumber(v); }

class LedgerImportTest : public LedgerFixture {
protected:
    // Writes a workbook whose first sheet has the headers and the rows from row 2 on.
    QString workbook(const std::vector<Row>& rows, const QString& name = QStringLiteral("rows.xlsx"))
    {
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
        s.setCell(1, 1, text("Date"));
        s.setCell(1, 2, text("Description"));
        s.setCell(1, 3, text("Amount"));
        // The row at index i of the vector lands on sheet row i + 2, the number by which a refused
        // row is named.
        int r = 2;
        for (const Row& row : rows) {
            s.setCell(r, 1, row.date);
            s.setCell(r, 2, row.description);
            s.setCell(r, 3, row.amount);
            ++r;
        }
        // Column A is filled here too, so reading on into the second sheet would add a row and
        // upset the counts.
        book.addSheet(QStringLiteral("Sheet2")).setCell(2, 1, text("never read"));
        const QString path = appPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(Spreadsheet::write(book, path).ok());
        return path;
    }

    // Runs both steps as one. UploadImportRows is given only the rows, so the flag for further
    // rows has to be carried over by hand before report() is used.
    ImportOutcome upload(const QString& path)
    {
        const ImportRead read = ReadImportRows(path);
        EXPECT_TRUE(read.ok) << read.message.toStdString();
        ImportOutcome out = UploadImportRows(read.rows, QStringLiteral("INR"));
        out.moreRowsAfterLast = read.moreRowsAfterLast;
        return out;
    }

    // Lists the rows of uid alone, in the order they were inserted, one text each, such as
    // "2026-03-06 Bus 25.5 INR". Amounts come without trailing zeros, so 150 stays "150".
    QStringList stored()
    {
        QStringList rows;
        Recordset rs;
        EXPECT_EQ(gConnection.query(QStringLiteral("SELECT [Date], SpendOnItem, Amount, Curr FROM ExpCalculator WHERE Uid = ? ORDER BY rowid"),
                                    {uid}, rs),
                  DbStatus::Ok);
        for (; !rs.eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4").arg(rs(QStringLiteral("Date")).text(), rs(QStringLiteral("SpendOnItem")).text(),
                                                      Money::fromVariant(rs(QStringLiteral("Amount")).value()).toString(), rs(QStringLiteral("Curr")).text());
        return rows;
    }
};

// Sheet row 5 has no date, which ends the reading: rows 2 to 4 count, and row 6 is left out
// although it is complete. A date may be a date cell or a text in the short format, an amount a
// number or a text.
TEST_F(LedgerImportTest, StoresTheRowsUpToTheFirstEmptyColumnA)
{
    const QString path = workbook({{day(2026, 3, 5), text("Groceries"), num(150)},
                                   {text(DateText::toShort(QDate(2026, 3, 6)).toUtf8().constData()), text("Bus"), text("25.5")},
                                   {day(2026, 3, 12), text("Bonus"), num(-2000)},
                                   {CellValue(), text("after the gap"), num(1)},
                                   {day(2026, 3, 20), text("never"), num(1)}});
    const ImportRead read = ReadImportRows(path);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].dateText(), DateText::toShort(QDate(2026, 3, 5)));
    EXPECT_EQ(read.rows[2].amountText(), QStringLiteral("-2000"));

    const ImportOutcome out = UploadImportRows(read.rows, QStringLiteral("INR"));
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.stored, 3);
    EXPECT_TRUE(out.refused.isEmpty());
    EXPECT_EQ(out.report(), QStringLiteral("Sucessfully Updated..\n\n3 rows stored."));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-03-05 Groceries 150 INR"), QStringLiteral("2026-03-06 Bus 25.5 INR"),
                                     QStringLiteral("2026-03-12 Bonus -2000 INR")}));
}

// One bad row does not stop the others: rows 2 and 10 are stored, rows 3 to 9 are refused. A
// thousands comma, an exponent or a doubled sign makes a text no amount, and a plain number is no
// date. Spaces around an amount are dropped, so " 7 " is stored as 7.
TEST_F(LedgerImportTest, EveryRowIsCheckedAndTheRefusedOnesAreNamed)
{
    amount(QDate(2026, 3, 1), QStringLiteral("kept"), 10);
    const QString path = workbook({{day(2026, 3, 5), text("fine"), num(1.25)},
                                   {text("31/02/2026"), text("bad date"), num(5)},
                                   {day(2026, 3, 5), text("text amount"), text("abc")},
                                   {day(2026, 3, 5), text("no amount"), CellValue()},
                                   {day(2026, 3, 5), text("grouped"), text("1,000")},
                                   {day(2026, 3, 5), text("exponent"), text("1e3")},
                                   {day(2026, 3, 5), text("two signs"), text("--5")},
                                   {num(46086), text("a number for a date"), num(5)},
                                   {day(2026, 3, 5), text("O'Brien's \"quote\""), text(" 7 ")}});
    const ImportOutcome out = upload(path);
    EXPECT_EQ(out.stored, 2);
    ASSERT_EQ(out.refused.size(), 7);
    const int refusedRows[] = {3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out.refused[i].sheetRow, refusedRows[i]);
    EXPECT_EQ(out.refused[0].reason, QStringLiteral("the date \"31/02/2026\" is not a date"));
    EXPECT_EQ(out.refused[1].reason, QStringLiteral("the amount \"abc\" is not a number"));
    EXPECT_EQ(out.refused[2].reason, QStringLiteral("no amount"));
    EXPECT_TRUE(out.report().startsWith(QStringLiteral("Sucessfully Updated..\n\n2 rows stored.\n\nRows not stored:\nRow 3: the date"))) << out.report().toStdString();
    EXPECT_TRUE(out.report().contains(QStringLiteral("\nRow 5: no amount.")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-03-01 kept 10 INR"), QStringLiteral("2026-03-05 fine 1.25 INR"),
                                     QStringLiteral("2026-03-05 O'Brien's \"quote\" 7 INR")}));
}

// Money spent and money received on a day are totalled apart, each up to 2147483647, and rows
// already stored count. Spent: 2000000000 + 100000000 = 2100000000 fits, but another 100000000
// would make 2200000000, so row 3 is refused. Received: 999999999 twice plus 147483649 is exactly
// 2147483647, so the further 1 in row 7 is refused.
TEST_F(LedgerImportTest, DayTotalsBeyondThe32BitRangeAreRefusedCountingStoredRows)
{
    const QDate d(2026, 3, 5);
    amount(d, QStringLiteral("stored"), 2000000000);
    // Totals are kept by currency: if these dollars were added to the rupees, row 2 would be over
    // the limit as well.
    amount(d, QStringLiteral("dollars"), 2000000000, QStringLiteral("USD"));
    const QString path = workbook({{day(2026, 3, 5), text("fits"), num(100000000)},
                                   {day(2026, 3, 5), text("too much"), num(100000000)},
                                   {day(2026, 3, 5), text("received"), num(-999999999)},
                                   {day(2026, 3, 5), text("received"), num(-999999999)},
                                   {day(2026, 3, 5), text("received"), num(-147483649)},
                                   {day(2026, 3, 5), text("received too"), num(-1)},
                                   {day(2026, 3, 6), text("next day"), num(999999999)}});
    const ImportOutcome out = upload(path);
    EXPECT_EQ(out.stored, 5);
    ASSERT_EQ(out.refused.size(), 2);
    EXPECT_EQ(out.refused[0].sheetRow, 3);
    EXPECT_TRUE(out.refused[0].reason.contains(QStringLiteral("2147483647"))) << out.refused[0].reason.toStdString();
    EXPECT_EQ(out.refused[1].sheetRow, 7);
    // The two rows stored beforehand and sheet rows 2, 4, 5 and 6 make six; row 8 belongs to the
    // next day.
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Uid = ? AND [Date] = ?"), {uid, d}), 6);
}

// An amount that could not be stored exactly is refused, not rounded: it may have four decimals
// and nine digits before the point, and must not be zero. The decimals decide first, so 0.00001 is
// refused for them and not as zero.
TEST_F(LedgerImportTest, AmountsThatWouldBeRoundedZeroOrTooLargeAreRefusedByName)
{
    const QString largest = QStringLiteral("has more than nine digits before the decimal point (the largest amount is 999999999.9999)");
    struct Case { const char* what; CellValue cell; QString reason; QString storedAs; };
    // An empty reason marks a case that is stored, with storedAs as the expected text. In binary
    // floating point 0.1 + 0.2 comes out slightly above 0.3; the import goes by the number as the
    // cell shows it, so that case is not refused for its decimals.
    const Case cases[] = {
        {"zero", num(0), QStringLiteral("is zero"), {}},
        {"zero as text", text("0.0000"), QStringLiteral("is zero"), {}},
        {"rounds to zero", num(0.00001), QStringLiteral("has more than four decimals"), {}},
        {"rounds to zero as text", text("0.00001"), QStringLiteral("has more than four decimals"), {}},
        {"a fifth decimal", num(12.34567), QStringLiteral("has more than four decimals"), {}},
        {"a fifth decimal received", text("-12.34565"), QStringLiteral("has more than four decimals"), {}},
        {"too large", num(1000000000), largest, {}},
        {"too large received", text("-1000000000"), largest, {}},
        {"far too large", num(1e300), largest, {}},
        {"not a number", text("12abc"), QStringLiteral("is not a number"), {}},
        {"the largest", num(999999999.9999), {}, QStringLiteral("999999999.9999")},
        {"the largest received", text("-999999999.9999"), {}, QStringLiteral("-999999999.9999")},
        {"four decimals", num(0.0001), {}, QStringLiteral("0.0001")},
        {"a sum as the sheet shows it", num(0.1 + 0.2), {}, QStringLiteral("0.3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // stored() lists the whole table of the user, so the row of the case before has to go
        // first.
        exec(QStringLiteral("DELETE FROM ExpCalculator"));
        const ImportOutcome out = upload(workbook({{day(2026, 3, c.reason.isEmpty() ? 5 : 6), text(c.what), c.cell}}));
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(out.refused.isEmpty()) << out.report().toStdString();
            EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-03-05 %1 %2 INR").arg(QString::fromUtf8(c.what), c.storedAs)});
            continue;
        }
        EXPECT_EQ(out.stored, 0);
        ASSERT_EQ(out.refused.size(), 1);
        EXPECT_EQ(out.refused[0].sheetRow, 2);
        EXPECT_EQ(out.refused[0].reason, QStringLiteral("the amount \"%1\" %2").arg(c.cell.text(), c.reason));
        EXPECT_TRUE(stored().isEmpty());
    }
}

// The 149 rows fill sheet rows 2 to 150, of which 99 are read. Rows beyond the limit are no error:
// the read succeeds, and the flag makes the report mention them.
TEST_F(LedgerImportTest, OnlyRowsTwoToAHundredAreRead)
{
    std::vector<Row> rows;
    // The remainder of 28 keeps the day between 1 and 28, so each date exists.
    for (int i = 0; i < 149; ++i)
        rows.push_back({day(2026, 1, 1 + i % 28), text("row"), num(i + 1)});
    const ImportRead read = ReadImportRows(workbook(rows));
    ASSERT_EQ(read.rows.size(), 99);
    EXPECT_EQ(read.rows.back().sheetRow, 100);
    EXPECT_TRUE(read.moreRowsAfterLast);
    ImportOutcome out = UploadImportRows(read.rows, QStringLiteral("INR"));
    out.moreRowsAfterLast = read.moreRowsAfterLast;
    EXPECT_EQ(out.stored, 99);
    EXPECT_TRUE(out.report().endsWith(QStringLiteral("Only rows 2 to 100 are read; the rows after row 100 were left out.")));

    rows.resize(99); // exactly up to row 100: nothing left out
    EXPECT_FALSE(ReadImportRows(workbook(rows, QStringLiteral("full.xlsx"))).moreRowsAfterLast);
}

// An empty A2 ends the reading before the first row, even though row 3 is complete. That still
// counts as a success, and uploading no rows reports 0 rows stored. A file that is no workbook
// fails while reading instead, whatever its name ends in.
TEST_F(LedgerImportTest, NoRowsAndNoWorkbook)
{
    const ImportRead none = ReadImportRows(workbook({{CellValue(), text("A2 empty"), num(5)}, {day(2026, 3, 5), text("x"), num(1)}}));
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.rows.isEmpty());
    const ImportOutcome out = UploadImportRows(none.rows, QStringLiteral("INR"));
    EXPECT_EQ(out.report(), QStringLiteral("Sucessfully Updated..\n\n0 rows stored."));

    const QString notes = appPath() + QStringLiteral("/notes.xlsx");
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date;Description;Amount\n");
    f.close();
    const ImportRead bad = ReadImportRows(notes);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.message.contains(QStringLiteral("not a workbook"))) << bad.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
}

// The sample is read in place from the source tree; the directory macro must be a string literal,
// since it is joined to the path at compile time. "Café" checks that a letter outside ASCII
// survives reading.
TEST_F(LedgerImportTest, ReadsAnXlsSavedByASpreadsheetProgram)
{
    const ImportOutcome out = upload(QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/ledger-rows.xls"));
    EXPECT_EQ(out.stored, 3);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-03-05 Café & Co 150 INR"), QStringLiteral("2026-03-05 Bus 25.5 INR"),
                                     QStringLiteral("2026-03-12 Bonus -2000 INR")}));
}

// Each damaged file must give a failed read that names the file and holds no rows. The sound file
// at the end goes through the same process, so a refusal must not spoil later imports.
TEST_F(LedgerImportTest, DamagedSpreadsheetsAreRefusedAndTheImportGoesOn)
{
    for (const char* name : {"crashes-reader-1.xls", "crashes-reader-2.xls", "exhausts-memory-1.xls", "exhausts-memory-2.xls"}) {
        const ImportRead read = ReadImportRows(QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/damaged/") + QString::fromLatin1(name));
        EXPECT_FALSE(read.ok) << name;
        EXPECT_TRUE(read.message.contains(QStringLiteral("%1 cannot be read").arg(QString::fromLatin1(name)))) << read.message.toStdString();
        EXPECT_TRUE(read.rows.isEmpty()) << name;
    }
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
    EXPECT_EQ(upload(QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/ledger-rows.xls")).stored, 3);
}

// Two limits are at work. The general reader refuses bomb.xlsx with TooLarge, while the import has
// a tighter limit for a part, kImportPartBytes, and so refuses large.xlsx too, which the general
// reader still opens.
TEST_F(LedgerImportTest, PartsBeyondWhatALedgerSheetNeedsAreRefused)
{
    const QString sound = workbook({{day(2026, 3, 5), text("Groceries"), num(150)}});
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
    // Copies the sound workbook and puts the padding before the last closing tag of both parts, so
    // the XML stays well formed and only grows. QFile::copy does not overwrite a file, so each
    // call needs a new name.
    auto crafted = [&](const QString& name, const QByteArray& padding) {
        const QString path = appPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(sound, path));
        for (const QString& part : {sheetPart, stringsPart}) {
            QByteArray xml = ZipPart(sound, part);
            const qsizetype close = xml.lastIndexOf("</");
            EXPECT_GT(close, 0) << part.toStdString();
            EXPECT_TRUE(ReplaceZipPart(path, part, xml.insert(close, padding)));
        }
        return path;
    };
    // A small file whose two parts unpack to 60 MB each.
    const QString bomb = crafted(QStringLiteral("bomb.xlsx"), QByteArray(qsizetype(60) << 20, ' '));
    // The spaces pack to less than 1 MB (1 << 20 bytes), so the size on disk does not give the
    // file away.
    EXPECT_LT(QFileInfo(bomb).size(), 1 << 20);
    // Sound parts, but each larger than any ledger sheet of 99 rows.
    const QString large = crafted(QStringLiteral("large.xlsx"), "<!--" + IncompressibleText(kImportPartBytes) + "-->");

    // The padding of large.xlsx alone is already kImportPartBytes long; with the XML around it,
    // both parts are above the limit.
    for (const QString& path : {bomb, large}) {
        const ImportRead read = ReadImportRows(path);
        EXPECT_FALSE(read.ok) << path.toStdString();
        EXPECT_TRUE(read.message.contains(QStringLiteral("is too large"))) << read.message.toStdString();
    }
    Workbook book;
    EXPECT_EQ(Spreadsheet::read(bomb, book).status, Spreadsheet::Status::TooLarge) << "a zip bomb is no workbook for any reader";
    EXPECT_TRUE(Spreadsheet::read(large, book).ok()) << "what only the import cannot use stays readable";
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
}

TEST_F(LedgerImportTest, AFailedSaveStoresNothing)
{
    const QString path = workbook({{day(2026, 3, 5), text("one"), num(1)}, {day(2026, 3, 6), text("two"), num(2)}});
    const ImportRead read = ReadImportRows(path);
    // ABORT undoes just the insert that fired the trigger and leaves the transaction open, so
    // "one" is still committed and only "two" is refused.
    exec(QStringLiteral("CREATE TRIGGER refuse_two BEFORE INSERT ON ExpCalculator WHEN NEW.SpendOnItem = 'two' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const ImportOutcome out = UploadImportRows(read.rows, QStringLiteral("INR"));
    EXPECT_EQ(out.stored, 1);
    ASSERT_EQ(out.refused.size(), 1);
    EXPECT_EQ(out.refused[0].reason, QStringLiteral("the database refused it"));

    // The whole upload is one transaction: when it cannot begin, nothing is written.
    exec(QStringLiteral("BEGIN"));
    // SQLite does not nest BEGIN, so the transaction opened by the test makes the upload's own
    // fail, and saved stays false. The single row counted below is from the first upload.
    const ImportOutcome blocked = UploadImportRows(read.rows, QStringLiteral("INR"));
    exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(blocked.saved);
    EXPECT_TRUE(blocked.report().startsWith(QStringLiteral("Nothing was stored")));
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 1);
}

} // namespace
