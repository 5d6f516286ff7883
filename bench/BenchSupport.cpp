/*
 * Supports the benchmarks by driving the real program from code and timing it up to the finished
 * paint. The wait functions install an application-wide event filter, run the caller's action,
 * then pump events until a matching paint was seen, all under one shared waiting routine. Canned
 * dialog answers live in a service that the registry owns, reached here through a global pointer
 * so they can be changed between steps. Showing the main window registers the windows, writes the
 * shared user state and only then opens it; seeding goes through the shared connection, which must
 * already be open.
 */
#include "BenchSupport.h"

#include "app/AllWindows.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <unistd.h>

namespace Bench {
namespace {

// Notes a paint of the target or of any widget inside it.
class PaintWatch : public QObject {
public:
    using Target = std::function<bool(QWidget*)>;
    explicit PaintWatch(Target isTarget) : m_isTarget(std::move(isTarget)) { qApp->installEventFilter(this); }
    // The guard turns null if the target is deleted during the action, so the wait runs to its
    // timeout instead of touching a dead widget.
    explicit PaintWatch(QWidget* target)
        : PaintWatch([guard = QPointer<QWidget>(target)](QWidget* w) { return guard && (w == guard || guard->isAncestorOf(w)); })
    {
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first match latches, and the predicate is not asked again. The filter runs just
        // before the widget handles its paint, but waitForPaint() looks only between passes of the
        // event loop, when that paint is finished.
        if (event->type() == QEvent::Paint && !m_painted) {
            auto* w = qobject_cast<QWidget*>(watched);
            m_painted = w && m_isTarget(w);
        }
        return false;
    }

private:
    Target m_isTarget;
    bool m_painted = false;
};

// The event loop until the watch saw its paint, what the paint posted, and the windowing system.
bool waitForPaint(const PaintWatch& watch, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // This call does not sleep when no event is pending, so the loop polls and adds no wake-up
    // delay to the measured time. If the action already painted synchronously, the loop is
    // skipped.
    while (!watch.painted() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // What was posted during the paint (further layout, deferred deletes) is still the user's wait.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QGuiApplication::sync();
    // Read last, so a paint that arrives during the closing passes after a timeout still counts.
    return watch.painted();
}

class AnsweringDialogs final : public DialogService {
public:
    int messageBox(const QString&, int style, const QString&) override
    {
        // Only the low three bits of the style are compared, so other flags combined with a yes/no
        // question do not hide it.
        ++shown;
        return (style & 7) == Msg::YesNo ? questionAnswer : int(Msg::OK);
    }
    QString inputBox(const QString&, const QString&, const QString&, bool* cancelled) override
    {
        ++shown;
        if (cancelled)
            *cancelled = true;
        return {};
    }
    QString pickOpenFile(const QString&, const QString&) override { return pickedFile; }
    bool openWithDesktop(const QString&) override { return true; }
    int shown = 0;
    QString pickedFile;
    int questionAnswer = Msg::Yes;
};

// Not owned: Dialogs holds the service. Null until installAnsweringDialogs() runs; until then the
// setters do nothing and boxesShown() gives 0.
AnsweringDialogs* gAnswering = nullptr;

} // namespace

void installAnsweringDialogs()
{
    auto service = std::make_unique<AnsweringDialogs>();
    // Taken before the move, which leaves the unique_ptr empty.
    gAnswering = service.get();
    Dialogs::install(std::move(service));
}

void answerQuestionsWith(int answer)
{
    if (gAnswering)
        gAnswering->questionAnswer = answer;
}

void answerFilesWith(const QString& path)
{
    if (gAnswering)
        gAnswering->pickedFile = path;
}

// A running total since the service was installed, so compare the values before and after a step.
int boxesShown()
{
    return gAnswering ? gAnswering->shown : 0;
}

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
}

QString platformDescription()
{
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("xcb"))
        return QStringLiteral("xcb on %1").arg(qEnvironmentVariable("DISPLAY"));
    if (name == QLatin1String("offscreen"))
        return QStringLiteral("offscreen (no display: paint is timed, the windowing system is not)");
    return name;
}

void pause(int ms)
{
    // Unlike the polling in waitForPaint(), this loop sleeps between events, so the program gets
    // truly idle time.
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
}

