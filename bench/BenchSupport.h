#pragma once
// What every benchmark shares: the platform it runs on, waiting until what the user waits for
// has been painted and handed to the windowing system, and figures printed beside their floors.
#include <QString>
#include <QVariant>
#include <QVector>
#include <benchmark/benchmark.h>
#include <functional>

class QWidget;
class frmMain;

namespace Bench {

// Picks the platform before the application starts: xcb when a display is there (Xvfb or a
// desktop), offscreen otherwise, unless QT_QPA_PLATFORM says otherwise.
void choosePlatform();
// "xcb on :99" or "offscreen (no display)": printed at the start of every run.
QString platformDescription();

// Runs `action`, then the event loop until `target` or one of its children has been painted
// and nothing posted is left, and then waits for the windowing system to take the picture
// (a round trip to the X server on xcb). False when nothing painted within `timeoutMs`.
bool untilPainted(QWidget* target, const std::function<void()>& action, int timeoutMs = 5000);
// The same for a window that the action itself opens: waits for a paint inside the top-level
// window registered under `windowName` (such as "frmMain").
bool untilWindowPainted(const QString& windowName, const std::function<void()>& action, int timeoutMs = 5000);
// The same for a widget that the action itself makes (a window that a toolbar button opens):
// `target` is asked for it at every paint until it gives one.
bool untilMadeAndPainted(const std::function<QWidget*()>& target, const std::function<void()>& action, int timeoutMs = 5000);
// Lets the event loop finish what is pending (posted events, deferred deletes, repaints).
void settle();
// The event loop for `ms` milliseconds: a user's pause between two clicks, when the program
// does what it leaves for idle moments.
void pause(int ms);

// Installs a dialog service that answers every box at once instead of waiting for a person:
// OK to a message, Yes to a question (see answerQuestionsWith), an empty text to an input box,
// no file to a picker (see answerFilesWith). The boxes shown are counted, so a benchmark can tell it met one.
void installAnsweringDialogs();
void answerQuestionsWith(int answer); // Msg::Yes (the default) or Msg::No
void answerFilesWith(const QString& path); // what a file picker answers (empty: no file, the default)
int boxesShown();

// Registers every window of the program (once) as its main() does.
void registerAllWindows();
// Signs `uid` in through the shared state as the sign-in dialog does, and shows the main window
// (at the screen's size, as the program does) with its home page, exposed and painted.
// nullptr when it cannot be shown.
frmMain* showMainWindow(qint64 uid, const QString& displayName = QStringLiteral("Bench"));
// Closes every window, as log-off and exit do, and lets the deletions run.
void closeAllWindows();

// Runs one statement of a benchmark's seed data on the shared connection; a failure is printed.
void runSeed(const QString& sql, const QVariantList& values = {});
// Ten years of a household's rows for one user (2016-06-15 on), inserted in date order as a
// household enters them: 100,000 ledger amounts (every tenth in USD, every fifth received),
// 20,000 notes, 500 reminders of every kind, 120 monthly salaries, 50 fixed deposits and 50 bills
// maturing or due from 2025-06 on, and the currencies INR (the base) and USD.
void fillHousehold(qint64 uid);
// The process's resident memory, in MiB (what the system holds for it now).
double residentMiB();

// Wall-clock milliseconds of one call.
double millisecondsOf(const std::function<void()>& action);

// The times of one figure's iterations.
class Samples {
public:
    void add(double ms) { m_ms.append(ms); }
    double median() const;
    double minimum() const;
    int size() const { return int(m_ms.size()); }
private:
    QVector<double> m_ms;
};

// Puts a figure's median beside its floor's median (both measured in this run) into the
// benchmark's counters: figure_ms, floor_ms and ratio.
void reportAgainstFloor(benchmark::State& state, const Samples& figure, const Samples& floor);

} // namespace Bench
