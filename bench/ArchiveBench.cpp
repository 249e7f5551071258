// 1,000 dead links looked up against the local web archive (a Memento TimeGate on 127.0.0.1),
// one request at a time as the lookup's politeness asks. The real spacing of 1 s between two
// requests would make this run last over half an hour (two requests a lookup: the TimeGate and
// the copy), so the spacing is shortened to 1 ms here; the bound it sets (requests × spacing)
// is reported beside the wall time, and so is the bound at the real spacing. Also measured: the
// largest gap between two ticks of a 1 ms timer on the thread that started the lookups, which
// is the window's event loop when the window asks: the lookups must never hold it.

#include "ArchiveLookup.h"
#include "EventLoopGap.h"
#include "LocalTimeGate.h"
#include "SmokeRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

using namespace pindlo;
using std::chrono::milliseconds;

int Links() {
    return bench::SmokeRun() ? 20 : 1000;
}

void DeadLinksLookedUp(benchmark::State& state) {
    test::LocalTimeGate gate;
    const QDateTime saved(QDate(2018, 1, 1), QTime(12, 0), QTimeZone::utc());
    std::vector<ArchiveRun::Request> requests;
    for (int i = 0; i < Links(); ++i) {
        const QString address = u"http://dead.example/page/"_qs + QString::number(i);
        gate.Hold(address, {{{QDateTime(QDate(2015, 1, 1).addDays(i), QTime(8, 0), QTimeZone::utc()), 200},
                             {QDateTime(QDate(2019, 1, 1).addDays(i), QTime(8, 0), QTimeZone::utc()), 200}}});
        requests.push_back({address, saved});
    }
    ArchiveSettings settings;
    settings.timeGate = gate.TimeGate();
    settings.spacing = milliseconds(1);
    for (auto _ : state) {
        int found = 0;
        QElapsedTimer clock;
        clock.start();
        double largestStallMs = 0;
        {
            ArchiveRun run(settings, requests,
                           [&](std::size_t, const ArchivedCopy& copy) { found += copy.Found(); });
            largestStallMs = bench::LargestGapUntil([&run] { return run.WaitFor(milliseconds(0)); },
                                                    [] { return 0; }, 3'600'000)
                                 .largestMs;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (found != Links())
            state.SkipWithError("a lookup found no copy");
        const double asked = double(gate.Requests().size());
        state.counters["lookups"] = Links();
        state.counters["requests"] = asked;
        state.counters["wall_s"] = seconds;
        state.counters["bound_s"] = asked * double(settings.spacing.count()) / 1000.0;
        state.counters["bound_at_1s_s"] = asked;
        state.counters["lookups_per_s"] = Links() / seconds;
        // What each lookup costs beyond the spacing: at the real spacing, the wall time is the
        // bound plus this for each lookup.
        state.counters["overhead_per_lookup_ms"] = (seconds - state.counters["bound_s"]) * 1000.0 / Links();
        state.counters["largest_stall_ms"] = largestStallMs;
    }
}

} // namespace

BENCHMARK(DeadLinksLookedUp)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
