/*
 * Starts a program with its output on a pipe, reads that pipe, then waits for the process, all
 * against one deadline taken at the start. run() makes the pipe and calls spawn(), collect() and
 * reap() in that order. collect() gives only a provisional result: the end of the pipe shows that
 * output is over, and reap() then settles whether the process exited, was ended by a signal or had
 * to be killed.
 */
#include "HelperProcess.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace HelperProcess {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline)
{
    // Rounds down, so less than a millisecond left counts as expired; callers treat 0 as the
    // deadline reached.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// The spawn's file actions and attributes, released whatever happens.
class SpawnSetup {
public:
    explicit SpawnSetup(int outputFd)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Whatever this process has open, with or without close-on-exec, stays here.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        // Blocked and ignored signals carry over into a spawned program, so the mask is emptied
        // and the actions are set back to default.
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

pid_t spawn(const QString& program, const QStringList& arguments, int outputFd)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    // argv points into the buffers of `words`, which must not change from here on; the list has to
    // end with a null pointer.
    argv.push_back(nullptr);
    char* environment[] = {nullptr};
    SpawnSetup setup(outputFd);
    pid_t pid = -1;
    if (posix_spawn(&pid, words.front().constData(), &setup.actions, &setup.attributes, argv.data(), environment) != 0)
        return -1;
    return pid;
}

// Reads the pipe until its end, the deadline or the size limit.
Outcome::End collect(int fd, Clock::time_point deadline, qint64 maxBytes, QByteArray& output)
{
    pollfd p{fd, POLLIN, 0};
    char buffer[64 * 1024];
    for (;;) {
        const int wait = millisecondsUntil(deadline);
        if (wait == 0)
            return Outcome::End::TimedOut;
        const int ready = poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Outcome::End::TimedOut;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // poll also wakes when the writing end closes; read then gives 0, which is the normal way
        // out. A read error ends here too.
        if (n <= 0)
            return Outcome::End::Exited;
        // Checked before appending, so the output kept never exceeds the limit; exactly the limit
        // is accepted.
        if (output.size() + n > maxBytes)
            return Outcome::End::TooMuchOutput;
        output.append(buffer, qsizetype(n));
    }
}

// Waits for the helper's end; one that outlives the deadline is killed.
void reap(pid_t pid, Clock::time_point deadline, Outcome& out)
{
    bool killed = out.end != Outcome::End::Exited;
    if (killed)
        kill(pid, SIGKILL);
    int status = 0;
    for (;;) {
        // After SIGKILL the wait may block, since the end is on its way; before it, WNOHANG lets
        // the loop watch the deadline.
        const pid_t done = waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            // Reaped elsewhere: how it ended is unknown, so it did not end well.
            if (out.end == Outcome::End::Exited)
                out.end = Outcome::End::Killed;
            return;
        }
        // A helper may close its output and still run on, so the deadline is watched here too.
        if (!killed && millisecondsUntil(deadline) == 0) {
            kill(pid, SIGKILL);
            killed = true;
            out.end = Outcome::End::TimedOut;
        } else if (!killed) {
            usleep(50);
        }
    }
    if (out.end != Outcome::End::Exited)
        return;
    if (WIFEXITED(status)) {
        out.exitCode = WEXITSTATUS(status);
    } else {
        out.end = Outcome::End::Killed;
        out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
}

} // namespace

Outcome run(const QString& program, const QStringList& arguments, const Limits& limits)
{
    Outcome out;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits.timeoutMs);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return out;
    const pid_t pid = spawn(program, arguments, fds[1]);
    // The helper must hold the one writing end left, or collect() would not see the pipe's end.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return out;
    }
    out.end = collect(fds[0], deadline, limits.maxOutputBytes, out.output);
    close(fds[0]);
    reap(pid, deadline, out);
    return out;
}

} // namespace HelperProcess
