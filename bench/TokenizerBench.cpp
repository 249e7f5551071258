// The tokenizer on realistic pages of growing size, whole and head-only, against gumbo
// parsing the same bytes in the same run.

#include "RealisticPage.h"
#include "cHtml.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <map>
#include <string>

namespace {

using pindlo::cHtml;

const std::string& Page(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> pages;
    auto [at, made] = pages.try_emplace(bytes);
    if (made) {
        at->second = pindlo::bench::RealisticPage(static_cast<std::size_t>(bytes));
    }
    return at->second;
}

void Count(benchmark::State& state, const std::string& page) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
    state.counters["page_bytes"] = static_cast<double>(page.size());
}

// Raw bytes, as a fetched page is first read: all elements, then the title.
void PindloWhole(benchmark::State& state) {
    const std::string& page = Page(state.range(0));
    const QByteArray bytes = QByteArray::fromRawData(page.data(), static_cast<qsizetype>(page.size()));
    for (auto _ : state) {
        const cHtml html(bytes, false);
        benchmark::DoNotOptimize(html.AntalElementer());
        benchmark::DoNotOptimize(html.Titel());
    }
    Count(state, page);
}

// Decoded text, as an opened file is read.
void PindloWholeText(benchmark::State& state) {
    const std::string& page = Page(state.range(0));
    const QString text = QString::fromStdString(page);
    for (auto _ : state) {
        const cHtml html(text, false);
        benchmark::DoNotOptimize(html.AntalElementer());
        benchmark::DoNotOptimize(html.Titel());
    }
    Count(state, page);
}

// What the internet check does with a page: head-only on the raw bytes for the declared
// encoding, then head-only on the page in that encoding for the title.
void PindloHeadOnly(benchmark::State& state) {
    const std::string& page = Page(state.range(0));
    const QByteArray bytes = QByteArray::fromRawData(page.data(), static_cast<qsizetype>(page.size()));
    for (auto _ : state) {
        const cHtml raw(bytes, true);
        benchmark::DoNotOptimize(raw.ContentType());
        const cHtml decoded(bytes, pindlo::TextEncoding::Utf8(), true);
        benchmark::DoNotOptimize(decoded.Titel());
    }
    Count(state, page);
}

void Gumbo(benchmark::State& state) {
    const std::string& page = Page(state.range(0));
    for (auto _ : state) {
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    Count(state, page);
}

constexpr std::int64_t kSmallest = 16 << 10;
constexpr std::int64_t kLargest = 4 << 20;

} // namespace

BENCHMARK(PindloWhole)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(PindloWholeText)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(PindloHeadOnly)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(Gumbo)->RangeMultiplier(4)->Range(kSmallest, kLargest)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
