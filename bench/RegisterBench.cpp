// The bill register of a user with 20,000 or 100,000 bills beside a second user with as many
// (entered in date order, the two households' bills interleaved): the register opened from
// the main window's toolbar until its grid has painted, a broad search in it (10,000 of
// 20,000 bills match) until painted, and deleting what that search selected. Each figure
// stands beside a floor measured in the same run:
//   - opening: the same toolbar button for a user without bills (the window and its paint);
//   - search: the same search for a text that matches nothing (the rows read and compared);
//   - delete: one plain SQL statement that deletes the same rows.
#include "BenchSupport.h"

#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"
#include "registers/frmBill.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kAddressButton = 17;
constexpr int kBillButton = 13;
const QString kBills = QStringLiteral("frmBill");

void run(const QString& sql, const QVariantList& values = {})
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

// Bills of the users uid and uid + 1, taking turns, twenty a day from 2015 on; every other
// bill of each user is a "Power" bill, a quarter have a stored file.
void insertBills(qint64 uid, int perUser)
{
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO Bill (Uid, Agent, BillNo, Amount, Curr, DueOn, Paid, BillId) "
                       "SELECT ? + i % 2, 'Agent ' || (i / 2 % 97) || CASE WHEN i / 2 % 2 THEN ' Power' ELSE ' Mobile' END, "
                       "'B-' || (i / 2), (i / 2 % 5000) || '.50', 'INR', date('2015-01-01', '+' || (i / 40) || ' days'), "
                       "CASE WHEN i % 3 THEN '100' END, CASE WHEN i % 4 = 0 THEN '/home/bills/bill' || i || '.pdf' END FROM n"),
        {0, 2 * perUser - 1, uid});
}

// An application folder whose database holds the bench user and a neighbour with `rows`
// bills each, and a third user without bills.
class BillData {
public:
    static BillData& of(int rows)
    {
        static std::map<int, std::unique_ptr<BillData>> made;
        auto& data = made[rows];
        if (!data)
            data.reset(new BillData(rows));
        return *data;
    }
    bool ready() const { return m_ready; }
    int rows() const { return m_rows; }
    qint64 user() const { return m_user; }
    qint64 userWithoutBills() const { return m_user + 2; }

    // Makes this folder's database the program's.
    void activate()
    {
        if (gAppPath != m_dir.path()) {
            gConnection.close();
            gAppPath = m_dir.path();
        }
        EnsureConnection();
    }
    // Enters the two users' bills anew, as at the start (after a benchmark deleted some).
    void reseed()
    {
        DbTransaction tx(gConnection);
        run(QStringLiteral("DELETE FROM Bill WHERE Uid IN (?, ?)"), {m_user, m_user + 1});
        insertBills(m_user, m_rows);
        tx.commit();
    }

private:
    explicit BillData(int rows) : m_rows(rows)
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(sub));
        if (!CreateTestDatabase(AppFolder::databasePath(m_dir.path())))
            return;
        activate();
        DbTransaction tx(gConnection);
        for (const char* name : {"bench", "neighbour", "newcomer"})
            run(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"),
                {QString::fromLatin1(name), QString::fromLatin1(name)});
        m_user = gConnection.lastInsertRowId() - 2;
        insertBills(m_user, rows);
        m_ready = tx.commit();
    }
    QTemporaryDir m_dir;
    int m_rows = 0;
    qint64 m_user = 0;
    bool m_ready = false;
};

frmBill* billRegister()
{
    return WindowRegistry::instance().findAs<frmBill>(kBills);
}

void clickToolbar(frmMain* main, int index)
{
    QTest::mouseClick(main->Toolbar1->widgetForAction(main->toolbarButton(index)), Qt::LeftButton);
}

// Opens the bill register from the toolbar as `uid`; the milliseconds until its grid has
// painted, or a negative number when it did not. It is opened from the (empty) address book,
// so that the figure holds the bill register's work and not the home page's.
double openBills(frmMain* main, qint64 uid)
{
    gUserId = std::int16_t(uid);
    clickToolbar(main, kAddressButton);
    Bench::settle();
    bool painted = false;
    const double ms = Bench::millisecondsOf([&] {
        painted = Bench::untilMadeAndPainted([]() -> QWidget* {
            frmBill* w = billRegister();
            return w ? w->gridMain : nullptr;
        },
                                             [&] { clickToolbar(main, kBillButton); });
    });
    return painted ? ms : -1;
}

