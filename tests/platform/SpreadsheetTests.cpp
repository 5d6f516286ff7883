/*
 * Tests reading, writing and showing workbooks, and the small rules beneath: day serials, date
 * formats, numbers as text, cell references and free file names. Many reading tests build an xlsx
 * by hand: workbookXml and sheetXml make parts, workbookParts gathers a sound set and writeZip
 * packs it, so a test can spoil one part and leave the rest good. SpreadsheetTest gives each test
 * its own temporary folder, and readParts packs and reads in one call. Other tests write a
 * workbook and read it back, or read the saved workbooks kept beside the tests.
 */
#include "platform/services/DateText.h"
#include "platform/services/Spreadsheet.h"
#include "platform/services/SpreadsheetFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <zip.h>

// Failure messages show a cell as its kind and text.
void PrintTo(const CellValue& v, std::ostream* os)
{
    *os << int(v.kind()) << ":" << v.text().toStdString();
}

namespace {

using Parts = std::map<std::string, std::string>;

// Writes a zip of the given parts, the way the tests build workbooks by hand.
void writeZip(const QString& path, const Parts& parts)
{
    // A failed ASSERT leaves this function but not the test that called it, which then goes on
    // with whatever file is there.
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at the path. Tests that call readParts
    // several times write the same file again and need this.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : parts) {
        // The final 0 leaves the buffer with the caller, and libzip does not read it until
        // zip_close. The strings live in parts, which outlasts that call, so no copy is needed.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// No content type is listed, and the tests still expect a sound read, so the reader must not
// depend on this part.
const char* const kContentTypes = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";

const char* const kRootRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// sheets is pasted in as raw XML. Its order is the order of the sheets in the workbook, and each
// r:id must be found in kWorkbookRels.
std::string workbookXml(bool date1904, const std::string& sheets)
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)")
        + (date1904 ? R"(<workbookPr date1904="1"/>)" : "<workbookPr/>") + "<sheets>" + sheets + "</sheets></workbook>";
}

// A target is relative to the folder of the workbook part, xl/, unless it begins with a slash and
// so counts from the root of the package. rId1 and rId2 cover both forms.
const char* const kWorkbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

// Cell formats: 0 general, 1 built-in date (14), 2 custom date, 3 two decimals,
// 4 a colour section that is no date, 5 elapsed hours.
const char* const kStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="3"><numFmt numFmtId="164" formatCode="dd\-mm\-yyyy"/><numFmt numFmtId="165" formatCode="[Magenta]0.00;[Red]\-0.00"/>
<numFmt numFmtId="166" formatCode="[h]:mm"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/><xf numFmtId="164"/><xf numFmtId="2"/><xf numFmtId="165"/><xf numFmtId="166"/></cellXfs>
</styleSheet>)";

// Cells point here by position from 0: a plain text, a text in two formatted runs with a phonetic
// guide, a text with an escaped carriage return (_x000D_), and an empty text.
const char* const kSharedStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>Date</t></si>
<si><r><rPr><b/></rPr><t>Groc</t></r><r><t xml:space="preserve">eries </t></r><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>
<si><t>Line_x000D_break</t></si>
<si><t/></si>
</sst>)";

// The rows are pasted in unchecked, which lets a test put in broken XML on purpose.
std::string sheetXml(const std::string& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows + "</sheetData></worksheet>";
}

