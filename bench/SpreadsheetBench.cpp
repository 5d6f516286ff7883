// Reading a ledger sheet of 99 rows as the import does. An .xls is read by the reader process
// beside the program: its figure stands beside the same parse done in this process (what the
// process costs on top) and beside the window's wait for an .xlsx of the same rows. A zip bomb
// is refused in about the time a sound workbook takes to read.
#include "BenchSupport.h"
#include "ledger/LedgerImport.h"
#include "ledger/LedgerWindows.h"
#include "ledger/frmExcelUpload.h"
#include "platform/services/HelperProcess.h"
#include "platform/services/Spreadsheet.h"
#include "platform/services/SpreadsheetFormats.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/XlsBuilder.h"
#include "support/ZipParts.h"
#include "XlsCells.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// The same 99 ledger rows as .xls and .xlsx, and a small .xlsx that unpacks to 120 MB.
class LedgerSheets {
public:
    static LedgerSheets& instance()
    {
        static LedgerSheets sheets;
        return sheets;
    }
    QString xls() const { return m_dir.filePath(QStringLiteral("rows.xls")); }
    QString xlsx() const { return m_dir.filePath(QStringLiteral("rows.xlsx")); }
    QString bomb() const { return m_dir.filePath(QStringLiteral("bomb.xlsx")); }

private:
    LedgerSheets()
    {
        XlsBuilder oldFormat;
        XlsBuilder::Sheet& s = oldFormat.addSheet(QStringLiteral("Sheet1"));
        Workbook book;
        Sheet& t = book.addSheet(QStringLiteral("Sheet1"));
        for (const char* header : {"Date", "Description", "Amount"}) {
            const int c = t.lastColumn() + 1;
            s.text(0, std::uint16_t(c - 1), QString::fromLatin1(header));
            t.setCell(1, c, CellValue::fromText(QString::fromLatin1(header)));
        }
        for (int r = 2; r <= kImportLastRow; ++r) {
            const QDate day = QDate(2026, 1, 1).addDays(r);
            const QString item = QStringLiteral("groceries and more, item %1").arg(r);
            s.date(std::uint16_t(r - 1), 0, QDate(1899, 12, 30).daysTo(day)).text(std::uint16_t(r - 1), 1, item).number(std::uint16_t(r - 1), 2, r * 12.5);
            t.setCell(r, 1, CellValue::fromDateTime(day));
            t.setCell(r, 2, CellValue::fromText(item));
            t.setCell(r, 3, CellValue::fromNumber(r * 12.5));
        }
        oldFormat.save(xls());
        Spreadsheet::write(book, xlsx());
        Spreadsheet::write(book, bomb());
        for (const QString& part : {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml")}) {
            QByteArray xml = ZipPart(bomb(), part);
            ReplaceZipPart(bomb(), part, xml.insert(xml.lastIndexOf("</"), QByteArray(qsizetype(60) << 20, ' ')));
        }
    }
    QTemporaryDir m_dir;
};

// The import's read of the .xls done in this process: the reader's work, the frames checked.
ImportRead readInProcess(const QString& path)
{
    const Spreadsheet::ReadOptions options = ImportReadOptions();
    const std::string frames = XlsCells::readAll(QFile::encodeName(path).constData(), Spreadsheet::detail::xlsRequest(options));
    Workbook book;
    if (!Spreadsheet::detail::decodeXlsFrames(QByteArray::fromStdString(frames), path, options, book).ok())
        return {};
    return ImportRowsOf(book);
}

bool readAll(benchmark::State& state, const ImportRead& read)
{
    if (read.rows.size() == kImportLastRow - 1)
        return true;
    state.SkipWithError(qPrintable(QStringLiteral("not 99 rows read: %1").arg(read.message)));
    return false;
}

void BM_ImportReadXls(benchmark::State& state)
{
    const QString path = LedgerSheets::instance().xls();
    Bench::Samples figure, floor, start;
    for (auto _ : state) {
        ImportRead read;
        const double ms = Bench::millisecondsOf([&] { read = ReadImportRows(path); });
        state.SetIterationTime(ms / 1000);
        if (!readAll(state, read))
            return;
        figure.add(ms);
        floor.add(Bench::millisecondsOf([&] { benchmark::DoNotOptimize(readInProcess(path)); }));
        // The reader started and ended at once (it refuses an empty command line).
        start.add(Bench::millisecondsOf([&] { HelperProcess::run(Spreadsheet::xlsReaderPath(), {}, {}); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    state.counters["extra_ms"] = figure.median() - floor.median();
    state.counters["start_ms"] = start.median();
}

// What the user waits for: a click on the read button, the picked .xls read, the preview painted;
// beside the same click on an .xlsx of the same rows.
void BM_ImportPreviewXls(benchmark::State& state)
{
    Bench::registerAllWindows();
    auto* w = qobject_cast<frmExcelUpload*>(WindowRegistry::instance().show(QStringLiteral("frmExcelUpload")));
    if (!w || !QTest::qWaitForWindowExposed(w)) {
        state.SkipWithError("the import window cannot be shown");
        return;
    }
    Bench::settle();
    auto preview = [&](const QString& path) {
        Bench::answerFilesWith(path);
        const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(w->MSFG, [&] { w->Command2->click(); }); });
        Bench::settle();
        return ms;
    };
    Bench::Samples figure, floor;
    for (auto _ : state) {
        const double ms = preview(LedgerSheets::instance().xls());
        state.SetIterationTime(ms / 1000);
        if (w->rowsRead().size() != kImportLastRow - 1) {
            state.SkipWithError("the preview is not filled");
            break;
        }
        figure.add(ms);
        floor.add(preview(LedgerSheets::instance().xlsx()));
    }
    Bench::answerFilesWith(QString());
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}

void BM_ImportRefusesZipBomb(benchmark::State& state)
{
    Bench::Samples figure, floor;
    for (auto _ : state) {
        ImportRead read;
        const double ms = Bench::millisecondsOf([&] { read = ReadImportRows(LedgerSheets::instance().bomb()); });
        state.SetIterationTime(ms / 1000);
        if (read.ok) {
            state.SkipWithError("the zip bomb was read");
            return;
        }
        figure.add(ms);
        ImportRead sound;
        floor.add(Bench::millisecondsOf([&] { sound = ReadImportRows(LedgerSheets::instance().xlsx()); }));
        if (!readAll(state, sound))
            return;
    }
    Bench::reportAgainstFloor(state, figure, floor);
}

} // namespace

BENCHMARK(BM_ImportReadXls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportPreviewXls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportRefusesZipBomb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
