// The home page for a user with ten years of rows, beside another user with as many:
// its Load (the window built and filled) and one rebuild of the figures view.
#include "core/modMain.h"
#include "home/HomeWindows.h"
#include "home/frmReminder.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Clock.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QString kHome = QStringLiteral("frmReminder");

void run(const QString& sql, const QVariantList& values = {})
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

// Rows of one user: 100,000 ledger amounts and 20,000 notes over 2017 to 2026, 500 reminders
// of every kind, 120 monthly salaries, and a few deposits and bills.
void fillUser(qint64 uid)
{
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                       "INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount, Curr) "
                       "SELECT ?, date('2017-01-01', '+' || (i % 3652) || ' days'), 'item ' || i, "
                       "CASE WHEN i % 5 = 0 THEN -(i % 900) - 0.5 ELSE (i % 700) + 0.25 END, "
                       "CASE WHEN i % 10 = 0 THEN 'USD' ELSE 'INR' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                       "INSERT INTO Notes (Uid, Date, Note, Type) "
                       "SELECT ?, date('2017-01-01', '+' || (i % 3652) || ' days'), 'note ' || i, "
                       "CASE i % 3 WHEN 0 THEN 'Important' WHEN 1 THEN 'Normal' ELSE '' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                       "INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) "
                       "SELECT ?, 'reminder number ' || i, date('2018-01-01', '+' || (i * 7 % 3000) || ' days'), "
                       "CASE i % 5 WHEN 0 THEN 'Yearly' WHEN 1 THEN 'Half-Yearly' WHEN 2 THEN 'Quaterly' "
                       "WHEN 3 THEN 'Monthly' ELSE 'Day Alarm' END, '' || (i * 10), 'INR', "
                       "CASE WHEN i % 17 = 0 THEN '1' ELSE '0' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119) "
                       "INSERT INTO Salary (Uid, Month, Company, Bank, AccNo, Amount, Curr) "
                       "SELECT ?, date('2017-01-28', '+' || i || ' months'), 'Acme', 'Bank', '1', 50000 + i, 'INR' FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bank (Uid, Bank_Name, TypeAcc, Amount, Curr, Maturity) "
                       "SELECT ?, 'Bank ' || i, 'Fixed', '10000', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bill (Uid, Agent, Amount, Curr, DueOn) "
                       "SELECT ?, 'Agent ' || i, '75', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
}

// A temporary application folder laid out as the fixtures do, made once for all runs.
class HomeBenchFolder {
public:
    static HomeBenchFolder& instance()
    {
        static HomeBenchFolder folder;
        return folder;
    }
    // Makes this folder's database and user the program's, on a fixed day.
    void activate()
    {
        if (gAppPath != m_dir.path()) {
            gConnection.close();
            gAppPath = m_dir.path();
        }
        EnsureConnection();
        gUserId = std::int16_t(m_user);
        gBaseCurrency = QStringLiteral("INR");
        gCurrencies.fill(QString());
        gCurrencies[0] = QStringLiteral("INR");
        gCurrencies[1] = QStringLiteral("USD");
        gHomeCurrency.clear();
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    }

private:
    HomeBenchFolder()
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(sub));
        CreateTestDatabase(AppFolder::databasePath(m_dir.path()));
        gConnection.close();
        gAppPath = m_dir.path();
        EnsureConnection();
        DbTransaction tx(gConnection);
        for (const char* name : {"bench", "neighbour"}) {
            run(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"),
                {QString::fromUtf8(name), QString::fromUtf8(name)});
            const qint64 uid = gConnection.lastInsertRowId();
            if (m_user == 0)
                m_user = uid;
            fillUser(uid);
        }
        tx.commit();

        run(QStringLiteral("ANALYZE"));
        registerHomeWindows();
    }
    QTemporaryDir m_dir;
    qint64 m_user = 0;
};

// What the event loop does between two user actions; without it posted events pile up
// and every later post and deletion walks the whole pile.
void idle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void unloadHome()
{
    WindowRegistry::instance().unload(kHome);
    idle();
}

void BM_HomePageLoad(benchmark::State& state)
{
    HomeBenchFolder::instance().activate();
    auto& windows = WindowRegistry::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(windows.load(kHome));
        state.PauseTiming();
        unloadHome();
        state.ResumeTiming();
    }
}

void BM_FiguresRebuild(benchmark::State& state)
{
    HomeBenchFolder::instance().activate();
    auto* page = WindowRegistry::instance().get<frmReminder>(kHome);
    for (auto _ : state) {
        page->Command1_Click();
        state.PauseTiming();
        idle();
        state.ResumeTiming();
    }
    unloadHome();
}

void BM_TwelveYearChart(benchmark::State& state)
{
    HomeBenchFolder::instance().activate();
    auto* page = WindowRegistry::instance().get<frmReminder>(kHome);
    page->Command1_Click();
    for (auto _ : state) {
        page->cmdChartType_Click(); // the twelve years
        state.PauseTiming();
        page->cmdChartType->setText(QStringLiteral("Yearly Figures"));
        idle();
        state.ResumeTiming();
    }
    unloadHome();
}

} // namespace

BENCHMARK(BM_HomePageLoad)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_FiguresRebuild)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TwelveYearChart)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
