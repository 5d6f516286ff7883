// Enter in the sign-in window to the main window painted with its home page, for a household
// with ten years of rows, beside a bare screen-sized window shown and painted in the same run.
// The password check itself is left out: the bench user's Argon2id hash is made with libsodium's
// lowest cost, and the check at the program's own cost is timed on its own (verify_ms).
#include "BenchSupport.h"

#include "core/frmLogin.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/services/Clock.h"
#include "platform/services/PasswordHash.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstdio>
#include <memory>

namespace {

const QString kName = QStringLiteral("bench");
const QString kPassword = QStringLiteral("Household pw");

void run(const QString& sql, const QVariantList& values = {})
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

// An Argon2id hash that costs next to nothing to check, in the form the program stores.
QString cheapHash(const QString& password)
{
    const QByteArray plain = PasswordHash::foldPassword(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0
        || crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    return QString::fromLatin1(out);
}

// Ten years of a household's rows for one user, entered day by day as they happen:
// 100,000 ledger amounts, 20,000 notes, 500 reminders, 120 salaries, 50 deposits and 50 bills.
void fillHousehold(qint64 uid)
{
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                       "INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount, Curr) "
                       "SELECT ?, date('2016-06-15', '+' || (i * 3652 / 100000) || ' days'), 'item ' || i, "
                       "CASE WHEN i % 5 = 0 THEN -(i % 900) - 0.5 ELSE (i % 700) + 0.25 END, "
                       "CASE WHEN i % 10 = 0 THEN 'USD' ELSE 'INR' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                       "INSERT INTO Notes (Uid, Date, Note, Type) "
                       "SELECT ?, date('2016-06-15', '+' || (i * 3652 / 20000) || ' days'), 'note ' || i, "
                       "CASE i % 3 WHEN 0 THEN 'Important' WHEN 1 THEN 'Normal' ELSE '' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                       "INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) "
                       "SELECT ?, 'reminder number ' || i, date('2016-06-15', '+' || (i * 7) || ' days'), "
                       "CASE i % 5 WHEN 0 THEN 'Yearly' WHEN 1 THEN 'Half-Yearly' WHEN 2 THEN 'Quaterly' "
                       "WHEN 3 THEN 'Monthly' ELSE 'Day Alarm' END, '' || (i * 10), 'INR', "
                       "CASE WHEN i % 17 = 0 THEN '1' ELSE '0' END FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119) "
                       "INSERT INTO Salary (Uid, Month, Company, Bank, AccNo, Amount, Curr) "
                       "SELECT ?, date('2016-06-28', '+' || i || ' months'), 'Acme', 'Bank', '1', 50000 + i, 'INR' FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bank (Uid, Bank_Name, TypeAcc, Amount, Curr, Maturity) "
                       "SELECT ?, 'Bank ' || i, 'Fixed', '10000', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bill (Uid, Agent, Amount, Curr, DueOn) "
                       "SELECT ?, 'Agent ' || i, '75', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
    run(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X'), (?, 'USD', NULL)"), {uid, uid});
}

// A temporary application folder with the signing-in household and a neighbour with as many rows.
class SignInFolder {
public:
    SignInFolder()
    {
        for (const char* sub : {"DB", "Bills", "Document", "Salary", "Charts", "MarketHistory"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(sub)));
        CreateTestDatabase(AppFolder::databasePath(m_dir.path()));
        activate();
        EnsureConnection();
        DbTransaction tx(gConnection);
        for (const QString& name : {kName, QStringLiteral("neighbour")}) {
            run(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name) VALUES (?, ?, 0, ?)"),
                {name, cheapHash(kPassword), name});
            fillHousehold(gConnection.lastInsertRowId());
        }
        tx.commit();
        run(QStringLiteral("ANALYZE"));
        gConnection.close();
    }
    // The program's folder from now on, its connection not yet open, as at start-up.
    void activate()
    {
        gConnection.close();
        gAppPath = m_dir.path();
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    }

private:
    QTemporaryDir m_dir;
};

// The floor: a bare window at the main window's size, timed as the figure is, from the action
// to its paint handed to the windowing system.
double bareWindowShown()
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Bare Qt Widgets window"), &window));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const double ms = Bench::millisecondsOf([&] { Bench::untilPainted(&window, [&] { window.show(); }); });
    window.hide();
    return ms;
}

void BM_SignInToHomePage(benchmark::State& state)
{
    static SignInFolder folder;
    folder.activate();
    Bench::registerAllWindows();
    auto& windows = WindowRegistry::instance();
    auto* login = qobject_cast<frmLogin*>(windows.show(QStringLiteral("frmLogin")));
    if (!login || !QTest::qWaitForWindowExposed(login)) {
        state.SkipWithError("the sign-in dialog did not show");
        return;
    }
    login->txtUserName->setText(kName);

    const QString realHash = PasswordHash::hash(PasswordHash::foldPassword(kPassword));
    Bench::Samples figure, floor, verify;
    for (auto _ : state) {
        login->txtPassword->setText(kPassword);
        login->txtPassword->setFocus();
        Bench::settle();
        const double ms = Bench::millisecondsOf([&] {
            Bench::untilWindowPainted(QStringLiteral("frmMain"), [&] { QTest::keyClick(login->txtPassword, Qt::Key_Return); });
        });
        frmMain* main = frmMain::loaded();
        if (!main || !main->isVisible()) {
            state.SkipWithError("Enter did not sign in");
            break;
        }
        figure.add(ms);
        state.SetIterationTime(ms / 1000);

        main->mnuLogoff_Click();
        Bench::settle();
        floor.add(bareWindowShown());
        verify.add(Bench::millisecondsOf([&] { PasswordHash::verify(realHash, PasswordHash::foldPassword(kPassword)); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    state.counters["verify_ms"] = verify.median();
    state.SetLabel("hash at lowest cost; verify_ms = the program's own check, not in figure_ms");
    Bench::closeAllWindows();
    gConnection.close();
    Clock::reset();
}

} // namespace

BENCHMARK(BM_SignInToHomePage)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
