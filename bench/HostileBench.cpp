// Hostile pages of 100 KB and 1 MB: each must be read in well under the blink of an eye and
// in time proportional to its size. Every input is read the two ways Pindlo reads pages:
// whole, as an opened file, and head-only on raw bytes and decoded text, as a fetched page.

#include "SmokeRun.h"
#include "cHtml.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using pindlo::cHtml;

// Only whole pieces are added, so the result can stop short of `bytes` but never passes it: "<a "
// for 100,000 bytes gives 33,333 pieces, 99,999 bytes. The piece must not be empty, since the
// length would then never grow and the loop never end.
std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() + piece.size() <= bytes) {
        out += piece;
    }
    return out;
}

// Numbers the attributes so that no two names are alike, unlike the input that repeats one name.
// The length is checked before each attribute is added, so the result runs a little over: for 10
// bytes, "<a" grows to 7 and then 12, and the closing bracket makes 13.
std::string ManyAttributes(std::size_t bytes) {
    std::string out = "<a";
    for (std::size_t i = 0; out.size() < bytes; ++i) {
        out += " a" + std::to_string(i) + "=" + std::to_string(i);
    }
    return out + ">";
}

struct Hostile {
    const char* name;
    std::function<std::string(std::size_t)> make;
};

// Puts what follows inside a title that none of the inputs closes. Its 13 bytes come on top of the
// n asked for.
const std::string kTitle = "<head><title>";

// Built on the first call and kept for the whole run. The functions make their text only when
// Register calls them, so no input takes memory before its turn.
const std::vector<Hostile>& Inputs() {
    static const std::vector<Hostile> inputs{
        {"lt", [](std::size_t n) { return std::string(n, '<'); }},
        {"lt_a", [](std::size_t n) { return Repeat("<a ", n); }},
        {"unclosed_quote", [](std::size_t n) { return "<a href=\"" + std::string(n, 'x'); }},
        {"unclosed_quotes_each_tag", [](std::size_t n) { return Repeat("<a b='<a c=\"", n); }},
        {"stray_quotes", [](std::size_t n) { return "<a " + Repeat("\"'", n); }},
        {"comment_open", [](std::size_t n) { return Repeat("<!--", n); }},
        {"empty_comments", [](std::size_t n) { return Repeat("<!---->", n); }},
        {"amp", [](std::size_t n) { return kTitle + std::string(n, '&'); }},
        {"amp_then_semicolon", [](std::size_t n) { return kTitle + std::string(n, '&') + ";"; }},
        {"short_candidates", [](std::size_t n) { return kTitle + Repeat("&x;", n); }},
        {"long_named_reference", [](std::size_t n) { return kTitle + "&" + std::string(n, 'a') + ";"; }},
        {"long_decimal_reference", [](std::size_t n) { return kTitle + "&#" + std::string(n, '9') + ";"; }},
        {"long_hex_reference", [](std::size_t n) { return kTitle + "&#x" + std::string(n, 'f') + ";"; }},
        {"many_attributes", ManyAttributes},
        {"repeated_attribute", [](std::size_t n) { return "<a" + Repeat(" x=1", n) + ">"; }},
        {"meta_content_type",
         [](std::size_t n) {
             return Repeat("<meta http-equiv=Content-Type content='text/html; charset=utf-8'>", n);
         }},
        {"head_markers", [](std::size_t n) { return Repeat("<head", n); }},
        {"blank_runs", [](std::size_t n) { return kTitle + Repeat(" \t\r\n", n); }},
        {"title_tags", [](std::size_t n) { return Repeat("<title>x", n); }},
    };
    return inputs;
}

// The three answers come from one cHtml, so its construction is paid once per reading.
// DoNotOptimize keeps the compiler from dropping calls whose results nobody uses.
void ReadWhole(const QString& text) {
    const cHtml html(text, false);
    benchmark::DoNotOptimize(html.AntalElementer());
    benchmark::DoNotOptimize(html.Titel());
    benchmark::DoNotOptimize(html.ContentType());
}

// Builds two documents from the same bytes. The second is decoded as UTF-8 whatever content type
// the first reports, so the work is the same for each input.
void ReadLikeTheCheck(const QByteArray& bytes) {
    const cHtml raw(bytes, true);
    benchmark::DoNotOptimize(raw.ContentType());
    const cHtml decoded(bytes, pindlo::TextEncoding::Utf8(), true);
    benchmark::DoNotOptimize(decoded.Titel());
}

// The head form gets a "<head>" in front, so an input that starts with kTitle then has two. The
// name carries the size asked for, not the size made.
void Register(const Hostile& input, std::size_t bytes, bool whole) {
    const std::string made = (whole ? "" : "<head>") + input.make(bytes);
    const QByteArray raw = QByteArray::fromStdString(made);
    const QString text = QString::fromStdString(made);
    const std::string name =
        std::string("Hostile/") + input.name + (whole ? "/whole/" : "/head/") + std::to_string(bytes);

    // A quadratic reading of 1 MB would run for hours: time the input once first and, when
    // it is hopeless, report it instead of running it.
    const auto start = std::chrono::steady_clock::now();
    whole ? ReadWhole(text) : ReadLikeTheCheck(raw);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Captures by copy, because the function runs from RunSpecifiedBenchmarks, after Register has
    // returned and its locals are gone.
    auto* benchmark = benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        if (seconds > 5.0) {
            char why[96];
            std::snprintf(why, sizeof why, "not repeated: one reading took %.1f s", seconds);
            state.SkipWithError(why);
            for (auto _ : state) {
            }
            return;
        }
        for (auto _ : state) {
            whole ? ReadWhole(text) : ReadLikeTheCheck(raw);
        }
        // Counts the bytes really read, prefixes included: "lt" at 100,000 in the head form counts
        // 100,006.
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(made.size()));
    });
    benchmark->Unit(benchmark::kMillisecond)->MinTime(pindlo::bench::SmokeRun() ? 0.001 : 0.2);
    if (seconds > 5.0) {
        benchmark->Iterations(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const Hostile& input : Inputs()) {
        for (bool whole : {true, false}) {
            // Two sizes a factor of ten apart show the growth: a linear reading takes about ten
            // times as long on the larger, a quadratic one about a hundred times.
            for (std::size_t bytes : {std::size_t{100'000}, std::size_t{1'000'000}}) {
                Register(input, bytes, whole);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
