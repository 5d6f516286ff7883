/*
 * Runs the price download macro on workbooks built in memory, with a local HTTP server in place of
 * the price service, and then the host that opens a template, runs the macro by name and shows the
 * result as a new file. parameterBook fills the first sheet with the dates, frequency, data type
 * and symbols the macro reads, and settingsFor points the macro at the server. The host tests add
 * a fixed clock, a template in a temporary folder and a list of the paths given to the opener.
 */
#include "platform/services/Clock.h"
#include "platform/services/MacroHost.h"
#include "platform/services/PriceHistoryMacro.h"
#include "platform/services/Spreadsheet.h"
#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two priced days and one of nulls. The null day still counts as a row, which is why the status
// texts below say "Downloaded 3 rows".
const QByteArray kCsv =
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2025-01-01,10.5,11,10,10.75,10.7,1200\n"
    "2025-02-01,10.8,12.25,10.1,12,11.9,900\n"
    "2025-03-01,null,null,null,null,null,null\n";

// The first sheet as the share register leaves it.
Workbook parameterBook(const QStringList& symbols, const QString& frequency = QStringLiteral("Monthly"),
                       const QString& type = QStringLiteral("Adj Close"))
{
    // Cells are given as row, column: the dates go to B2 and B3, the frequency to E2, the data
    // type to E3 and the symbols to row 17 from column B on. The refusal test expects messages
    // that name these cells, so the places must stay in step with the macro.
    Workbook book;
    Sheet& first = book.addSheet(QStringLiteral("Market History"));
    PriceHistoryMacro::writeLabels(first);
    first.setCell(2, 2, CellValue::fromDateTime(QDate(2025, 1, 1)));
    first.setCell(3, 2, CellValue::fromDateTime(QDate(2025, 12, 31)));
    first.setCell(2, 5, CellValue::fromText(frequency));
    first.setCell(3, 5, CellValue::fromText(type));
    for (int i = 0; i < symbols.size(); ++i) {
        first.setCell(17, 2 + i, CellValue::fromText(symbols[i]));
        first.setCell(15, 2 + i, CellValue::fromNumber(10 + i));
    }
    return book;
}

PriceHistoryMacro::Settings settingsFor(const LoopbackHttpServer& server)
{
    // The symbol stands right before the question mark, so a route such as "/h/BAD?" names one
    // whole symbol and not others that begin alike. The limits are 5000 ms and 1 << 20 bytes.
    return {server.url(QStringLiteral("/h/{symbol}?p={start}-{end}&i={frequency}&t={type}")), {5000, 1 << 20}, {}};
}

