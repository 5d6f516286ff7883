// Timings of the ledger as its user waits for them: a month step (<< and >>) and a month
// refresh of the ledger shown in the signed-in main window, until the calendar has been
// painted and handed to the windowing system, on a household's ledger entered in date order
// (two users, 100,000 amounts, 20,000 notes and 120 salaries each, over ten years). Each
// figure is printed beside its floor, measured in the same run: one indexed scan of June
// 2021's amounts of the user (822 rows). Beside them, repaint_ms: the whole calendar painted
// again as it stands, until the windowing system has it (what showing a changed month costs
// with nothing read); plain_repaint_ms: a plain widget of the calendar's size filled anew
// (what showing something new over all of it costs); and least_repaint_ms: the same for a
// widget of 10 x 10 pixels (what any paint costs at least). Before each click the user
// pauses, as between two clicks, and the ledger does what it leaves for such moments; every
// other time is taken after the same pause. Last, reading and uploading a full import workbook.
#include "BenchSupport.h"
#include "support/AppFixture.h"

#include "core/frmMain.h"
#include "core/modMain.h"
#include "ledger/LedgerImport.h"
#include "ledger/LedgerMonth.h"
#include "ledger/frmExpense.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Spreadsheet.h"
#include "calendar/stCalendar.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void run(const QString& sql, const QVariantList& values = {})
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

// A temporary application folder whose database holds the ledgers of two users of one
// household, entered day by day: on each of 3,650 days from 2016 on, about 27 amounts of
// each user (one in five received, one in four in USD), a few notes, and a salary a month.
class BigLedger {
public:
    static constexpr int kAmountsPerUser = 100000;
    static constexpr int kNotesPerUser = 20000;
    static constexpr int kDays = 3650;

    static BigLedger& instance()
    {
        static BigLedger ledger;
        return ledger;
    }
    qint64 user = 0;
    // The month shown: 822 amounts of the user.
    const QDate month = QDate(2021, 6, 15);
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
        gLedgerDate = QDateTime(month, QTime(12, 0));
    }

    // The floor: one indexed scan of a month's amounts of the user, stepping every row.
    void scanMonth(const QDate& day) const
    {
        const QDate first(day.year(), day.month(), 1);
        gConnection.execute(QStringLiteral("SELECT [Date], SpendOnItem, Amount, Curr FROM ExpCalculator WHERE Uid = ? AND [Date] BETWEEN ? AND ?"),
                            {user, first, first.addDays(first.daysInMonth() - 1)});
    }

private:
    BigLedger()
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(sub)));
        CreateTestDatabase(AppFolder::databasePath(m_dir.path()));
        gConnection.close();
        gAppPath = m_dir.path();
        EnsureConnection();
        qint64 users[2] = {};
        for (int u = 0; u < 2; ++u) {
            run(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"),
                {QStringLiteral("user%1").arg(u), QStringLiteral("User %1").arg(u)});
            users[u] = gConnection.lastInsertRowId();
            run(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X'), (?, 'USD', '')"), {users[u], users[u]});
        }
        user = users[0];
        DbTransaction tx(gConnection);
        // Row i of the household falls on day i * kDays / rows; the two users take turns.
        run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                           "INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, Amount, Curr) "
                           "SELECT CASE WHEN i % 2 = 0 THEN ? ELSE ? END, date('2016-01-01', '+' || (i * ? / ?) || ' days'), "
                           "'item ' || (i / 2), CASE WHEN i % 10 < 2 THEN -((i * 37) % 5000) ELSE ((i * 7919) % 200000) / 100.0 END, "
                           "CASE WHEN i % 8 < 2 THEN 'USD' ELSE 'INR' END FROM n"),
            {2 * kAmountsPerUser, users[0], users[1], kDays, 2 * kAmountsPerUser});
        run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                           "INSERT INTO Notes (Uid, [Date], Note, Type) "
                           "SELECT CASE WHEN i % 2 = 0 THEN ? ELSE ? END, date('2016-01-01', '+' || (i * ? / ?) || ' days'), "
                           "'note ' || (i / 2), 'Normal' FROM n"),
            {2 * kNotesPerUser, users[0], users[1], kDays, 2 * kNotesPerUser});
        run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 239) "
                           "INSERT INTO Salary (Uid, [Month], Company, Amount, Curr) "
                           "SELECT CASE WHEN i % 2 = 0 THEN ? ELSE ? END, date('2016-01-28', '+' || (i / 2) || ' months'), 'Acme', 50000, 'INR' FROM n"),
            {users[0], users[1]});
        tx.commit();
        run(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir m_dir;
};

