// A bill register of 20,000 rows of one user beside another user with as many: loading the
// register (window, grid and rows) and one search over it.
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/widgets/WindowRegistry.h"
#include "registers/RegisterSearch.h"
#include "registers/RegisterWindows.h"
#include "registers/frmBill.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRowsPerUser = 20000;

class BillRegisterData {
public:
    static BillRegisterData& instance()
    {
        static BillRegisterData data;
        return data;
    }
    bool ready() const { return m_ready; }

private:
    BillRegisterData()
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(sub));
        if (!CreateTestDatabase(AppFolder::databasePath(m_dir.path())))
            return;
        ResetSharedState();
        gAppPath = m_dir.path();
        if (!EnsureConnection())
            return;
        DbTransaction tx(gConnection);
        for (qint64 uid : {1, 2})
            for (int i = 0; i < kRowsPerUser; ++i)
                gConnection.execute(QStringLiteral("INSERT INTO Bill (Uid, Agent, BillNo, Amount, Curr, DueOn, Paid, BillId) "
                                                   "VALUES (?, ?, ?, ?, 'INR', ?, ?, ?)"),
                                    {uid, QStringLiteral("Agent %1 %2").arg(i % 97).arg(i % 2 ? "Power" : "Mobile"),
                                     QStringLiteral("B-%1").arg(i), QStringLiteral("%1.50").arg(i % 5000),
                                     QDate(2020, 1, 1).addDays(i % 2000), i % 3 ? QVariant(QStringLiteral("100")) : QVariant(),
                                     i % 4 ? QVariant() : QVariant(BillFolder(uid) + QStringLiteral("/bill%1.pdf").arg(i))});
        m_ready = tx.commit();
        gUserId = 1;
        registerRegisterWindows();
    }
    QTemporaryDir m_dir;
    bool m_ready = false;
};

void unloadBills()
{
    WindowRegistry::instance().unload(QStringLiteral("frmBill"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LoadBillRegister(benchmark::State& state)
{
    if (!BillRegisterData::instance().ready()) {
        state.SkipWithError("no data");
        return;
    }
    for (auto _ : state) {
        auto* w = WindowRegistry::instance().findAs<frmBill>(QStringLiteral("frmBill"));
        benchmark::DoNotOptimize(w = WindowRegistry::instance().get<frmBill>(QStringLiteral("frmBill")));
        if (!w || w->gridMain->rows()->rowCount() != kRowsPerUser) {
            state.SkipWithError("wrong row count");
            break;
        }
        state.PauseTiming();
        unloadBills();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBillRegister)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SearchBillRegister(benchmark::State& state)
{
    if (!BillRegisterData::instance().ready()) {
        state.SkipWithError("no data");
        return;
    }
    auto* w = WindowRegistry::instance().get<frmBill>(QStringLiteral("frmBill"));
    for (auto _ : state) {
        SearchBills(QStringLiteral("POWER"), gAppPath, *w->gridMain);
        benchmark::DoNotOptimize(w->gridMain->selectionModel()->selection().size());
    }
    state.counters["selected"] = double(w->gridMain->selectedRowNumbers().size());
    unloadBills();
}
BENCHMARK(BM_SearchBillRegister)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