TEST(PriceHistoryMacroTest, WritesOneSheetPerSymbolAndNamesTheFailures)
{
    // The two routes give BAD and HTML answers of their own; the other symbols get the good CSV,
    // so "=1+1" and "../x" can fail only by the way they are handled.
    LoopbackHttpServer server(200, kCsv);
    server.route("/h/BAD?", 404, "no such symbol");
    server.route("/h/HTML?", 200, "<html><body>Consent</body></html>");
    // The six symbols take columns 2 to 7, so INFY stands in both 2 and 7. TCS goes to column 10,
    // behind the gap.
    Workbook book = parameterBook({"INFY", "BAD", "=1+1", "../x", "HTML", "INFY"});
    book.sheet(0).setCell(17, 9, CellValue()); // a gap before the end is passed over
    book.sheet(0).setCell(17, 10, CellValue::fromText(QStringLiteral("TCS")));

    const PriceHistoryMacro::Result res = PriceHistoryMacro::Historical_Prices(book, settingsFor(server));
    // The run as a whole is ok although two symbols failed: a failed download is listed by symbol
    // and does not stop the ones after it.
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    EXPECT_EQ(res.downloaded, (QStringList{"INFY", "=1+1", "../x", "TCS"}));
    EXPECT_EQ(res.failed, (QStringList{"BAD", "HTML"}));
    // Seven cells hold a symbol, but INFY is there twice, which leaves six requests.
    EXPECT_EQ(server.requests(), 6) << "INFY is asked for once";

    QStringList names;
    for (int i = 0; i < book.sheetCount(); ++i)
        names << book.sheet(i).name();
    // Sheets follow the first mention of each symbol, and a failed symbol gets one too. In "../x"
    // the slash becomes an underscore because a sheet name may not hold it, while "=1+1" can stay
    // as it is.
    EXPECT_EQ(names, (QStringList{"Market History", "INFY", "BAD", "=1+1", ".._x", "HTML", "TCS"}));

    const Sheet& infy = *book.sheetByName(QStringLiteral("INFY"));
    EXPECT_EQ(infy.cell(1, 2), CellValue::fromText(QStringLiteral("INFY")));
    // Row 5 holds the headings and the days start in row 6, so the null day of March is row 8: its
    // date is kept and its value cell left empty.
    EXPECT_EQ(infy.cell(5, 1), CellValue::fromText(QStringLiteral("Date")));
    EXPECT_EQ(infy.cell(5, 2), CellValue::fromText(QStringLiteral("Adj Close")));
    EXPECT_EQ(infy.cell(6, 1), CellValue::fromDateTime(QDate(2025, 1, 1)));
    EXPECT_EQ(infy.cell(6, 2), CellValue::fromNumber(10.7));
    EXPECT_EQ(infy.cell(7, 2), CellValue::fromNumber(11.9));
    EXPECT_EQ(infy.cell(8, 1), CellValue::fromDateTime(QDate(2025, 3, 1)));
    EXPECT_TRUE(infy.cell(8, 2).isEmpty()) << "a null day stays empty";

    const Sheet& formula = *book.sheetByName(QStringLiteral("=1+1"));
    EXPECT_EQ(formula.cell(1, 2), CellValue::fromText(QStringLiteral("=1+1"))) << "a symbol is plain text";
    const Sheet& bad = *book.sheetByName(QStringLiteral("BAD"));
    EXPECT_EQ(bad.cell(5, 1), CellValue::fromText(QStringLiteral("Download failed")));
    EXPECT_EQ(bad.cell(5, 2), CellValue::fromText(QStringLiteral("the service answered 404")));
    // Nothing follows the reason in row 5, so a failed sheet cannot be taken for one with prices.
    EXPECT_EQ(bad.lastRow(), 5);

    const Sheet& first = book.sheet(0);
    // Row 18 reports under each symbol cell. Columns 2 and 7 both show the three rows of INFY's
    // single download, and the gap in column 9 gets no text.
    EXPECT_EQ(first.cell(18, 2).text(), QStringLiteral("Downloaded 3 rows"));
    EXPECT_EQ(first.cell(18, 3).text(), QStringLiteral("Failed: the service answered 404"));
    EXPECT_TRUE(first.cell(18, 6).text().startsWith(QStringLiteral("Failed: the answer is a web page")));
    EXPECT_EQ(first.cell(18, 7).text(), QStringLiteral("Downloaded 3 rows"));
    EXPECT_TRUE(first.cell(18, 9).isEmpty());
    EXPECT_EQ(first.cell(18, 10).text(), QStringLiteral("Downloaded 3 rows"));
    EXPECT_EQ(first.cell(17, 3), CellValue::fromText(QStringLiteral("BAD"))) << "the parameters stay";
}

TEST(PriceHistoryMacroTest, RefusesParametersThatGiveNoQuestion)
{
    LoopbackHttpServer server(200, kCsv);
    struct Case { const char* name; Workbook book; const char* why; };
    Workbook noStart = parameterBook({"INFY"});
    noStart.sheet(0).setCell(2, 2, CellValue::fromText(QStringLiteral("soon")));
    Workbook backwards = parameterBook({"INFY"});
    backwards.sheet(0).setCell(3, 2, CellValue::fromDateTime(QDate(2024, 1, 1)));
    // The array is not const because the macro writes into the workbook it is given.
    Case cases[] = {
        {"no sheet", Workbook(), "no sheet"},
        {"start not a date", std::move(noStart), "B2 and B3"},
        {"end before start", std::move(backwards), "B2 and B3"},
        {"frequency", parameterBook({"INFY"}, QStringLiteral("Hourly")), "E2"},
        {"data type", parameterBook({"INFY"}, QStringLiteral("Daily"), QStringLiteral("Price")), "E3"},
    };
    for (Case& c : cases) {
        const PriceHistoryMacro::Result res = PriceHistoryMacro::Historical_Prices(c.book, settingsFor(server));
        EXPECT_FALSE(res.ok) << c.name;
        // The reason must lead the user to the cells to correct: B2 and B3 for the dates, E2 for
        // the frequency, E3 for the data type.
        EXPECT_TRUE(res.error.contains(QString::fromUtf8(c.why))) << c.name << ": " << res.error.toStdString();
    }
    // The parameters are checked before the first download, so a refused run costs no request.
    EXPECT_EQ(server.requests(), 0);

    // Dates typed as text in the short form or as ISO are read as well.
    Workbook typed = parameterBook({"INFY"});
    typed.sheet(0).setCell(2, 2, CellValue::fromText(QStringLiteral("2025-01-01")));
    EXPECT_TRUE(PriceHistoryMacro::Historical_Prices(typed, settingsFor(server)).ok);
}

