// Importing a browser's bookmark file of 50,000 bookmarks in 2,000 folders into a folder tree,
// against the floor: writing the same number of link documents into the same folders with the
// link's own writer (Arkiver) alone. The goal is at most twice the floor (docs/performance.md).
// The import's peak memory is the process's peak resident size after it, as a counter.

#include "BookmarkFileReader.h"
#include "BookmarkImport.h"
#include "SmokeRun.h"
#include "cHenvisning.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace pindlo;

int Bookmarks() {
    return bench::SmokeRun() ? 500 : 50'000;
}

int Folders() {
    return bench::SmokeRun() ? 20 : 2'000;
}

// A Netscape bookmark file as Firefox writes it: folders two levels deep, the bookmarks spread
// over them, each with a date and an icon address.
QByteArray BookmarkFile() {
    QByteArray text =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
        "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    const int perFolder = Bookmarks() / Folders();
    for (int f = 0; f < Folders(); ++f) {
        const bool inner = f % 10 != 0;
        if (!inner && f > 0)
            text += "    </DL><p>\n";
        text += QByteArray(inner ? "        " : "    ") + "<DT><H3 ADD_DATE=\"1500000000\">Folder " +
                QByteArray::number(f) + "</H3>\n    <DL><p>\n";
        for (int b = 0; b < perFolder; ++b) {
            text += "        <DT><A HREF=\"https://site" + QByteArray::number(b) + ".example/page/" +
                    QByteArray::number(f) +
                    "\" ADD_DATE=\"1500000001\" ICON_URI=\"https://site.example/favicon.ico\">Page " +
                    QByteArray::number(b) + " of folder " + QByteArray::number(f) + "</A>\n";
        }
        if (inner)
            text += "        </DL><p>\n";
    }
    text += "    </DL><p>\n</DL><p>\n";
    return text;
}

const QString& BookmarkPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bookmarks.html"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(BookmarkFile()) < 0)
            std::abort();
        return file;
    }();
    return path;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void ImportBookmarkFile(benchmark::State& state) {
    const QString path = BookmarkPath();
    for (auto _ : state) {
        QTemporaryDir target;
        BookmarkRead read = ReadBookmarkFile(path);
        BookmarkImport import(std::move(std::get<BookmarkList>(read)), target.path());
        if (import.Start())
            state.SkipWithError("the target folder could not be made");
        while (import.Step(256)) {
        }
        if (import.Summary().links != Bookmarks())
            state.SkipWithError("not every bookmark was written");
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    state.counters["bookmarks"] = Bookmarks();
    state.counters["peak_MB"] = PeakMegabytes();
    state.SetItemsProcessed(state.iterations() * Bookmarks());
}

void WriteLinkDocumentsAlone(benchmark::State& state) {
    const int perFolder = Bookmarks() / Folders();
    for (auto _ : state) {
        QTemporaryDir target;
        for (int f = 0; f < Folders(); ++f) {
            const QString folder = target.filePath(QStringLiteral("Folder ") + QString::number(f));
            QDir().mkdir(folder);
            for (int b = 0; b < perFolder; ++b) {
                cHenvisning link;
                link.Url(QStringLiteral("https://site%1.example/page/%2").arg(b).arg(f));
                if (link.Arkiver(
                        FolderItem(folder + QStringLiteral("/Page %1 of folder %2.html").arg(b).arg(f))))
                    state.SkipWithError("a link document could not be written");
            }
        }
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Bookmarks());
}

} // namespace

BENCHMARK(ImportBookmarkFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WriteLinkDocumentsAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
