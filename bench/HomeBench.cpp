// The home page as its user waits for it, inside the shown main window, for a household of two
// with ten years of rows each entered in date order: the Home toolbar button from another list
// window until the page is painted, the figures view, and the twelve-year chart.
#include "BenchSupport.h"

#include "core/frmMain.h"
#include "core/modMain.h"
#include "home/frmReminder.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kHome = QStringLiteral("frmReminder");
const QString kBank = QStringLiteral("frmBank");
// A list window with nothing inside, shown where the home page shows.
const QString kEmptyList = QStringLiteral("benchEmptyList");
constexpr int kHomeButton = 1;
constexpr int kBankButton = 3;
constexpr int kPasswordButton = 15;
constexpr int kAddressButton = 17;

void run(const QString& sql, const QVariantList& values = {})
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

// Both users' rows as a household enters them, day by day over 2017 to 2026: 100,000 ledger
// amounts and 20,000 notes each, 500 reminders of every kind, 120 monthly salaries, and a
// few deposits and bills.
void fillHousehold(qint64 first, qint64 second)
{
    const QVariantList users{first, second};
    const QString both = QStringLiteral("u(uid) AS (SELECT ? UNION ALL SELECT ?)");
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999), %1 "
                       "INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount, Curr) "
                       "SELECT uid, date('2017-01-01', '+' || (i * 3652 / 100000) || ' days'), 'item ' || i, "
                       "CASE WHEN i % 5 = 0 THEN -(i % 900) - 0.5 ELSE (i % 700) + 0.25 END, "
                       "CASE WHEN i % 10 = 0 THEN 'USD' ELSE 'INR' END FROM n, u ORDER BY i, uid").arg(both),
        users);
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999), %1 "
                       "INSERT INTO Notes (Uid, Date, Note, Type) "
                       "SELECT uid, date('2017-01-01', '+' || (i * 3652 / 20000) || ' days'), 'note ' || i, "
                       "CASE i % 3 WHEN 0 THEN 'Important' WHEN 1 THEN 'Normal' ELSE '' END FROM n, u ORDER BY i, uid").arg(both),
        users);
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499), %1 "
                       "INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) "
                       "SELECT uid, 'reminder number ' || i, date('2018-01-01', '+' || (i * 6) || ' days'), "
                       "CASE i % 5 WHEN 0 THEN 'Yearly' WHEN 1 THEN 'Half-Yearly' WHEN 2 THEN 'Quaterly' "
                       "WHEN 3 THEN 'Monthly' ELSE 'Day Alarm' END, '' || (i * 10), 'INR', "
                       "CASE WHEN i % 17 = 0 THEN '1' ELSE '0' END FROM n, u ORDER BY i, uid").arg(both),
        users);
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119), %1 "
                       "INSERT INTO Salary (Uid, Month, Company, Bank, AccNo, Amount, Curr) "
                       "SELECT uid, date('2017-01-28', '+' || i || ' months'), 'Acme', 'Bank', '1', 50000 + i, 'INR' "
                       "FROM n, u ORDER BY i, uid").arg(both),
        users);
    for (const char* table : {"Bank", "Bill"}) {
        const bool bank = qstrcmp(table, "Bank") == 0;
        run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49), %1 "
                           "INSERT INTO %2 SELECT uid, date('2025-06-01', '+' || (i * 20) || ' days') AS d FROM n, u ORDER BY i, uid")
                .arg(both, bank ? QStringLiteral("Bank (Uid, Maturity)") : QStringLiteral("Bill (Uid, DueOn)")),
            users);
        run(bank ? QStringLiteral("UPDATE Bank SET Bank_Name = 'Bank ' || rowid, TypeAcc = 'Fixed', Amount = '10000', Curr = 'INR'")
                 : QStringLiteral("UPDATE Bill SET Agent = 'Agent ' || rowid, Amount = '75', Curr = 'INR'"));
    }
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
    qint64 activate()
    {
        if (gAppPath != m_dir.path()) {
            gConnection.close();
            gAppPath = m_dir.path();
        }
        EnsureConnection();
        gHomeCurrency.clear();
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        return m_user;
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
        qint64 uids[2] = {};
        for (int k = 0; k < 2; ++k) {
            const QString name = k == 0 ? QStringLiteral("bench") : QStringLiteral("neighbour");
            run(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"), {name, name});
            uids[k] = gConnection.lastInsertRowId();
            run(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X'), (?, 'USD', '')"), {uids[k], uids[k]});
        }
        fillHousehold(uids[0], uids[1]);
        tx.commit();
        run(QStringLiteral("ANALYZE"));
        m_user = uids[0];
        Bench::registerAllWindows();
        WindowRegistry::instance().registerWindow(kEmptyList, WindowKind::List, [] { return new ListWindow; });
    }
    QTemporaryDir m_dir;
    qint64 m_user = 0;
};

frmMain* signedInMainWindow(benchmark::State& state)
{
    frmMain* main = Bench::showMainWindow(HomeBenchFolder::instance().activate());
    if (!main)
        state.SkipWithError("the main window could not be shown");
    return main;
}

frmReminder* homePage()
{
    return WindowRegistry::instance().findAs<frmReminder>(kHome);
}

double secondsOf(double ms)
{
    return ms / 1000.0;
}

// From the bank register to the home page with the toolbar's Home button, until painted.
// Floor: from the same register to a list window with nothing inside, shown the same way.
void BM_HomePageFromToolbar(benchmark::State& state)
{
    frmMain* main = signedInMainWindow(state);
    if (!main)
        return;
    auto& windows = WindowRegistry::instance();
    QAction* home = main->toolbarButton(kHomeButton);
    QAction* bank = main->toolbarButton(kBankButton);
    Bench::Samples figure, floor;
    for (auto _ : state) {
        bank->trigger();
        Bench::settle();
        const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(main, [&] { home->trigger(); }); });
        figure.add(ms);
        state.SetIterationTime(secondsOf(ms));

        bank->trigger();
        Bench::settle();
        floor.add(Bench::millisecondsOf([&] {
            Bench::untilPainted(main, [&] {
                const WindowRegistry::Switch asTheToolbarDoes;
                windows.unload(kBank);
                windows.show(kEmptyList);
            });
        }));
        windows.unload(kEmptyList);
        Bench::settle();
    }
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}

