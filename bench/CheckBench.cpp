// The internet check against a page on 127.0.0.1, compared with a bare libcurl GET of the
// same page; the folder check's reading of an answered page (title and words); how soon a check returns once
// it is stopped while the server stays silent; the check of a 50 MB page against that of a 10 KB one (only
// the head is downloaded); the second check of an HTTPS host against the first (the connection is reused).

#include "AnsweredPage.h"
#include "HttpClient.h"
#include "PageHead.h"
#include "RealisticPage.h"
#include "SmokeRun.h"
#include "StopSignal.h"
#include "TestServer.h"
#include "cUrl.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A server on 127.0.0.1: "/page.html" answers a realistic 100 KB page, "/silent" accepts
// the request and says nothing until released.
class LocalServer {
public:
    LocalServer() : pPage(pindlo::bench::RealisticPage(100'000)) {
        pServer.Get("/page.html", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(pPage, "text/html; charset=utf-8");
        });
        pServer.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(pMutex);
            ++pArrived;
            pChanged.notify_all();
            pChanged.wait_for(lock, 10s, [this] { return pReleased; });
            response.set_content("<head><title>late</title></head>", "text/html");
        });
        // One request per connection: no worker thread of the server idles in keep-alive
        // while the silent request waits for one.
        pServer.set_keep_alive_max_count(1);
        pPort = pServer.bind_to_any_port("127.0.0.1");
        pThread = std::thread([this] { pServer.listen_after_bind(); });
        while (!pServer.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~LocalServer() {
        Release();
        pServer.stop();
        pThread.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(pPort) + path; }

    int Arrived() {
        std::lock_guard lock(pMutex);
        return pArrived;
    }
    bool WaitForArrivalAfter(int arrived) {
        std::unique_lock lock(pMutex);
        return pChanged.wait_for(lock, 15s, [&] { return pArrived > arrived; });
    }
    void Hold() {
        std::lock_guard lock(pMutex);
        pReleased = false;
    }
    void Release() {
        std::lock_guard lock(pMutex);
        pReleased = true;
        pChanged.notify_all();
    }

private:
    std::string pPage;
    httplib::Server pServer;
    int pPort = 0;
    std::thread pThread;
    std::mutex pMutex;
    std::condition_variable pChanged;
    int pArrived = 0;
    bool pReleased = false;
};

LocalServer& Server() {
    static LocalServer server;
    return server;
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The peer: one plain GET with a new handle, as the check makes one per request.
bool CurlGet(const std::string& url) {
    std::string body;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 2000L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    return curl_easy_perform(curl.get()) == CURLE_OK && !body.empty();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The check of the page (fetch, find the encoding, decode, read the title) and the bare GET
// of the same page, taken in pairs, in alternating order, so that a change in the machine's
// load hits both alike; the ratio is the median of the pairs' ratios.
void CheckAgainstCurl(benchmark::State& state) {
    const std::string url = Server().Url("/page.html");
    pindlo::cUrl link;
    link.Url(QString::fromStdString(url));
    std::vector<double> check;
    std::vector<double> curl;
    std::vector<double> ratio;
    const auto milliseconds = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    for (auto _ : state) {
        const bool curlFirst = check.size() % 2 == 0;
        bool fetched = true;
        QString message;
        double curlTime = 0;
        double checkTime = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            if ((turn == 0) == curlFirst) {
                fetched = CurlGet(url);
                curlTime = milliseconds(start, std::chrono::steady_clock::now());
            } else {
                message = link.TjekPaaInternet(true);
                checkTime = milliseconds(start, std::chrono::steady_clock::now());
            }
        }
        if (!fetched || !message.isEmpty() || link.TitelForUrl().isEmpty()) {
            state.SkipWithError(("the GET or the check failed: " + message.toStdString()).c_str());
            break;
        }
        check.push_back(checkTime);
        curl.push_back(curlTime);
        ratio.push_back(checkTime / curlTime);
        state.SetIterationTime(checkTime / 1000);
    }
    state.counters["check_ms"] = Median(check);
    state.counters["curl_ms"] = Median(curl);
    state.counters["ratio"] = Median(ratio);
}

// From Stop() to the return of a check that waits for a silent server.
void StopWhileSilent(benchmark::State& state) {
    LocalServer& server = Server();
    for (auto _ : state) {
        server.Hold();
        const int arrived = server.Arrived();
        pindlo::cUrl link;
        link.Url(QString::fromStdString(server.Url("/silent")));
        pindlo::StopSignal stop;
        std::thread worker([&] { link.TjekPaaInternet(true, &stop); });
        if (!server.WaitForArrivalAfter(arrived)) {
            state.SkipWithError("the request never reached the server");
            server.Release();
            worker.join();
            break;
        }
        std::this_thread::sleep_for(50ms); // let the check settle into its wait
        const auto stopped = std::chrono::steady_clock::now();
        stop.Stop();
        worker.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count());
        server.Release();
    }
}

double Milliseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// A forced check of `link`, timed; false when it found no title.
bool TimedCheck(pindlo::cUrl& link, double& milliseconds) {
    const auto start = std::chrono::steady_clock::now();
    const QString message = link.TjekPaaInternet(true);
    milliseconds = Milliseconds(start);
    return message.isEmpty() && !link.TitelForUrl().isEmpty();
}

