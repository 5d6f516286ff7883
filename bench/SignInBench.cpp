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


namespace {

const QString kName = QStringLiteral("bench");
const QString kPassword = QStringLiteral("Household pw");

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
            Bench::runSeed(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name) VALUES (?, ?, 0, ?)"),
                           {name, cheapHash(kPassword), name});
            Bench::fillHousehold(gConnection.lastInsertRowId());
        }
        tx.commit();
        Bench::runSeed(QStringLiteral("ANALYZE"));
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
    double first = -1;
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
        if (first < 0)
            first = ms;
        figure.add(ms);
        state.SetIterationTime(ms / 1000);

        main->mnuLogoff_Click();
        Bench::settle();
        floor.add(bareWindowShown());
        verify.add(Bench::millisecondsOf([&] { PasswordHash::verify(realHash, PasswordHash::foldPassword(kPassword)); }));
    }
    Bench::reportAgainstFloor(state, figure, floor);
    state.counters["verify_ms"] = verify.median();
    // The run's first sign-in also reads what later ones find ready (images, fonts, the pages of the file).
    state.counters["first_ms"] = first;
    state.SetLabel("hash at lowest cost; verify_ms = the program's own check, not in figure_ms; first_ms = first sign-in of the run");
    Bench::closeAllWindows();
    gConnection.close();
    Clock::reset();
}

} // namespace

BENCHMARK(BM_SignInToHomePage)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