TEST(PriceHistoryMacroTest, SheetNamesAreUsableAndUnique)
{
    struct Case { const char* symbol; QStringList taken; const char* expected; };
    const Case cases[] = {
        {"INFY", {}, "INFY"},
        {"a/b\\c?d*e[f]g:h", {}, "a_b_c_d_e_f_g_h"},
        {"'quoted'", {}, "quoted"},
        {"infy", {"INFY"}, "infy (2)"},
        {"X", {"X", "x (2)"}, "X (3)"},
        {"history", {}, "Symbol history"},
        {"", {}, "Symbol"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0 (2)"},
        // Nothing left once blanks and apostrophes are off: the name falls back, never empty.
        {"' '", {}, "Symbol"},
        {" '' ", {}, "Symbol"},
        {"\t", {"Symbol"}, "Symbol (2)"},
        {" ' INFY ' ", {}, "INFY"},
        {"' '", {"Sheet2"}, "Symbol"},
        // Cut to 31 characters, the end is made sound again.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123'456", {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 456", {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\xF0\x9D\x84\x9E", {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
    };
    // The last symbol is 30 characters and one that UTF-16 stores as a surrogate pair, 32 units in
    // all. A cut at 31 would split the pair, so the whole character goes and 30 remain.
    for (const Case& c : cases)
        EXPECT_EQ(PriceHistoryMacro::sheetNameFor(QString::fromUtf8(c.symbol), c.taken), QString::fromUtf8(c.expected)) << c.symbol;
}

TEST(PriceHistoryMacroTest, SymbolsThatMakeNoNameStillGiveAWorkbookThatCanBeWritten)
{
    LoopbackHttpServer server(200, kCsv);
    Workbook book = parameterBook({"' '", "Sheet2", "sheet2", "'", "History"});
    const PriceHistoryMacro::Result res = PriceHistoryMacro::Historical_Prices(book, settingsFor(server));
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    QStringList names;
    for (int i = 0; i < book.sheetCount(); ++i)
        names << book.sheet(i).name();
    // "' '" and "'" both fall back to "Symbol", so the later one is numbered; "sheet2" differs
    // from "Sheet2" in case alone and is numbered as well.
    EXPECT_EQ(names, (QStringList{"Market History", "Symbol", "Sheet2", "sheet2 (2)", "Symbol (2)", "Symbol History"}));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("filled.xlsx"));
    // Writing and reading back is the real proof of the names, since write fails on a sheet name
    // that is not allowed.
    const Spreadsheet::Result written = Spreadsheet::write(book, file);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    Workbook back;
    ASSERT_TRUE(Spreadsheet::read(file, back).ok());
    EXPECT_EQ(back.sheetCount(), 6);
    EXPECT_EQ(back.sheet(2).cell(6, 2), CellValue::fromNumber(10.7));
}

class MacroHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name of a shown file carries the day, so the expected paths hold only with a fixed
        // clock.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        m_template = m_dir.filePath(QStringLiteral("MarketHistory.xlsx"));
        Workbook shipped;
        // The template has labels but no parameters; a test that wants a good run has to call fill
        // after opening it.
        PriceHistoryMacro::writeLabels(shipped.addSheet(QStringLiteral("Market History")));
        ASSERT_TRUE(Spreadsheet::write(shipped, m_template).ok());
    }
    // gtest calls this even after a failed ASSERT in SetUp or in the test, so the fixed time does
    // not leak into later tests.
    void TearDown() override { Clock::reset(); }

    MacroHost::Environment environment(const LoopbackHttpServer& server, bool opens = true)
    {
        // The opener records the path and returns the given answer, so no program is started and a
        // failed opening can be played.
        return {settingsFor(server), [this, opens](const QString& path) {
                    opened << path;
                    return opens;
                },
                {}};
    }
    void fill(Workbook& book)
    {
        // Copies the parameter cells into the workbook the host has open, as the macro works on
        // that one. The keys of cells() are row and column.
        Workbook filled = parameterBook({"INFY", "TCS"});
        for (const auto& [at, value] : filled.sheet(0).cells())
            book.sheet(0).setCell(at.first, at.second, value);
    }

    QTemporaryDir m_dir;
    QString m_template;
    // The paths handed to the opener, in order; empty as long as nothing was shown.
    QStringList opened;
};

