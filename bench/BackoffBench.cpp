// Requests that one window sends in 60 seconds for an address that keeps answering 404: the
// real window (offscreen) with its timer and worker, against a local server that counts them.

#include "OffscreenMain.h"
#include "PindloMenuBar.h"
#include "QuietApp.h"
#include "SmokeRun.h"
#include "TestServer.h"
#include "wVindueHenvisningsdokument.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>

namespace {

void RequestsForA404In60Seconds(benchmark::State& state) {
    std::atomic<int> requests{0};
    pindlo::test::TestServer server;
    server.Get("/gone", [&requests](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = 404;
        res.set_content("<html><head><title>Not found</title></head></html>", "text/html");
    });
    server.Start();
    for (auto _ : state) {
        requests = 0;
        pindlo::bench::QuietApp app;
        pindlo::PindloMenuBar menuBar;
        auto* window = new pindlo::wVindueHenvisningsdokument(std::nullopt, app, menuBar);
        window->Urlfelt()->setText(server.Url("/gone"));
        QEventLoop loop;
        QTimer::singleShot(pindlo::bench::SmokeRun() ? 1'000 : 60'000, &loop, &QEventLoop::quit);
        loop.exec();
        delete window;
    }
    state.counters["requests"] = requests.load();
}

} // namespace

BENCHMARK(RequestsForA404In60Seconds)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    return pindlo::bench::RunOffscreen(argc, argv);
}