// Times of a measure and its peer, taken in pairs; reported as medians with the median ratio.
struct PairedTimes {
    std::vector<double> mine, peer, ratio;
    void Add(benchmark::State& state, double mineMs, double peerMs) {
        mine.push_back(mineMs);
        peer.push_back(peerMs);
        ratio.push_back(mineMs / peerMs);
        state.SetIterationTime(mineMs / 1000);
    }
    void Report(benchmark::State& state, const char* mineName, const char* peerName) const {
        state.counters[mineName] = Median(mine);
        state.counters[peerName] = Median(peer);
        state.counters["ratio"] = Median(ratio);
    }
};

// A page of `size` bytes whose title is in its first 2 KB.
std::string PageWithEarlyTitle(std::size_t size) {
    std::string page = "<html><head><title>Early title</title>" + std::string(1500, ' ') + "</head><body>";
    page.resize(size, 'x');
    return page;
}

// The check of a 50 MB page whose title is in its first 2 KB against the check of a 10 KB
// page, in turns; and the bytes of the large page that the client received.
void LargePageAgainstSmallPage(benchmark::State& state) {
    static pindlo::test::TestServer& server = []() -> pindlo::test::TestServer& {
        static pindlo::test::TestServer made;
        // Served from one copy of the page: a fresh 50 MB copy for each request would cost
        // the server more than the client's whole check.
        static const std::string page = PageWithEarlyTitle(50'000'000);
        made.Get("/large.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(page.size(), "text/html",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         return sink.write(page.data() + offset,
                                                           std::min<std::size_t>(length, 64 * 1024));
                                     });
        });
        made.Page("/small.html", 200, PageWithEarlyTitle(10'000));
        // Without it the answer's second write waits for the client's delayed acknowledgement.
        made.Raw().set_tcp_nodelay(true);
        made.Start();
        return made;
    }();
    pindlo::cUrl large;
    large.Url(server.Url("/large.html"));
    pindlo::cUrl small;
    small.Url(server.Url("/small.html"));
    PairedTimes times;
    for (auto _ : state) {
        double largeTime = 0;
        double smallTime = 0;
        const bool largeFirst = times.ratio.size() % 2 == 0;
        const bool found = largeFirst ? TimedCheck(large, largeTime) && TimedCheck(small, smallTime)
                                      : TimedCheck(small, smallTime) && TimedCheck(large, largeTime);
        if (!found) {
            state.SkipWithError("a check found no title");
            break;
        }
        times.Add(state, largeTime, smallTime);
    }
    const pindlo::HttpClient::Response response =
        pindlo::HttpClient::Get(server.Url("/large.html"), nullptr, &pindlo::PageHead::IsReceived);
    times.Report(state, "large_ms", "small_ms");
    state.counters["large_bytes_received"] = double(response.body.size());
}

// Two checks of a new HTTPS host (a new local TLS server each time, so the first check pays
// the connection and the handshake): the second against the first.
void SecondHttpsCheckAgainstFirst(benchmark::State& state) {
    pindlo::cUrl::SetCaFileForTests(pindlo::test::TestServer::CaFile());
    const std::string page = pindlo::bench::RealisticPage(10'000);
    PairedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        pindlo::test::TestServer server(pindlo::test::TestServer::Kind::Https);
        server.Page("/page.html", 200, page, "text/html; charset=utf-8");
        server.KeepConnections();
        server.Raw().set_tcp_nodelay(true);
        server.Start();
        pindlo::cUrl link;
        link.Url(server.Url("/page.html"));
        state.ResumeTiming();
        double first = 0;
        double second = 0;
        if (!TimedCheck(link, first) || !TimedCheck(link, second)) {
            state.SkipWithError("a check found no title");
            break;
        }
        times.Add(state, second, first);
    }
    pindlo::cUrl::SetCaFileForTests({});
    times.Report(state, "second_ms", "first_ms");
}

// The folder check's reading of a realistic 100 KB page that answered: its encoding, its title
// and its words, as each 2xx answer is read.
void ReadAnsweredPage(benchmark::State& state) {
    pindlo::HttpClient::Response response;
    response.failure = pindlo::HttpClient::Failure::None;
    response.status = 200;
    response.hasHeaders = true;
    response.contentType = QStringLiteral("text/html; charset=utf-8");
    response.body = QByteArray::fromStdString(pindlo::bench::RealisticPage(100'000));
    for (auto _ : state) {
        pindlo::AnsweredPage page = pindlo::ReadAnsweredPage(response);
        if (page.title.isEmpty() || page.words.isEmpty()) {
            state.SkipWithError("the page's title or words were not read");
            break;
        }
        benchmark::DoNotOptimize(page);
    }
}

} // namespace

BENCHMARK(ReadAnsweredPage)->Unit(benchmark::kMicrosecond)->Iterations(pindlo::bench::Runs(2000));
BENCHMARK(LargePageAgainstSmallPage)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(pindlo::bench::Runs(20));
BENCHMARK(SecondHttpsCheckAgainstFirst)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(pindlo::bench::Runs(10));

// Wall-clock time: the work is split between this thread, curl's and the server's.
BENCHMARK(CheckAgainstCurl)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(pindlo::bench::Runs(300));
BENCHMARK(StopWhileSilent)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(pindlo::bench::Runs(20));

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
