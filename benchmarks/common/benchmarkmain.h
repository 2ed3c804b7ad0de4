#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// What every benchmark program of the windows does around its measurements: a window system
// that needs no screen (offscreen unless QT_QPA_PLATFORM says otherwise), quiet about what
// the offscreen platform cannot do, Google Benchmark's own arguments, the ledger built before
// anything is measured, and the lines that describe it above the figures.
struct BenchmarkRun
{
    std::function<bool()> setUp;          // false: nothing is measured, the program fails
    std::function<void()> describe;       // benchmark::AddCustomContext calls
    std::function<void()> tearDown;
};

namespace BenchmarkMain {

// The offscreen platform warns on every top-level window it sizes; that noise would bury
// the figures.
inline void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext &context,
                                   const QString &text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, text);
}

inline int run(int argc, char **argv, const BenchmarkRun &run)
{
    qInstallMessageHandler(quietOffscreenWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (run.setUp && !run.setUp())
        return 1;
    if (run.describe)
        run.describe();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (run.tearDown)
        run.tearDown();
    return 0;
}

} // namespace BenchmarkMain
