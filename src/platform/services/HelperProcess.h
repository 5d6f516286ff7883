#pragma once
// Runs a helper program of ours to its end and collects its standard output, bounded in time
// and in size. The helper gets no environment, no standard input, no standard error, and no
// descriptor of this process beyond its output pipe (the database's included).
//
// It is started with posix_spawn, never by forking this process.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace HelperProcess {

struct Limits {
    int timeoutMs = 5000;                      // from the start to the helper's end
    qint64 maxOutputBytes = qint64(64) << 20;  // more than this and the helper is stopped
};

struct Outcome {
    enum class End {
        Exited,       // ended by itself; `exitCode` holds its status
        Killed,       // ended by a signal (a crash, or a limit of its own)
        TimedOut,     // still running at the time limit: killed
        TooMuchOutput,// wrote more than the limit: killed
        NotStarted,   // the program could not be started
    };
    End end = End::NotStarted;
    int exitCode = -1;
    int signal = 0;
    QByteArray output;
    bool exitedCleanly() const { return end == End::Exited && exitCode == 0; }
};

Outcome run(const QString& program, const QStringList& arguments, const Limits& limits);

} // namespace HelperProcess
