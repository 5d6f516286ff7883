// Timings of the ledger: one month refresh on a large ledger, and reading and uploading
// a full import workbook.
#include "support/AppFixture.h"

#include "core/modMain.h"
#include "ledger/LedgerImport.h"
#include "ledger/LedgerMonth.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Spreadsheet.h"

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

void MonthFigures(benchmark::State& state)
{
    BigLedger& ledger = BigLedger::instance();
    for (auto _ : state) {
        const LedgerMonth m = ComputeLedgerMonth(ledger.month, QStringLiteral("INR"), 2021, 6, 30);
        benchmark::DoNotOptimize(m.expenditure);
    }
}
BENCHMARK(MonthFigures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