double searchUntilPainted(frmBill* w, const QString& text)
{
    w->Text1->setText(text);
    bool painted = false;
    const double ms = Bench::millisecondsOf(
        [&] { painted = Bench::untilPainted(w->gridMain, [&] { QTest::mouseClick(w->Command1, Qt::LeftButton); }); });
    return painted ? ms : -1;
}

// Makes the data's database the program's and shows the main window as its bench user;
// nullptr (the benchmark skipped) when either cannot be had.
frmMain* signInTo(BillData& data, benchmark::State& state)
{
    if (!data.ready()) {
        state.SkipWithError("no data");
        return nullptr;
    }
    data.activate();
    frmMain* main = Bench::showMainWindow(data.user());
    if (!main)
        state.SkipWithError("no main window");
    return main;
}

void BM_OpenBillRegister(benchmark::State& state)
{
    BillData& data = BillData::of(int(state.range(0)));
    frmMain* main = signInTo(data, state);
    if (!main)
        return;
    const double before = Bench::residentMiB();
    Bench::Samples figure, floor, count;
    for (auto _ : state) {
        const double ms = openBills(main, data.user());
        if (ms < 0 || billRegister()->gridMain->rows()->rowCount() != data.rows()) {
            state.SkipWithError("the register did not show the user's bills");
            break;
        }
        figure.add(ms);
        state.SetIterationTime(ms / 1000);
        floor.add(openBills(main, data.userWithoutBills()));
        count.add(Bench::millisecondsOf([&] {
            Recordset rs;
            gConnection.query(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {data.user()}, rs);
        }));
        gUserId = std::int16_t(data.user());
    }
    openBills(main, data.user());
    state.counters["rss_MiB"] = Bench::residentMiB();
    state.counters["rss_before_MiB"] = before;
    state.counters["count_ms"] = count.median();
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}
BENCHMARK(BM_OpenBillRegister)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_SearchBillRegister(benchmark::State& state)
{
    BillData& data = BillData::of(20000);
    frmMain* main = signInTo(data, state);
    if (!main)
        return;
    if (openBills(main, data.user()) < 0) {
        state.SkipWithError("no register");
        return;
    }
    frmBill* w = billRegister();
    Bench::Samples figure, floor;
    for (auto _ : state) {
        const double ms = searchUntilPainted(w, QStringLiteral("POWER"));
        if (ms < 0 || w->gridMain->selectedRowCount() != data.rows() / 2) {
            state.SkipWithError("the search did not select the Power bills");
            break;
        }
        figure.add(ms);
        state.SetIterationTime(ms / 1000);
        floor.add(searchUntilPainted(w, QStringLiteral("no such bill")));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}
BENCHMARK(BM_SearchBillRegister)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_DeleteSearchedBills(benchmark::State& state)
{
    BillData& data = BillData::of(20000);
    frmMain* main = signInTo(data, state);
    if (!main)
        return;
    Bench::answerQuestionsWith(Msg::Yes);
    Bench::Samples figure, floor;
    for (auto _ : state) {
        if (openBills(main, data.user()) < 0 || searchUntilPainted(billRegister(), QStringLiteral("power")) < 0) {
            state.SkipWithError("no register");
            break;
        }
        frmBill* w = billRegister();
        w->gridMain->setFocus();
        bool painted = false;
        const double ms = Bench::millisecondsOf(
            [&] { painted = Bench::untilPainted(w->gridMain, [&] { QTest::keyClick(w->gridMain, Qt::Key_Delete); }); });
        if (!painted || w->gridMain->rows()->rowCount() != data.rows() / 2) {
            state.SkipWithError("the searched bills were not deleted");
            break;
        }
        figure.add(ms);
        state.SetIterationTime(ms / 1000);
        data.reseed();
        floor.add(Bench::millisecondsOf([&] {
            DbTransaction tx(gConnection);
            gConnection.execute(QStringLiteral("DELETE FROM Bill WHERE Uid = ? AND Agent LIKE '%power%'"), {data.user()});
            tx.commit();
        }));
        data.reseed();
    }
    Bench::reportAgainstFloor(state, figure, floor);
    Bench::closeAllWindows();
}
BENCHMARK(BM_DeleteSearchedBills)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
