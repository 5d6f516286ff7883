// The benchmarks' main: Google Benchmark on a QApplication, on the display when there is one.
#include "BenchSupport.h"
#include "platform/services/Spreadsheet.h"

#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    // Qt loads its platform plugin inside the QApplication constructor, so the choice has to be
    // made before app exists.
    Bench::choosePlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Bench::installAnsweringDialogs();
    Spreadsheet::setXlsReaderPath(QStringLiteral(CARVELLE_XLS_READER));
    std::printf("platform: %s\n", qPrintable(Bench::platformDescription()));
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv; whatever is left is reported here
    // and ends the run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
