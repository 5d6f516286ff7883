// Launch to the sign-in window shown: the program started as a user starts it, beside a bare
// Qt Widgets window (QMainWindow + QLabel, its own small program), pair by pair in one run.
// The X server is watched from here: the time runs from the spawn until the first top-level
// window is mapped and shows its first painted pixels.
#include "BenchSupport.h"
#include "support/AppFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 10000;

// A top-level window that came up, and when its first content did.
struct Shown {
    double ms = -1;
    QString title;
};

// A second connection to the X server that sees every top-level window mapped on it.
class ScreenWatch {
public:
    ScreenWatch()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            xcb_disconnect(m_c);
            m_c = nullptr;
            return;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &events);
        // A black root: a new window's first paint is the first pixel in it that is not black
        // (both windows timed here have a light background).
        const uint32_t black = screen->black_pixel;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_BACK_PIXEL, &black);
        xcb_clear_area(m_c, 0, m_root, 0, 0, 0, 0);
        xcb_flush(m_c);
    }
    ~ScreenWatch()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    bool ok() const { return m_c != nullptr; }

    void forgetPastEvents()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    // The first window mapped from now on, once it shows content; `clock` runs since the launch.
    Shown untilWindowPainted(const QElapsedTimer& clock)
    {
        Shown shown;
        const xcb_window_t window = nextMappedWindow(clock);
        if (!window)
            return shown;
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        if (!geometry)
            return shown;
        const uint16_t width = geometry->width;
        const uint16_t height = geometry->height;
        std::free(geometry);
        while (clock.elapsed() < kTimeoutMs) {
            if (showsContent(window, width, height)) {
                shown.ms = double(clock.nsecsElapsed()) / 1e6;
                shown.title = titleOf(window);
                return shown;
            }
            ::usleep(200);
        }
        return shown;
    }

private:
    xcb_window_t nextMappedWindow(const QElapsedTimer& clock)
    {
        const int fd = xcb_get_file_descriptor(m_c);
        while (clock.elapsed() < kTimeoutMs) {
            xcb_generic_event_t* e = xcb_poll_for_event(m_c);
            if (!e) {
                pollfd readable{fd, POLLIN, 0};
                ::poll(&readable, 1, 5);
                continue;
            }
            xcb_window_t window = 0;
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!map->override_redirect)
                    window = map->window;
            }
            std::free(e);
            if (window)
                return window;
        }
        return 0;
    }

    // One row across the middle of the window: painted once any pixel of it is not black.
    bool showsContent(xcb_window_t window, uint16_t width, uint16_t height)
    {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(height / 2), width, 1, ~0u), nullptr);
        if (!image)
            return false;
        const uint8_t* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        bool painted = false;
        for (int i = 0; i + 3 < length && !painted; i += 4)
            painted = (data[i] | data[i + 1] | data[i + 2]) != 0;
        std::free(image);
        return painted;
    }

    QString titleOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (!reply)
            return {};
        const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                xcb_get_property_value_length(reply));
        std::free(reply);
        return title;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
};

// One program to launch, with the environment it starts in.
class Launcher {
public:
    Launcher(const char* program, const QStringList& extraEnvironment) : m_program(program)
    {
        for (const QString& entry : extraEnvironment)
            m_env.push_back(entry.toLocal8Bit());
        for (char** e = environ; *e; ++e)
            m_env.push_back(QByteArray(*e));
    }

    // Launches, waits for its first window painted, and ends the program again.
    Shown launchOnce(ScreenWatch& screen)
    {
        std::vector<char*> env;
        for (QByteArray& entry : m_env)
            env.push_back(entry.data());
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(m_program), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        screen.forgetPastEvents();
        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        const bool started = posix_spawn(&pid, m_program, &quiet, nullptr, argv, env.data()) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        if (!started)
            return {};
        const Shown shown = screen.untilWindowPainted(clock);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return shown;
    }

private:
    const char* m_program;
    std::vector<QByteArray> m_env;
};

// An application folder laid out by the build step that makes the shipped one.
class LaunchFolder {
public:
    LaunchFolder()
    {
        m_ok = m_dir.isValid()
            && QProcess::execute(QStringLiteral(CARVELLE_MAKE_APPFOLDER),
                                 {QStringLiteral(CARVELLE_SCHEMA_FILE), m_dir.path()}) == 0;
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

void BM_LaunchToSignInWindow(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    ScreenWatch screen;
    LaunchFolder folder;
    if (!screen.ok() || !folder.ok()) {
        state.SkipWithError("no X connection or no application folder");
        return;
    }
    Launcher program(CARVELLE_PROGRAM, {QStringLiteral("CARVELLE_HOME=") + folder.path()});
    Launcher bare(CARVELLE_BARE_WINDOW, {});

    // A first pair, not counted, brings the files into the page cache for both.
    const Shown first = program.launchOnce(screen);
    bare.launchOnce(screen);
    if (first.title != QLatin1String("Login")) {
        state.SkipWithError(("the first window was not the sign-in dialog but: " + first.title).toStdString().c_str());
        return;
    }

    Bench::Samples figure, floor;
    bool programFirst = false;
    for (auto _ : state) {
        // Each pair in turn starts with the other program, so neither always runs on a warmer machine.
        programFirst = !programFirst;
        Shown p, f;
        if (programFirst) {
            p = program.launchOnce(screen);
            f = bare.launchOnce(screen);
        } else {
            f = bare.launchOnce(screen);
            p = program.launchOnce(screen);
        }
        if (p.ms < 0 || f.ms < 0) {
            state.SkipWithError("a window did not appear in time");
            return;
        }
        figure.add(p.ms);
        floor.add(f.ms);
        state.SetIterationTime(p.ms / 1000);
    }
    Bench::reportAgainstFloor(state, figure, floor);
}

} // namespace

BENCHMARK(BM_LaunchToSignInWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
