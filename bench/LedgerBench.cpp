// Timings of the ledger: one month refresh on a large ledger (two users with 100,000 amounts
// and 20,000 notes each over ten years), and reading and uploading a full import workbook.
#include "support/AppFixture.h"

#include "core/modMain.h"
#include "ledger/LedgerImport.h"
#include "ledger/LedgerMonth.h"
#include "ledger/LedgerWindows.h"
#include "ledger/frmExpense.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Spreadsheet.h"
#include "platform/widgets/WindowRegistry.h"

#include <QCoreApplication>
#include <QLabel>

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// A temporary application folder whose database holds two users with a large ledger each:
// 100,000 amounts and 20,000 notes over ten years.
class BigLedger {
public:
    static BigLedger& instance()
    {
        static BigLedger ledger;
        return ledger;
    }
    qint64 user = 0;
    QDate month = QDate(2021, 6, 15);
    QString folder() const { return m_dir.path(); }

    // Other benchmarks of the same run use their own application folder: point the shared
    // state back at this one.
    void activate()
    {
        if (gAppPath != m_dir.path()) {
            gConnection.close();
            gAppPath = m_dir.path();
        }
        EnsureConnection();
        gUserId = std::int16_t(user);
        gBaseCurrency = QStringLiteral("INR");
    }

private:
    BigLedger()
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(sub)));
        CreateTestDatabase(AppFolder::databasePath(m_dir.path()));
        gAppPath = m_dir.path();
        EnsureConnection();
        std::mt19937 random(7);
        const QDate first(2016, 1, 1);
        for (const char* name : {"ann", "bob"}) {
            gConnection.execute(QStringLiteral("INSERT INTO UserMaster (Uname, Admin) VALUES (?, 0)"), {QString::fromLatin1(name)});
            const qint64 uid = gConnection.lastInsertRowId();
            if (!user)
                user = uid;
            DbTransaction tx(gConnection);
            for (int i = 0; i < 100000; ++i) {
                const double amount = (random() % 5 == 0) ? -double(random() % 5000) : double(random() % 200000) / 100;
                gConnection.execute(QStringLiteral("INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, Amount, Curr) VALUES (?, ?, ?, ?, ?)"),
                                    {uid, first.addDays(random() % 3650), QStringLiteral("item %1").arg(i), amount,
                                     random() % 4 ? QStringLiteral("INR") : QStringLiteral("USD")});
            }
            for (int i = 0; i < 20000; ++i)
                gConnection.execute(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note, Type) VALUES (?, ?, ?, 'Normal')"),
                                    {uid, first.addDays(random() % 3650), QStringLiteral("note %1").arg(i)});
            for (int m = 0; m < 120; ++m)
                gConnection.execute(QStringLiteral("INSERT INTO Salary (Uid, [Month], Amount, Curr) VALUES (?, ?, 50000, 'INR')"),
                                    {uid, first.addMonths(m)});
            tx.commit();
        }
        gUserId = std::int16_t(user);
    }
    QTemporaryDir m_dir;
};

// The month's queries alone (two for each day and two for the month).
void BM_LedgerMonthFigures(benchmark::State& state)
{
    BigLedger& data = BigLedger::instance();
    data.activate();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeLedgerMonth(data.month, QStringLiteral("INR"), 2021, 6, 30).expenditure);
}
BENCHMARK(BM_LedgerMonthFigures)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The ledger's month refresh: clearing the calendar's marks, the month's queries, marking
// the days, the figures and the calendar's redraw.
void BM_LedgerMonthRefresh(benchmark::State& state)
{
    BigLedger& data = BigLedger::instance();
    data.activate();
    registerLedgerWindows();
    gLedgerDate = QDateTime(data.month, QTime(12, 0));
    frmExpense* ledger = frmExpense::reopen();
    if (!ledger) {
        state.SkipWithError("no ledger");
        return;
    }
    ledger->resize(760, 520);
    for (auto _ : state) {
        ledger->MonthRefresh();
        // What the event loop does after the refresh, outside the timing: the events the new
        // mark boxes posted (without it they pile up, and every box deleted later searches
        // the growing queue).
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["spent"] = ledger->lblSpend->text().mid(12).toDouble();
    WindowRegistry::instance().unload(QStringLiteral("frmExpense"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_LedgerMonthRefresh)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Reading a full import workbook (99 rows) and storing its rows in one transaction.
void BM_ImportWorkbook(benchmark::State& state)
{
    BigLedger& data = BigLedger::instance();
    data.activate();
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    sheet.setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
    for (int r = kImportFirstRow; r <= kImportLastRow; ++r) {
        sheet.setCell(r, 1, CellValue::fromDateTime(QDate(2027, 1, 1).addDays(r)));
        sheet.setCell(r, 2, CellValue::fromText(QStringLiteral("imported %1").arg(r)));
        sheet.setCell(r, 3, CellValue::fromNumber(r * 1.25));
    }
    const QString path = data.folder() + QStringLiteral("/import.xlsx");
    if (!Spreadsheet::write(book, path).ok()) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    for (auto _ : state) {
        const ImportRead read = ReadImportRows(path);
        const ImportOutcome out = UploadImportRows(read.rows, QStringLiteral("INR"));
        if (out.stored != 99) {
            state.SkipWithError("rows not stored");
            break;
        }
        state.PauseTiming();
        gConnection.execute(QStringLiteral("DELETE FROM ExpCalculator WHERE [Date] >= '2027-01-01'"), {});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportWorkbook)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