// The rows given become sheet2.xml, the sheet "Ledger"; sheet1.xml holds one fixed cell, "second",
// so a mix-up of the two shows at once.
Parts workbookParts(const std::string& firstSheetRows, bool date1904 = false)
{
    // The workbook lists sheet2.xml first: "first sheet" is the workbook's order, not the file name.
    return {{"[Content_Types].xml", kContentTypes},
            {"_rels/.rels", kRootRels},
            {"xl/workbook.xml", workbookXml(date1904, R"(<sheet name="Ledger" sheetId="2" r:id="rId2"/><sheet name="Other" sheetId="1" r:id="rId1"/>)")},
            {"xl/_rels/workbook.xml.rels", kWorkbookRels},
            {"xl/sharedStrings.xml", kSharedStrings},
            {"xl/styles.xml", kStyles},
            {"xl/worksheets/sheet2.xml", sheetXml(firstSheetRows)},
            {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>second</t></is></c></row>)")}};
}

class SpreadsheetTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    Spreadsheet::Result readParts(const Parts& parts, Workbook& book, const Spreadsheet::ReadOptions& options = {})
    {
        // The same file is used for each call, so a test that needs several files side by side
        // calls writeZip itself.
        const QString file = path(QStringLiteral("book.xlsx"));
        writeZip(file, parts);
        return Spreadsheet::read(file, book, options);
    }

    QTemporaryDir m_dir;
};

TEST_F(SpreadsheetTest, ReadsSharedInlineAndOtherTypedCells)
{
    // The third row and its cells carry no reference, and G2 is a shared string cell without an
    // index.
    Workbook book;
    const auto res = readParts(workbookParts(R"(
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c><c r="B2"><v>1500</v></c><c r="C2"><v>-25.5</v></c>
  <c r="D2" t="b"><v>1</v></c><c r="E2" t="e"><v>#DIV/0!</v></c><c r="F2" t="str"><f>A1&amp;"x"</f><v>Datex</v></c><c r="G2" t="s"/></row>
<row><c><v>7</v></c><c><v>8</v></c></row>
)"), book);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    ASSERT_EQ(book.sheetCount(), 2);
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(s.name(), QStringLiteral("Ledger"));
    EXPECT_EQ(s.cell(1, 1).text(), QStringLiteral("Date"));
    EXPECT_EQ(s.cell(1, 2).text(), QStringLiteral("Groceries ")); // runs joined, phonetic guide left out
    EXPECT_EQ(s.cell(1, 3).text(), QStringLiteral("Line\rbreak"));
    // D1 points to the empty shared string and must count as blank.
    EXPECT_TRUE(s.cell(1, 4).isBlank());
    EXPECT_EQ(s.cell(2, 1).text(), QStringLiteral("inline"));
    EXPECT_EQ(s.cell(2, 2).kind(), CellValue::Kind::Number);
    EXPECT_EQ(s.cell(2, 2).text(), QStringLiteral("1500"));
    EXPECT_EQ(s.cell(2, 3).number(), -25.5);
    // A boolean is stored as 1 and shown as the word a spreadsheet would show.
    EXPECT_EQ(s.cell(2, 4).text(), QStringLiteral("TRUE"));
    EXPECT_EQ(s.cell(2, 5).kind(), CellValue::Kind::Error);
    EXPECT_EQ(s.cell(2, 6).text(), QStringLiteral("Datex")); // a formula's last result
    // No index means no value: the cell must be empty, not take shared string 0, which is "Date".
    EXPECT_TRUE(s.cell(2, 7).isEmpty());
    // Rows and cells without a reference follow the ones before them.
    EXPECT_EQ(s.cell(3, 1).number(), 7);
    EXPECT_EQ(s.cell(3, 2).number(), 8);
    // The second sheet is sheet1.xml, so the workbook's list decided the order.
    EXPECT_EQ(book.sheet(1).cell(1, 1).text(), QStringLiteral("second"));
}

TEST_F(SpreadsheetTest, NumbersBecomeDatesOnlyThroughDateStyles)
{
    // The number 45658 comes back under several styles, so the style alone decides whether it is a
    // date. The s attribute counts in cellXfs; the entry in cellStyleXfs, which has a date format,
    // must not shift that count.
    const std::string rows = R"(<row r="2">
<c r="A2" s="1"><v>45658</v></c><c r="B2" s="2"><v>45658.75</v></c><c r="C2" s="3"><v>45658</v></c>
<c r="D2" s="4"><v>45658</v></c><c r="E2" s="5"><v>0.5</v></c><c r="F2" t="d"><v>2026-03-05</v></c><c r="G2" s="1"><v>61</v></c><c r="H2" s="1"><v>59</v></c>
</row>)";
    Workbook book;
    ASSERT_TRUE(readParts(workbookParts(rows), book).ok());
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(s.cell(2, 1).kind(), CellValue::Kind::DateTime);
    EXPECT_EQ(s.cell(2, 1).date(), QDate(2025, 1, 1));
    EXPECT_EQ(s.cell(2, 2).date(), QDate(2025, 1, 1));
    // The fraction is the part of the day: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(s.cell(2, 2).time(), QTime(18, 0));
    EXPECT_EQ(s.cell(2, 3).kind(), CellValue::Kind::Number);
    EXPECT_EQ(s.cell(2, 4).kind(), CellValue::Kind::Number); // [Magenta] is a colour, not minutes
    // 0.5 has no whole day, so the cell holds a time, 12:00, and no date.
    EXPECT_FALSE(s.cell(2, 5).date().isValid());
    EXPECT_EQ(s.cell(2, 5).time(), QTime(12, 0));
    EXPECT_EQ(s.cell(2, 6).date(), QDate(2026, 3, 5));
    // Excel's 1900 system counts a 29 February 1900, which did not exist, as day 60. Days 59 and
    // 61 stand on either side of it and must still give the true dates, 28 February and 1 March.
    EXPECT_EQ(s.cell(2, 7).date(), QDate(1900, 3, 1));
    EXPECT_EQ(s.cell(2, 8).date(), QDate(1900, 2, 28));
    EXPECT_EQ(s.cell(2, 1).text(), DateText::toShort(QDate(2025, 1, 1)));

    // The same day numbers in a workbook counted from 1904 fall four years and a day later.
    Workbook book1904;
    ASSERT_TRUE(readParts(workbookParts(rows, true), book1904).ok());
    EXPECT_TRUE(book1904.date1904());
    // The two systems lie 1462 days apart, so 45658 moves from 2025-01-01 to 2029-01-02.
    EXPECT_EQ(book1904.sheet(0).cell(2, 1).date(), QDate(2029, 1, 2));
    EXPECT_EQ(book1904.sheet(0).cell(2, 6).date(), QDate(2026, 3, 5)); // written as a date, not a number
}

