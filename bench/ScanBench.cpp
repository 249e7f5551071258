// The folder check's scan: 10,000 link files in 100 folders, the six written formats in turn,
// found and read by LinkFileScan, against the floor of reading every file's bytes and nothing
// more; and the same files read one by one by the pure reader the scan uses, against the link's
// document (cHenvisning), which the scan read with before. The files are written once for the
// run; every pass reads them from the page cache.

#include "FileContents.h"
#include "LinkFileReader.h"
#include "LinkFileScan.h"
#include "LinkFileWriter.h"
#include "SmokeRun.h"
#include "cHenvisning.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

int FolderCount() {
    return pindlo::bench::SmokeRun() ? 2 : 100;
}
constexpr int kFilesPerFolder = 100;

// The folder of link files, made on first use.
QString LinkFolder() {
    static QTemporaryDir root;
    static const bool made = [] {
        for (int folder = 0; folder < FolderCount(); ++folder) {
            const QString path = root.path() + u"/folder " + QString::number(folder);
            QDir().mkpath(path);
            for (int file = 0; file < kFilesPerFolder; ++file) {
                const int n = folder * kFilesPerFolder + file;
                const auto format = pindlo::kLinkFormatIds[n % std::size(pindlo::kLinkFormatIds)];
                const QString address =
                    u"https://host" + QString::number(n % 250) + u".example/page/" + QString::number(n);
                QFile out(path + u"/link " + QString::number(n) + u'.' + pindlo::LinkFormat::Row(format).ending);
                if (!out.open(QIODevice::WriteOnly) ||
                    out.write(pindlo::LinkFileBytes(format, address, u"Page " + QString::number(n))) < 0)
                    return false;
            }
        }
        return true;
    }();
    return made ? root.path() : QString();
}

void ScanTenThousandFiles(benchmark::State& state) {
    const QString folder = LinkFolder();
    const std::size_t expected = std::size_t(FolderCount()) * kFilesPerFolder;
    for (auto _ : state) {
        const std::vector<pindlo::FoundLink> found = pindlo::LinkFileScan::Run({folder});
        if (folder.isEmpty() || found.size() != expected) {
            state.SkipWithError("the scan did not find every link file");
            break;
        }
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["files"] = double(expected);
}

// The floor: every file's bytes read, as the scan reads them, and nothing else done.
void ReadTenThousandFiles(benchmark::State& state) {
    const QString folder = LinkFolder();
    for (auto _ : state) {
        qint64 bytes = 0;
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            bytes += pindlo::ReadFileContents(files.next(), 8 * 1024 * 1024).bytes.size();
        if (bytes == 0) {
            state.SkipWithError("no file was read");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Every file's path, in the order the scan meets them.
QStringList Paths() {
    QStringList paths;
    QDirIterator files(LinkFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(files.next());
    return paths;
}

// What the scan takes from each file, read by the pure reader.
void ReadWithTheReader(benchmark::State& state) {
    const QStringList paths = Paths();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const QString& path : paths)
            found += pindlo::ReadLinkFile(path).address.isEmpty() ? 0 : 1;
        if (found != paths.size()) {
            state.SkipWithError("a file gave no address");
            break;
        }
    }
}

// The same, read by the link's document as the scan did before.
void ReadWithTheDocument(benchmark::State& state) {
    const QStringList paths = Paths();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const QString& path : paths) {
            const pindlo::cHenvisning link{pindlo::FolderItem(path)};
            found += link.Url().isEmpty() ? 0 : 1;
            benchmark::DoNotOptimize(link.TitelFraDokument());
        }
        if (found != paths.size()) {
            state.SkipWithError("a file gave no address");
            break;
        }
    }
}

} // namespace

BENCHMARK(ReadWithTheReader)->Unit(benchmark::kMillisecond)->Iterations(pindlo::bench::Runs(10));
BENCHMARK(ReadWithTheDocument)->Unit(benchmark::kMillisecond)->Iterations(pindlo::bench::Runs(10));
BENCHMARK(ScanTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(pindlo::bench::Runs(10));
BENCHMARK(ReadTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(pindlo::bench::Runs(10));
