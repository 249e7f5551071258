#pragma once
// The main of a benchmark that builds real widgets: a QApplication on the offscreen platform,
// then every benchmark of the program.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace pindlo::bench {

inline int RunOffscreen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pindlo::bench