void settle()
{
    // Deferred deletes are sent explicitly because processEvents() alone can leave them waiting
    // for an outer event loop. Handling one round may post more work, hence the repeats; the fixed
    // count keeps endlessly reposted events from hanging the call.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool untilPainted(QWidget* target, const std::function<void()>& action, int timeoutMs)
{
    PaintWatch watch(target);
    action();
    return waitForPaint(watch, timeoutMs);
}

bool untilMadeAndPainted(const std::function<QWidget*()>& target, const std::function<void()>& action, int timeoutMs)
{
    // The widget does not exist before the action: it is asked for at each paint until it is there.
    PaintWatch watch([target, found = QPointer<QWidget>()](QWidget* w) mutable {
        // Once found, the widget is remembered; if it is destroyed, the pointer turns null and the
        // next paint asks again.
        if (!found)
            found = target();
        return found && (w == found || found->isAncestorOf(w));
    });
    action();
    return waitForPaint(watch, timeoutMs);
}

bool untilWindowPainted(const QString& windowName, const std::function<void()>& action, int timeoutMs)
{
    // Matches by the top-level window's object name, so no pointer is needed before the action
    // opens it.
    PaintWatch watch([windowName](QWidget* w) { return w->window()->objectName() == windowName; });
    action();
    return waitForPaint(watch, timeoutMs);
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field counts resident pages: 25600 pages of 4096 bytes give 100 MiB. An
    // unreadable file gives 0.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void registerAllWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerProgramWindows();
}

frmMain* showMainWindow(qint64 uid, const QString& displayName)
{
    registerAllWindows();
    // The user is set before the window is shown, so what it loads while opening can already be
    // this user's.
    gUserId = std::int16_t(uid);
    gDisplayName = displayName;
    auto* main = qobject_cast<frmMain*>(WindowRegistry::instance().show(QStringLiteral("frmMain")));
    if (!main || !QTest::qWaitForWindowExposed(main))
        return nullptr;
    settle();
    return main;
}

void closeAllWindows()
{
    WindowRegistry::instance().unloadAll();
    settle();
}

void runSeed(const QString& sql, const QVariantList& values)
{
    if (gConnection.execute(sql, values) != DbStatus::Ok)
        std::fprintf(stderr, "bench data: %s\n", qPrintable(gConnection.lastError()));
}

void fillHousehold(qint64 uid)
{
    // Integer division spreads the rows over 3652 days: rows 0 to 27 fall on 2016-06-15, row 28 on
    // the next day, row 99999 on 2026-06-14. Row 5 is -5.5 INR, row 7 is 7.25 INR and row 10 is
    // -10.5 USD; multiples of ten are also multiples of five, so the USD amounts are all negative.
    // A second call for the same user would insert the rows again.
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                       "INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount, Curr) "
                       "SELECT ?, date('2016-06-15', '+' || (i * 3652 / 100000) || ' days'), 'item ' || i, "
                       "CASE WHEN i % 5 = 0 THEN -(i % 900) - 0.5 ELSE (i % 700) + 0.25 END, "
                       "CASE WHEN i % 10 = 0 THEN 'USD' ELSE 'INR' END FROM n"),
        {uid});
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                       "INSERT INTO Notes (Uid, Date, Note, Type) "
                       "SELECT ?, date('2016-06-15', '+' || (i * 3652 / 20000) || ' days'), 'note ' || i, "
                       "CASE i % 3 WHEN 0 THEN 'Important' WHEN 1 THEN 'Normal' ELSE '' END FROM n"),
        {uid});
    // One reminder a week, the last on 2026-01-07. Since 5 and 17 share no factor, the 30 disabled
    // rows fall evenly on the five kinds, six each.
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                       "INSERT INTO Reminder (Uid, Description, Date, Alert, Amount, Curr, Disable) "
                       "SELECT ?, 'reminder number ' || i, date('2016-06-15', '+' || (i * 7) || ' days'), "
                       "CASE i % 5 WHEN 0 THEN 'Yearly' WHEN 1 THEN 'Half-Yearly' WHEN 2 THEN 'Quaterly' "
                       "WHEN 3 THEN 'Monthly' ELSE 'Day Alarm' END, '' || (i * 10), 'INR', "
                       "CASE WHEN i % 17 = 0 THEN '1' ELSE '0' END FROM n"),
        {uid});
    // Day 28 exists in every month, so adding months never spills into the next one; the last
    // salary is dated 2026-05-28.
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119) "
                       "INSERT INTO Salary (Uid, Month, Company, Bank, AccNo, Amount, Curr) "
                       "SELECT ?, date('2016-06-28', '+' || i || ' months'), 'Acme', 'Bank', '1', 50000 + i, 'INR' FROM n"),
        {uid});
    // Twenty days apart, the 50 maturities run from 2025-06-01 to 2028-02-06; the bills below use
    // the same dates.
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bank (Uid, Bank_Name, TypeAcc, Amount, Curr, Maturity) "
                       "SELECT ?, 'Bank ' || i, 'Fixed', '10000', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
    runSeed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
                       "INSERT INTO Bill (Uid, Agent, Amount, Curr, DueOn) "
                       "SELECT ?, 'Agent ' || i, '75', 'INR', date('2025-06-01', '+' || (i * 20) || ' days') FROM n"),
        {uid});
    runSeed(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'INR', 'X'), (?, 'USD', NULL)"), {uid, uid});
}

double millisecondsOf(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

double Samples::median() const
{
    if (m_ms.isEmpty())
        return 0;
    // Sorts a copy, so the samples keep their order of measurement. Samples 4, 1, 3, 2 give 2.5,
    // and 5, 1, 3 give 3.
    QVector<double> sorted = m_ms;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double Samples::minimum() const
{
    return m_ms.isEmpty() ? 0 : *std::min_element(m_ms.begin(), m_ms.end());
}

void reportAgainstFloor(benchmark::State& state, const Samples& figure, const Samples& floor)
{
    state.counters["figure_ms"] = figure.median();
    state.counters["floor_ms"] = floor.median();
    // A figure of 12 ms over a floor of 4 ms gives 3; a floor without samples has median 0 and
    // gives 0 instead of a division by zero.
    state.counters["ratio"] = floor.median() > 0 ? figure.median() / floor.median() : 0;
}

} // namespace Bench
