// The real binary under an X server (Xvfb): time from start to its first window, idle memory
// with one window and the cost of each further window, each beside the bare Qt peer.
// The program paths come from the build (PINDLO_BINARY, BARE_WINDOW_BINARY).

#include "ChildProcess.h"
#include "SmokeRun.h"
#include "XWindowWatcher.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pindlo::bench::ChildProcess;
using pindlo::bench::XWindowWatcher;

constexpr int kFurtherWindows = 5;
constexpr auto kSettle = 1500ms; // time for a shown window to go idle before memory is read

XWindowWatcher& Watcher() {
    static XWindowWatcher watcher;
    return watcher;
}

// A fresh runtime folder for every start, so each start is a first instance.
struct Launch {
    QTemporaryDir runtime;
    std::optional<ChildProcess> process;
};

// Link documents for Pindlo to open, one per window.
const std::vector<std::string>& LinkDocuments() {
    static QTemporaryDir folder;
    static std::vector<std::string> paths;
    if (paths.empty()) {
        for (int n = 0; n <= kFurtherWindows; ++n) {
            const QString path = folder.filePath(QStringLiteral("Link %1.html").arg(n));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n"
                                      "<title>Link %1</title>\n<meta http-equiv=\"refresh\" content=\"0; "
                                      "url='http://127.0.0.1:9/%1'\" />\n</head>\n<body>\n</body>\n</html>")
                           .arg(n)
                           .toUtf8());
            paths.push_back(path.toStdString());
        }
    }
    return paths;
}

// Pindlo without documents opens one untitled window; with documents, one window for each.
std::vector<std::string> Command(bool pindlo, int windows, bool documents) {
    if (!pindlo) {
        return {BARE_WINDOW_BINARY, std::to_string(windows)};
    }
    std::vector<std::string> command{PINDLO_BINARY};
    for (int n = 0; documents && n < windows; ++n) {
        command.push_back(LinkDocuments()[static_cast<std::size_t>(n)]);
    }
    return command;
}

// Starts the program and waits for `windows` top-level windows; the time that took, or none.
std::optional<double> Start(Launch& launch, bool pindlo, int windows, bool documents) {
    Watcher().Drain();
    launch.runtime.setAutoRemove(true);
    QFile::setPermissions(launch.runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    launch.process.emplace(Command(pindlo, windows, documents),
                           std::vector<std::string>{"XDG_RUNTIME_DIR=" + launch.runtime.path().toStdString(),
                                                    "QT_QPA_PLATFORM=xcb", "LANGUAGE=en", "LC_ALL=C.UTF-8"});
    const auto shown = Watcher().WaitForMaps(windows, 20s);
    if (!shown) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(*shown - launch.process->Started()).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Pindlo and the peer are started in turns, so that a change in the machine's load hits
// both alike; the iteration time is Pindlo's.
void StartToFirstWindow(benchmark::State& state) {
    std::vector<double> pindlo;
    std::vector<double> peer;
    for (auto _ : state) {
        for (bool isPindlo : {true, false}) {
            Launch launch;
            const std::optional<double> seconds = Start(launch, isPindlo, 1, false);
            if (!seconds) {
                state.SkipWithError("no window appeared within 20 s");
                return;
            }
            (isPindlo ? pindlo : peer).push_back(*seconds * 1000);
        }
        state.SetIterationTime(pindlo.back() / 1000);
    }
    state.counters["pindlo_ms"] = Median(pindlo);
    state.counters["bare_qt_ms"] = Median(peer);
}

void IdleMemory(benchmark::State& state, bool pindlo) {
    double one = 0;
    double many = 0;
    for (auto _ : state) {
        Launch single;
        // Pindlo's windows here each show a link document; the peer's windows are all alike.
        const std::optional<double> seconds = Start(single, pindlo, 1, true);
        std::this_thread::sleep_for(kSettle);
        one = single.process->ResidentMiB();
        single.process.reset();

        Launch several;
        const std::optional<double> allShown = Start(several, pindlo, kFurtherWindows + 1, true);
        std::this_thread::sleep_for(kSettle);
        many = several.process->ResidentMiB();
        if (!seconds || !allShown) {
            state.SkipWithError("the windows did not appear within 20 s");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    state.counters["rss_one_window_mib"] = one;
    state.counters["rss_per_further_window_mib"] = (many - one) / kFurtherWindows;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One untimed start of each, so both are measured with warm file caches.
    for (bool pindlo : {true, false}) {
        Launch warmUp;
        Start(warmUp, pindlo, 1, false);
    }
    benchmark::RegisterBenchmark("StartToFirstWindow", StartToFirstWindow)
        ->UseManualTime()
        ->Iterations(pindlo::bench::Runs(10))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleMemory/pindlo", IdleMemory, true)
        ->UseManualTime()
        ->Iterations(pindlo::bench::Runs(2))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleMemory/bare_qt", IdleMemory, false)
        ->UseManualTime()
        ->Iterations(pindlo::bench::Runs(2))
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