// The main window's switch itself: from the (empty) password register to the (empty) address
// book with the toolbar, until painted. Floor: the whole main window painted again as it stands.
void BM_ListWindowSwitch(benchmark::State& state)
{
    frmMain* main = signedInMainWindow(state);
    if (!main)
        return;
    QAction* passwords = main->toolbarButton(kPasswordButton);
    QAction* addresses = main->toolbarButton(kAddressButton);
    Bench::Samples figure, floor;
    for (auto _ : state) {
        passwords->trigger();
        Bench::settle();
        const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(main, [&] { addresses->trigger(); }); });
        figure.add(ms);
        state.SetIterationTime(secondsOf(ms));
        Bench::settle();
        floor.add(Bench::millisecondsOf([&] { Bench::untilPainted(main, [&] { main->update(); }); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}

// One of the figures view's buttons on the home page on show, until painted. Floor: painting
// the same page again once the view is on show.
void timeFiguresButton(benchmark::State& state, const std::function<QPushButton*(frmReminder*)>& button,
                       const std::function<void(frmReminder*)>& before)
{
    frmMain* main = signedInMainWindow(state);
    frmReminder* page = main ? homePage() : nullptr;
    if (!page) {
        state.SkipWithError("no home page");
        return;
    }
    Bench::Samples figure, floor;
    for (auto _ : state) {
        before(page);
        Bench::settle();
        const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(page, [&] { button(page)->click(); }); });
        figure.add(ms);
        state.SetIterationTime(secondsOf(ms));
        Bench::settle();
        floor.add(Bench::millisecondsOf([&] { Bench::untilPainted(page, [&] { page->update(); }); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}

void BM_FiguresView(benchmark::State& state)
{
    // From the schedule to the figures of the year: 36 sums, the table and the month chart.
    timeFiguresButton(state, [](frmReminder* page) { return page->Command1; },
                      [](frmReminder* page) {
                          if (!page->frameReminder->isVisible())
                              page->cmdReminder->click();
                      });
}

void BM_TwelveYearChart(benchmark::State& state)
{
    // From the month chart to the twelve years: 24 sums and the chart.
    timeFiguresButton(state, [](frmReminder* page) { return page->cmdChartType; },
                      [](frmReminder* page) {
                          if (page->frameReminder->isVisible() || page->cmdChartType->text() != QLatin1String("Yearly Figures"))
                              page->Command1->click();
                      });
}

} // namespace

BENCHMARK(BM_HomePageFromToolbar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListWindowSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FiguresView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TwelveYearChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);