TEST_F(MacroHostTest, RunsTheBoundMacroAndShowsANewFileBesideTheTemplate)
{
    LoopbackHttpServer server(200, kCsv);
    MacroHost host(environment(server));
    ASSERT_TRUE(host.openReadOnly(m_template).ok());
    // An open workbook is found by its file name, whatever the case of the letters.
    EXPECT_TRUE(host.hasWorkbook(QStringLiteral("markethistory.XLSX")));
    fill(*host.activeWorkbook());
    host.setVisible(true);
    // The workbook stands before the exclamation mark and the macro after it.
    const MacroHost::RunResult res = host.run(QStringLiteral("MarketHistory.xlsx!Historical_Prices"));
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    const QString expected = m_dir.filePath(QStringLiteral("MarketHistory 2026-03-15.xlsx"));
    EXPECT_EQ(opened, QStringList{expected});
    EXPECT_EQ(res.shownPath, expected);

    Workbook shown;
    ASSERT_TRUE(Spreadsheet::read(expected, shown).ok());
    ASSERT_EQ(shown.sheetCount(), 3);
    EXPECT_EQ(shown.sheet(1).name(), QStringLiteral("INFY"));
    // Sheet 2 is TCS, and row 7 is the second day, whose adjusted close is 11.9.
    EXPECT_EQ(shown.sheet(2).cell(7, 2), CellValue::fromNumber(11.9));
    EXPECT_EQ(shown.sheet(0).cell(17, 3), CellValue::fromText(QStringLiteral("TCS")));

    Workbook shipped;
    ASSERT_TRUE(Spreadsheet::read(m_template, shipped).ok());
    EXPECT_EQ(shipped.sheetCount(), 1) << "the template opened read-only is never written";
    EXPECT_TRUE(shipped.sheet(0).cell(17, 2).isEmpty());

    // A second run the same day gets a name of its own.
    ASSERT_TRUE(host.openReadOnly(m_template).ok());
    // The template on disk still has no parameters, so the newly opened workbook is filled again.
    fill(*host.activeWorkbook());
    EXPECT_TRUE(host.run(QStringLiteral("MarketHistory.xlsx!Historical_Prices")).ok());
    EXPECT_EQ(opened.last(), m_dir.filePath(QStringLiteral("MarketHistory 2026-03-15 (2).xlsx")));
}

TEST_F(MacroHostTest, RunsOnlyBuiltInMacrosOfTheirWorkbookAndReportsWhatFailed)
{
    LoopbackHttpServer server(200, kCsv);
    {
        MacroHost host(environment(server));
        // No workbook is open yet, so even the right name finds no macro.
        EXPECT_EQ(host.run(QStringLiteral("MarketHistory.xlsx!Historical_Prices")).status, MacroHost::RunResult::Status::NoSuchMacro);
        ASSERT_TRUE(host.openReadOnly(m_template).ok());
        fill(*host.activeWorkbook());
        EXPECT_EQ(host.run(QStringLiteral("MarketHistory.xlsx!Auto_Open")).status, MacroHost::RunResult::Status::NoSuchMacro);
        EXPECT_EQ(host.run(QStringLiteral("Other.xlsx!Historical_Prices")).status, MacroHost::RunResult::Status::NoSuchMacro);
        // The three refused calls, before opening, with an unknown macro and with another
        // workbook, asked the server for nothing.
        EXPECT_EQ(server.requests(), 0);
        // Not visible: the macro runs, nothing is shown.
        EXPECT_TRUE(host.run(QStringLiteral("Historical_Prices")).ok());
        EXPECT_TRUE(opened.isEmpty());
    }
    {
        // This opener reports failure. The finished file must stay on disk and the message must
        // name it, so that the user can open it by hand.
        MacroHost host(environment(server, false));
        ASSERT_TRUE(host.openReadOnly(m_template).ok());
        fill(*host.activeWorkbook());
        host.setVisible(true);
        const MacroHost::RunResult res = host.run(QStringLiteral("MarketHistory.xlsx!Historical_Prices"));
        EXPECT_EQ(res.status, MacroHost::RunResult::Status::ShowFailed);
        EXPECT_TRUE(res.message.contains(QDir::toNativeSeparators(res.shownPath))) << res.message.toStdString();
        EXPECT_TRUE(QFile::exists(res.shownPath));
    }
    {
        MacroHost host(environment(server));
        EXPECT_FALSE(host.openReadOnly(m_dir.filePath(QStringLiteral("missing.xlsx"))).ok());
        EXPECT_EQ(host.activeWorkbook(), nullptr);
        ASSERT_TRUE(host.openReadOnly(m_template).ok()); // its parameter cells are still empty
        // The status is Failed and not NoSuchMacro: the macro is found, but refuses the empty
        // dates.
        EXPECT_EQ(host.run(QStringLiteral("MarketHistory.xlsx!Historical_Prices")).status, MacroHost::RunResult::Status::Failed);
    }
}

} // namespace
