// The link check window (real widgets, offscreen) filling with 10,000 results as a check of a
// folder of 10,000 shortcuts brings them: a local server answers every address at once, and
// the politeness limits are lifted (16 at once to the one host, no spacing) so that results
// come as fast as the check can make them. Measured: the largest gap between two ticks of a
// 1 ms timer while the table fills, beside the largest gap of the same timer with the window
// idle (what the machine's load alone costs).

#include "EventLoopGap.h"
#include "LinkCheckModel.h"
#include "LinkCheckWindow.h"
#include "OffscreenMain.h"
#include "PindloMenuBar.h"
#include "QuietApp.h"
#include "SmokeRun.h"
#include "TestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <functional>

namespace {

using namespace pindlo;
using bench::Gap;
using bench::LargestGapUntil;

int Rows() {
    return bench::SmokeRun() ? 200 : 10'000;
}

void WriteShortcuts(const QString& folder, const test::TestServer& server) {
    for (int i = 0; i < Rows(); ++i) {
        const QString sub = folder + QStringLiteral("/folder %1").arg(i % 100);
        QDir().mkpath(sub);
        QFile file(sub + QStringLiteral("/link %1.url").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write("[InternetShortcut]\r\nURL=" + server.Url("/page/" + std::to_string(i)).toUtf8() + "\r\n");
    }
}

void TableFillsWith10000Results(benchmark::State& state) {
    test::TestServer server;
    server.Raw().Get(R"(/page/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        const std::string title = "Page " + request.matches[1].str();
        response.set_content("<html><head><title>" + title + "</title></head><body></body></html>",
                             "text/html");
    });
    server.KeepConnections();
    // A thread for each connection the check keeps (16), so that none waits for another's to end.
    server.Raw().new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.Start();
    QTemporaryDir folder;
    WriteShortcuts(folder.path(), server);
    CheckSettings settings;
    settings.perHost = 16;
    settings.spacingMs = 0;

    for (auto _ : state) {
        QElapsedTimer idleClock;
        idleClock.start();
        const Gap idle =
            LargestGapUntil([&idleClock] { return idleClock.elapsed() >= 1'000; }, [] { return 0; }, 2'000);
        bench::QuietApp app;
        PindloMenuBar menuBar;
        QElapsedTimer clock;
        clock.start();
        auto* window = new LinkCheckWindow({folder.path()}, app, menuBar, settings);
        window->Show();
        const Gap stall =
            LargestGapUntil([window] { return !window->Running() && window->Model().rowCount() == Rows(); },
                            [window] { return window->Model().rowCount(); }, 600'000);
        const double seconds = double(clock.elapsed()) / 1000.0;
        const int rows = window->Model().rowCount();
        delete window;
        if (stall.largestMs < 0) {
            state.SkipWithError("the table did not fill within 10 minutes");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["rows"] = rows;
        state.counters["largest_stall_ms"] = stall.largestMs;
        state.counters["stall_at_s"] = stall.atSeconds;
        state.counters["rows_before_stall"] = stall.progress;
        state.counters["idle_stall_ms"] = idle.largestMs;
        state.counters["fill_s"] = seconds;
    }
}

} // namespace

BENCHMARK(TableFillsWith10000Results)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv) {
    return pindlo::bench::RunOffscreen(argc, argv);
}