// The ledger shown in the signed-in main window through its toolbar's Expense button.
frmExpense* showLedger(benchmark::State& state)
{
    BigLedger& data = BigLedger::instance();
    data.activate();
    frmMain* main = Bench::showMainWindow(data.user);
    if (!main) {
        state.SkipWithError("no main window");
        return nullptr;
    }
    for (int index = 1; index <= 19; index += 2) {
        QAction* button = main->toolbarButton(index);
        if (button && button->text() == QLatin1String("Expense")) {
            Bench::untilPainted(main, [&] { QTest::mouseClick(main->Toolbar1->widgetForAction(button), Qt::LeftButton); });
            break;
        }
    }
    frmExpense* ledger = frmExpense::loaded();
    if (!ledger || !ledger->isVisible()) {
        state.SkipWithError("no ledger");
        return nullptr;
    }
    Bench::settle();
    return ledger;
}

// A user's pause between two clicks: what the ledger leaves for idle moments is done by then.
constexpr int kPauseMs = 60;

// A plain widget over the calendar, filled with one colour and then the other at each paint.
class PlainArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), (++m_paints % 2) ? Qt::white : Qt::lightGray); }

private:
    int m_paints = 0;
};

// What showing something new over `area` of the calendar costs: a plain widget there painted
// anew, until the windowing system has it (the median of 48).
double plainRepaintOver(QWidget* calendar, const QRect& area)
{
    PlainArea plain(calendar->parentWidget());
    plain.setGeometry(area);
    plain.show();
    plain.raise();
    Bench::settle();
    Bench::Samples times;
    for (int i = 0; i < 48; ++i) {
        Bench::pause(kPauseMs);
        times.add(Bench::millisecondsOf([&] { Bench::untilPainted(&plain, [&] { plain.update(); }); }));
    }
    return times.median();
}

// Times `action` until the calendar has been painted, beside the month's scan; `untimed`
// runs before each action, after a user's pause.
void timeAgainstScan(benchmark::State& state, frmExpense* ledger, const std::function<void()>& action, const std::function<void()>& untimed = {})
{
    BigLedger& data = BigLedger::instance();
    Bench::Samples figure;
    Bench::Samples floor;
    Bench::Samples repaint;
    for (auto _ : state) {
        // Each time is taken after the same pause, so that all of them start from an idle program.
        Bench::pause(kPauseMs);
        floor.add(Bench::millisecondsOf([&] { data.scanMonth(data.month); }));
        Bench::pause(kPauseMs);
        if (untimed)
            untimed();
        const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(ledger->stCalendar1, action); });
        state.SetIterationTime(ms / 1000);
        figure.add(ms);
        // What showing any change of the whole calendar costs at least, without reading anything.
        Bench::pause(kPauseMs);
        repaint.add(Bench::millisecondsOf([&] { Bench::untilPainted(ledger->stCalendar1, [&] { ledger->stCalendar1->update(); }); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    state.counters["repaint_ms"] = repaint.median();
    const QRect calendar = ledger->stCalendar1->geometry();
    state.counters["plain_repaint_ms"] = plainRepaintOver(ledger->stCalendar1, calendar);
    state.counters["least_repaint_ms"] = plainRepaintOver(ledger->stCalendar1, QRect(calendar.topLeft(), QSize(10, 10)));
    state.counters["spent"] = ledger->lblSpend->text().mid(12).toDouble();
}

// "<<" pressed twelve times from June 2021, then ">>" twelve times back, so that each step
// shows a month other than the one before.
void BM_LedgerMonthStep(benchmark::State& state)
{
    frmExpense* ledger = showLedger(state);
    if (!ledger)
        return;
    int presses = 0;
    timeAgainstScan(state, ledger, [&] { QTest::mouseClick(presses++ % 24 < 12 ? ledger->cmdBck : ledger->cmdFwd, Qt::LeftButton); });
    Bench::closeAllWindows();
}
BENCHMARK(BM_LedgerMonthStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(48)->Repetitions(5)->ReportAggregatesOnly(true);

// The month refresh that the add dialogs run after a save: before each one (untimed), an
// amount of the selected day changes by 1, as a save changes the day, so that the refresh
// has that change to show (the day's box and the figures).
void BM_LedgerMonthRefresh(benchmark::State& state)
{
    frmExpense* ledger = showLedger(state);
    if (!ledger)
        return;
    BigLedger& data = BigLedger::instance();
    qint64 row = 0;
    gConnection.forEachRow(QStringLiteral("SELECT rowid FROM ExpCalculator WHERE Uid = ? AND [Date] = ? AND Curr = 'INR' AND Amount > 0 LIMIT 1"),
                           {data.user, ledger->selectedDay()}, [&](const DbRow& r) {
                               row = r.integer(0);
                               return false;
                           });
    if (!row) {
        state.SkipWithError("no amount on the selected day");
        return;
    }
    int saves = 0;
    timeAgainstScan(state, ledger, [&] { ledger->MonthRefresh(); },
                    [&] { run(QStringLiteral("UPDATE ExpCalculator SET Amount = Amount + ? WHERE rowid = ?"), {saves++ % 2 ? -1 : 1, row}); });
    Bench::closeAllWindows();
}
BENCHMARK(BM_LedgerMonthRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(48)->Repetitions(5)->ReportAggregatesOnly(true);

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