TEST_F(SpreadsheetTest, ReadOptionsBoundWhatIsKept)
{
    Workbook book;
    Spreadsheet::ReadOptions options;
    // Going past these bounds is no error. B1 falls outside the single column and row 3 beyond the
    // two rows, which leaves A1 and A2.
    options.firstSheetOnly = true;
    options.maxRows = 2;
    options.maxColumns = 1;
    ASSERT_TRUE(readParts(workbookParts(R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>
<row r="2"><c r="A2"><v>3</v></c></row><row r="3"><c r="A3"><v>4</v></c></row>)"), book, options).ok());
    ASSERT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.sheet(0).cellCount(), 2u);
    EXPECT_EQ(book.sheet(0).lastRow(), 2);
    EXPECT_EQ(book.sheet(0).lastColumn(), 1);
}

TEST_F(SpreadsheetTest, RefusesFilesThatAreNoSoundWorkbook)
{
    using Spreadsheet::Status;
    // A real workbook, then cut short: the end of the zip is missing.
    writeZip(path(QStringLiteral("whole.xlsx")), workbookParts(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    QFile whole(path(QStringLiteral("whole.xlsx")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // A zip keeps its directory at the end, so half the file still begins like a zip but can no
    // longer be opened. That must be told as damaged, not as some other kind of file.
    const QByteArray bytes = whole.readAll();
    QFile cut(path(QStringLiteral("cut.xlsx")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    QFile text(path(QStringLiteral("notes.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // A CSV under a workbook's name: the content decides, not the ending.
    text.write("Date,Description,Amount\n5/3/2026,Groceries,150\n");
    text.close();
    // A sound zip that has no workbook inside.
    writeZip(path(QStringLiteral("photos.zip")), {{"photo.txt", "not a workbook"}});

    // The c element is not closed before its row ends, so the XML is broken while the zip around
    // it is sound.
    Parts badXml = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>");
    writeZip(path(QStringLiteral("badxml.xlsx")), badXml);
    // The shared strings have four entries, 0 to 3, so index 99 points nowhere.
    writeZip(path(QStringLiteral("badindex.xlsx")), workbookParts(R"(<row r="1"><c r="A1" t="s"><v>99</v></c></row>)"));
    Parts noSheet = workbookParts("");
    // The workbook and its relationships still name the sheet whose part is taken away.
    noSheet.erase("xl/worksheets/sheet2.xml");
    writeZip(path(QStringLiteral("nosheet.xlsx")), noSheet);

    const struct {
        const char* file;
        Status status;
    } cases[] = {
        {"cut.xlsx", Status::Damaged},
        {"notes.xlsx", Status::NotAWorkbook},
        {"photos.zip", Status::NotAWorkbook},
        {"badxml.xlsx", Status::Damaged},
        {"badindex.xlsx", Status::Damaged},
        {"nosheet.xlsx", Status::Damaged},
        {"missing.xlsx", Status::NotFound},
    };
    for (const auto& c : cases) {
        Workbook book;
        // A sheet is put in beforehand so that a read which clears or half fills the target before
        // it fails is noticed.
        book.addSheet(QStringLiteral("kept"));
        const auto res = Spreadsheet::read(path(QString::fromLatin1(c.file)), book);
        EXPECT_EQ(res.status, c.status) << c.file << ": " << res.message.toStdString();
        // The message must name the file, so that it makes sense without its context.
        EXPECT_TRUE(res.message.contains(QString::fromLatin1(c.file))) << res.message.toStdString();
        EXPECT_EQ(book.sheetCount(), 1) << c.file << ": a failed read leaves the target alone";
    }
}

TEST_F(SpreadsheetTest, RefusesOversizedPartsAndTooManyCells)
{
    // A part that unpacks beyond the limit, whatever its packed size.
    Parts big = workbookParts(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    // The text is 64 MB and 16 bytes long, which the default options must refuse.
    big["xl/sharedStrings.xml"] = std::string(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>)")
        + std::string((std::size_t(64) << 20) + 16, ' ') + "</t></si></sst>";
    Workbook book;
    auto res = readParts(big, book);
    EXPECT_EQ(res.status, Spreadsheet::Status::TooLarge) << res.message.toStdString();
    // The message names the part that is too large.
    EXPECT_TRUE(res.message.contains(QStringLiteral("sharedStrings"))) << res.message.toStdString();

    Spreadsheet::ReadOptions tight;
    // Each of the fifty rows takes at least 32 characters, so the sheet alone is over 1600 bytes
    // and passes this limit.
    tight.maxPartBytes = 1000;
    std::string rows;
    for (int r = 1; r <= 50; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(r) + "</v></c></row>";
    res = readParts(workbookParts(rows), book, tight);
    EXPECT_EQ(res.status, Spreadsheet::Status::TooLarge);

    Spreadsheet::ReadOptions fewCells;
    // Fifty cells against a limit of ten. Unlike maxRows and maxColumns, which leave cells out,
    // this limit fails the read.
    fewCells.maxCells = 10;
    res = readParts(workbookParts(rows), book, fewCells);
    EXPECT_EQ(res.status, Spreadsheet::Status::TooLarge);

    QFile huge(path(QStringLiteral("huge.xlsx")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // These are the first bytes of a zip entry, but no archive follows. TooLarge, where an attempt
    // to open the file would have found it damaged, shows that the file size is checked first.
    huge.write("PK\x03\x04");
    huge.resize(2048);
    huge.close();
    Spreadsheet::ReadOptions smallFiles;
    smallFiles.maxFileBytes = 1024;
    EXPECT_EQ(Spreadsheet::read(huge.fileName(), book, smallFiles).status, Spreadsheet::Status::TooLarge);
}

TEST_F(SpreadsheetTest, PartsPackedFarTighterThanAWorkbookAreRefused)
{
    auto padded = [](qsizetype blanks) {
        Parts parts = workbookParts(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
        // The blanks go in front of the closing tag, where they mean nothing in XML. The part
        // stays valid, and only its size and packing change.
        parts["xl/sharedStrings.xml"].insert(parts["xl/sharedStrings.xml"].rfind("</sst>"), std::size_t(blanks), ' ');
        return parts;
    };
    Workbook book;
    // 30 MB of blanks pack to a few kB: within the size limit, far beyond any workbook's packing.
    auto res = readParts(padded(qsizetype(30) << 20), book);
    EXPECT_EQ(res.status, Spreadsheet::Status::TooLarge) << res.message.toStdString();
    EXPECT_TRUE(res.message.contains(QStringLiteral("sharedStrings"))) << res.message.toStdString();
    // Small parts pack as tightly as they like.
    res = readParts(padded(Spreadsheet::kRatioGraceBytes - 4096), book);
    // Taking 4096 off leaves room for the part's own text, so the whole part stays under the size
    // from which the ratio is looked at.
    EXPECT_TRUE(res.ok()) << res.message.toStdString();
    Spreadsheet::ReadOptions noRatio;
    // 0 turns the ratio check off. The same 30 MB are then read, so the ratio was the one thing
    // that had barred them.
    noRatio.maxPackRatio = 0;
    EXPECT_TRUE(readParts(padded(qsizetype(30) << 20), book, noRatio).ok());
}

TEST_F(SpreadsheetTest, SheetsBeyondTheLimitAreRefusedUnlessOnlyTheFirstIsRead)
{
    Spreadsheet::ReadOptions oneSheet;
    // workbookParts makes two sheets, one more than allowed.
    oneSheet.maxSheets = 1;
    Workbook book;
    const auto res = readParts(workbookParts(""), book, oneSheet);
    EXPECT_EQ(res.status, Spreadsheet::Status::TooLarge);
    EXPECT_TRUE(res.message.contains(QStringLiteral("too many sheets"))) << res.message.toStdString();
    // With the first sheet alone asked for, the second no longer counts towards the limit.
    oneSheet.firstSheetOnly = true;
    EXPECT_TRUE(readParts(workbookParts(""), book, oneSheet).ok());
}

TEST_F(SpreadsheetTest, SheetsWithoutANameAreWrittenUnderOneOfTheirOwn)
{
    Workbook out;
    // An unnamed sheet is named by its position. The first would be "Sheet1", but the second sheet
    // has that name, so it becomes "Sheet1 (2)"; the names given by the caller are left as they
    // are.
    out.addSheet(QString()).setCell(1, 1, CellValue::fromNumber(1));
    out.addSheet(QStringLiteral("Sheet1")).setCell(1, 1, CellValue::fromNumber(2));
    out.addSheet(QString()).setCell(1, 1, CellValue::fromNumber(3));
    // Close to the name the third sheet receives, but not equal to it, so "Sheet3" stays free.
    // This sheet has no cells and must still be written.
    out.addSheet(QStringLiteral("sheet3 (2)"));
    const QString file = path(QStringLiteral("names.xlsx"));
    const auto res = Spreadsheet::write(out, file);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    Workbook in;
    ASSERT_TRUE(Spreadsheet::read(file, in).ok());
    QStringList names;
    for (int i = 0; i < in.sheetCount(); ++i)
        names << in.sheet(i).name();
    EXPECT_EQ(names, (QStringList{"Sheet1 (2)", "Sheet1", "Sheet3", "sheet3 (2)"}));
    EXPECT_EQ(in.sheet(2).cell(1, 1).number(), 3);
}

TEST_F(SpreadsheetTest, WrittenWorkbookReadsBackWithItsTypes)
{
    Workbook out;
    Sheet& s = out.addSheet(QStringLiteral("Sheet1"));
    s.setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
    // The ampersand and the quotes have to be escaped in the XML, and the ß must keep its
    // encoding.
    s.setCell(1, 2, CellValue::fromText(QStringLiteral("Kaffee & Kuchen \"groß\"")));
    s.setCell(2, 1, CellValue::fromDateTime(QDate(2026, 3, 5)));
    s.setCell(2, 2, CellValue::fromDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    // A time without a date must not come back with a day added to it.
    s.setCell(2, 3, CellValue::fromDateTime(QDate(), QTime(18, 15, 30)));
    s.setCell(3, 1, CellValue::fromNumber(-1750.25));
    s.setCell(3, 2, CellValue::fromBoolean(false));
    // Z100, far from the other cells, so the empty rows and columns between must not move it.
    s.setCell(100, 26, CellValue::fromNumber(1));
    out.addSheet(QStringLiteral("Second")).setCell(1, 1, CellValue::fromText(QStringLiteral("x")));
    const QString file = path(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(Spreadsheet::write(out, file).ok());

    Workbook in;
    const auto res = Spreadsheet::read(file, in);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    ASSERT_EQ(in.sheetCount(), 2);
    // The whole map is compared, so a cell too many, a missing one or a number that came back as
    // text would fail as well.
    EXPECT_EQ(in.sheet(0).cells(), s.cells());
    EXPECT_EQ(in.sheet(1).name(), QStringLiteral("Second"));
}

TEST_F(SpreadsheetTest, FailedWriteKeepsTheExistingFile)
{
    const QString file = path(QStringLiteral("keep.xlsx"));
    Workbook good;
    good.addSheet(QStringLiteral("Sheet1")).setCell(1, 1, CellValue::fromText(QStringLiteral("kept")));
    ASSERT_TRUE(Spreadsheet::write(good, file).ok());

    Workbook bad;
    // A slash and brackets are not allowed in a sheet name, so this write is bound to fail.
    bad.addSheet(QStringLiteral("no/slashes[allowed]")).setCell(1, 1, CellValue::fromNumber(1));
    const auto res = Spreadsheet::write(bad, file);
    EXPECT_EQ(res.status, Spreadsheet::Status::WriteFailed);
    Workbook back;
    ASSERT_TRUE(Spreadsheet::read(file, back).ok());
    EXPECT_EQ(back.sheet(0).cell(1, 1).text(), QStringLiteral("kept"));
    // Hidden files are listed too, so a half-written helper file left behind by the failed write
    // would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.xlsx")});

    // The folder does not exist; write reports that as a failure and does not create it.
    EXPECT_EQ(Spreadsheet::write(good, path(QStringLiteral("no/such/folder.xlsx"))).status, Spreadsheet::Status::WriteFailed);
}

TEST_F(SpreadsheetTest, ShowInApplicationWritesANewFileAndSaysWhereWhenItCannotOpen)
{
    Workbook book;
    book.addSheet(QStringLiteral("Sheet1")).setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
    QStringList opened;
    QString first;
    // The opener stands in for the desktop: it notes the path and reports success.
    auto res = Spreadsheet::showInApplication(book, m_dir.path(), QStringLiteral("Expense"),
                                              [&](const QString& p) { opened << p; return true; }, &first);
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(first, path(QStringLiteral("Expense.xlsx")));
    EXPECT_EQ(opened, QStringList{first});

    QString second;
    // The first file already has the plain name, so this one is numbered. The opener refuses, but
    // the path is still returned and the file must be there, so the message can tell the user
    // where to find it.
    res = Spreadsheet::showInApplication(book, m_dir.path(), QStringLiteral("Expense"), [](const QString&) { return false; }, &second);
    EXPECT_EQ(res.status, Spreadsheet::Status::OpenFailed);
    EXPECT_EQ(second, path(QStringLiteral("Expense (2).xlsx")));
    EXPECT_TRUE(res.message.contains(QDir::toNativeSeparators(second)));
    Workbook back;
    EXPECT_TRUE(Spreadsheet::read(second, back).ok());
}

TEST(SpreadsheetRules, DaySerialsOfBothDateSystems)
{
    // A fraction does not move the day: 45658.99 is still 2025-01-01. 0 is a day in the 1904
    // system alone, and 44196 there is the same day as 45658 in the other, 1462 less. A number
    // without a day gives an invalid date.
    const struct {
        double serial;
        bool date1904;
        QDate date;
    } cases[] = {
        {1, false, QDate(1900, 1, 1)},   {59, false, QDate(1900, 2, 28)}, {61, false, QDate(1900, 3, 1)},
        {45658, false, QDate(2025, 1, 1)}, {45658.99, false, QDate(2025, 1, 1)}, {0, true, QDate(1904, 1, 1)},
        {44196, true, QDate(2025, 1, 1)}, {-1, false, QDate()},        {0, false, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spreadsheet::serialToDate(c.serial, c.date1904), c.date) << c.serial << (c.date1904 ? " (1904)" : "");
    EXPECT_EQ(Spreadsheet::serialToTime(45658.25), QTime(6, 0));
    // Less than a hundredth of a second before midnight: the time is rounded and wraps to 0:00
    // instead of showing 23:59:59.
    EXPECT_EQ(Spreadsheet::serialToTime(45658.9999999), QTime(0, 0));
}

TEST(SpreadsheetRules, DateFormatsAreToldFromNumberFormats)
{
    // Ids below 164 are built in and are told by the number, with no code given. From 164 on the
    // code decides. Letters in quotes, after a backslash or in a colour or locale bracket do not
    // count, but the elapsed hours of [h] do. Only the first section is judged, so the yyyy in
    // 0;"d"yyyy does not make a date.
    const struct {
        int id;
        const char* code;
        bool date;
    } cases[] = {
        {14, "", true},           {22, "", true},           {2, "", false},        {49, "", false},
        {164, "dd/mm/yyyy", true}, {164, "mmm yy", true},   {164, "hh:mm", true},  {164, "[h]:mm:ss", true},
        {164, "0.00", false},     {164, "General", false},  {164, "\"day\" 0", false}, {164, "[Red]#,##0", false},
        {164, "[$-409]0.00", false}, {164, "0.00E+00", false}, {164, "0;\"d\"yyyy", false}, {164, "#\\d0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spreadsheet::detail::isDateFormat(c.id, QString::fromLatin1(c.code)), c.date) << c.id << " " << c.code;
}

TEST(SpreadsheetRules, NumbersAsPlainText)
{
    // The text has no exponent at either end of the range, no trailing digits from binary rounding
    // (0.1 + 0.2 gives 0.3) and no sign on a negative zero.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500, "1500"}, {1750.5, "1750.5"}, {-250.25, "-250.25"}, {0.1 + 0.2, "0.3"},
        {1e20, "100000000000000000000"}, {0.00001, "0.00001"}, {-0.0, "0"}, {3000000000.0, "3000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(SpreadsheetRules, CellReferences)
{
    int row = 0;
    int column = 0;
    ASSERT_TRUE(CellRef::parse(QStringLiteral("C2"), &row, &column));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    // The dollar signs of an absolute reference are skipped. Letters count in base 26 with A as 1,
    // so AB is 1 * 26 + 2 = 28.
    ASSERT_TRUE(CellRef::parse(QStringLiteral("$AB$10"), &row, &column));
    EXPECT_EQ(column, 28);
    // XFE and row 1048577 are each one past the last column, XFD, and the last row, 1048576, of an
    // xlsx sheet. Row 0 does not exist, and a range is not a cell.
    for (const char* bad : {"", "12", "A", "A0", "XFE1", "A1048577", "A1:B2", "1A"})
        EXPECT_FALSE(CellRef::parse(QString::fromLatin1(bad), &row, &column)) << bad;
    EXPECT_EQ(CellRef::name(2, 28), QStringLiteral("AB2"));
    // ZZ is 26 * 26 + 26 = 702, the last name of two letters, so 703 is where a third one begins.
    EXPECT_EQ(CellRef::columnName(702), QStringLiteral("ZZ"));
    EXPECT_EQ(CellRef::columnName(703), QStringLiteral("AAA"));
}

TEST(SpreadsheetRules, FreeFileNamesNeverTakeAnExistingFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(Spreadsheet::freeFileName(dir.path(), QStringLiteral("Expense")), dir.filePath(QStringLiteral("Expense.xlsx")));
    // Opening for writing creates an empty file, and an empty file takes a name as well. With both
    // names gone the next free number is 3.
    for (const char* taken : {"Expense.xlsx", "Expense (2).xlsx"}) {
        QFile f(dir.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Spreadsheet::freeFileName(dir.path(), QStringLiteral("Expense")), dir.filePath(QStringLiteral("Expense (3).xlsx")));
}

} // namespace

namespace {

// Workbooks saved by a real spreadsheet program, in both file formats and both date systems.
class SavedWorkbookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SavedWorkbookTest, ReadsTheLedgerRowsAsSaved)
{
    // The macro is joined to the text next to it, so it must itself be a string literal. The
    // parameter is the bare file name.
    const QString file = QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/") + QString::fromLatin1(GetParam());
    Workbook book;
    const auto res = Spreadsheet::read(file, book);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    // The file name tells which date system to expect. The dates checked below are the same for
    // both, so a reader that mixed up the systems would be 1462 days off.
    EXPECT_EQ(book.date1904(), QString::fromLatin1(GetParam()).contains(QStringLiteral("1904")));
    ASSERT_EQ(book.sheetCount(), 2);
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(s.name(), QStringLiteral("Expenses"));
    EXPECT_EQ(s.cell(1, 1).text(), QStringLiteral("Date"));
    EXPECT_EQ(s.cell(1, 3).text(), QStringLiteral("Amount"));
    EXPECT_EQ(s.cell(2, 1).kind(), CellValue::Kind::DateTime);
    EXPECT_EQ(s.cell(2, 1).date(), QDate(2026, 3, 5));
    // The accent and the ampersand must come through from the older binary format as well as from
    // the XML one.
    EXPECT_EQ(s.cell(2, 2).text(), QStringLiteral("Café & Co"));
    EXPECT_EQ(s.cell(2, 3).number(), 150);
    EXPECT_EQ(s.cell(3, 3).text(), QStringLiteral("25.5"));
    EXPECT_EQ(s.cell(4, 1).date(), QDate(2026, 3, 12));
    EXPECT_EQ(s.cell(4, 3).number(), -2000);
    // Row 5 is a gap in the ledger. The rows after it must keep their numbers, so the next date is
    // found in row 6.
    EXPECT_TRUE(s.cell(5, 1).isBlank());
    EXPECT_EQ(s.cell(6, 1).date(), QDate(2026, 3, 20));
    EXPECT_EQ(book.sheet(1).cell(1, 1).text(), QStringLiteral("second sheet"));
}

INSTANTIATE_TEST_SUITE_P(FromCalc, SavedWorkbookTest,
                         ::testing::Values("ledger-rows.xls", "ledger-rows-1904.xls", "ledger-rows.xlsx", "ledger-rows-1904.xlsx"));

TEST(SpreadsheetXls, RefusesABrokenCompoundFile)
{
    QTemporaryDir dir;
    QFile whole(QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/ledger-rows.xls"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath(QStringLiteral("cut.xls")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The header of a compound file takes its first 512 bytes, so 1500 bytes keep the header but
    // lose most of what it points to.
    cut.write(bytes.left(1500));
    cut.close();
    Workbook book;
    const auto res = Spreadsheet::read(cut.fileName(), book);
    EXPECT_FALSE(res.ok());
    // Either status will do, as the cut may be noticed while the container is opened or while the
    // workbook in it is read.
    EXPECT_TRUE(res.status == Spreadsheet::Status::Damaged || res.status == Spreadsheet::Status::NotAWorkbook) << res.message.toStdString();
    // The failed read must not have added a sheet to the empty workbook.
    EXPECT_EQ(book.sheetCount(), 0);
}

} // namespace
