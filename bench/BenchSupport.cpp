#include "BenchSupport.h"

#include "calendar/CalendarWindows.h"
#include "core/CoreWindows.h"
#include "core/frmMain.h"
#include "core/modMain.h"
#include "home/HomeWindows.h"
#include "home/ReminderWindows.h"
#include "ledger/LedgerWindows.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"
#include "registers/RegisterWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unistd.h>

namespace Bench {
namespace {

// Notes a paint of the target or of any widget inside it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<QWidget*()> target) : m_target(std::move(target)) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && !m_found)
                m_found = m_target();
            m_painted = w && m_found && (w == m_found || m_found->isAncestorOf(w));
        }
        return false;
    }

private:
    std::function<QWidget*()> m_target;
    QPointer<QWidget> m_found;
    bool m_painted = false;
};

// Waits as untilPainted says, with the watch already set up before the action.
bool waitForPaint(const PaintWatch& watch, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!watch.painted() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // What was posted during the paint (further layout, deferred deletes) is still the user's wait.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QGuiApplication::sync();
    return watch.painted();
}

class AnsweringDialogs final : public DialogService {
public:
    int messageBox(const QString&, int style, const QString&) override
    {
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
    QString pickOpenFile(const QString&, const QString&) override { return {}; }
    bool openWithDesktop(const QString&) override { return true; }
    int shown = 0;
    int questionAnswer = Msg::Yes;
};

AnsweringDialogs* gAnswering = nullptr;

} // namespace

void installAnsweringDialogs()
{
    auto service = std::make_unique<AnsweringDialogs>();
    gAnswering = service.get();
    Dialogs::install(std::move(service));
}

void answerQuestionsWith(int answer)
{
    if (gAnswering)
        gAnswering->questionAnswer = answer;
}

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

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool untilPainted(QWidget* target, const std::function<void()>& action, int timeoutMs)
{
    QPointer<QWidget> watched(target);
    PaintWatch watch([watched]() -> QWidget* { return watched; });
    action();
    return waitForPaint(watch, timeoutMs);
}

bool untilMadeAndPainted(const std::function<QWidget*()>& target, const std::function<void()>& action, int timeoutMs)
{
    PaintWatch watch(target);
    action();
    return waitForPaint(watch, timeoutMs);
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void registerAllWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreWindows();
    registerCalendarWindows();
    registerHomeWindows();
    registerReminderWindows();
    registerLedgerWindows();
    registerRegisterWindows();
}

frmMain* showMainWindow(qint64 uid, const QString& displayName)
{
    registerAllWindows();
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
    state.counters["ratio"] = floor.median() > 0 ? figure.median() / floor.median() : 0;
}

} // namespace Bench
