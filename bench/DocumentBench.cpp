// Opening the largest file the reader accepts, in several shapes; binary property lists whose
// shared references would make libplist build millions of nodes, and the largest lists still
// read; and the file name suggested for a title of 4 MiB. Time is CPU time; memory is the peak
// resident growth of one reading, taken in a child process so that earlier readings do not
// hide it.

#include "HostilePropertyLists.h"
#include "RealisticPage.h"
#include "SafeText.h"
#include "cHenvisning.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pindlo::cHenvisning;
using pindlo::FolderItem;

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes);
    while (out.size() + piece.size() <= bytes)
        out += piece;
    return out;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> make;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{
        {"realistic_page", [](std::size_t n) { return pindlo::bench::RealisticPage(n).substr(0, n); }},
        {"tags_without_head", [](std::size_t n) { return Repeat("<a ", n); }},
        {"titles_without_head", [](std::size_t n) { return Repeat("<title>x", n); }},
        {"endless_head", [](std::size_t n) { return "<head>" + Repeat("<a b=c>", n - 6); }},
        {"shortcut_lines", [](std::size_t n) { return "[InternetShortcut]\n" + Repeat("URL=x\n", n - 19); }},
        {"one_line", [](std::size_t n) { return std::string(n, 'x'); }},
    };
    return shapes;
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = Folder().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString WriteFile(const Shape& shape) {
    return WriteFile(
        QString::fromLatin1(shape.name) + QStringLiteral(".html"),
        QByteArray::fromStdString(shape.make(std::size_t(pindlo::cHenvisning::kLargestReadableFile))));
}

struct List {
    const char* name;
    QByteArray bytes;
};

// Lists that are refused, and the costliest that are still read: every one under 64 KiB.
std::vector<List> Lists() {
    using namespace pindlo::test;
    std::vector<int> wide(4000, 3); // 4,000 references to the address
    return {
        {"shared_arrays_2^24", SharedReferenceList(24)},
        {"shared_dictionaries_2^24", SharedReferenceList(24, kListDictionary)},
        {"shared_arrays_2^200", SharedReferenceList(200)},
        {"string_16KB_x4000", SharedStringList(4000, 16000)},
        {"read/shared_arrays_2^10", SharedReferenceList(10)},
        {"nested_4000", NestedList(4000)},
        {"read/nested_30", NestedList(30)},
        {"read/string_60KB_x17", SharedStringList(17, 60000)},
        {"read/array_of_4000_addresses",
         BinaryListOf({ListContainer(kListDictionary, {1, 2, 3, 4}), ListString("URL"), ListString("x"),
                       ListString(kHostileAddress), ListContainer(kListArray, wide)})},
    };
}

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in KiB.
long StatusKiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// The peak resident growth of one reading, in MiB, measured in a child process.
double ReadingPeakMiB(const QString& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // Writing 5 to clear_refs resets the peak to what is resident now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const long before = StatusKiB("VmRSS:");
        {
            const cHenvisning link{FolderItem(path)};
            benchmark::DoNotOptimize(link.Url());
        }
        const long grown = StatusKiB("VmHWM:") - before;
        (void)!write(pipeEnds[1], &grown, sizeof grown);
        _exit(0);
    }
    close(pipeEnds[1]);
    long grown = -1;
    (void)!read(pipeEnds[0], &grown, sizeof grown);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return double(grown) / 1024.0;
}

void RegisterReading(const std::string& name, const QString& path, double minTime) {
    const double peak = ReadingPeakMiB(path);
    const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [path, peak, fileMiB](benchmark::State& state) {
                                     bool read = false;
                                     for (auto _ : state) {
                                         const cHenvisning link{FolderItem(path)};
                                         read = !link.Url().isEmpty();
                                     }
                                     state.counters["file_MiB"] = fileMiB;
                                     state.counters["peak_MiB"] = peak;
                                     state.counters["address_read"] = read;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime);
}

void LongTitleSuggestion(benchmark::State& state) {
    // 4 MiB of UTF-8 in two- and three-byte characters, with a few characters to replace.
    const QString piece = QStringLiteral("Blåbærgrød / 日本語 \u202E x ");
    const QString title = piece.repeated(4 * 1024 * 1024 / piece.toUtf8().size() + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(pindlo::SuggestedFileName(title));
    state.counters["title_MiB"] = double(title.toUtf8().size()) / (1024.0 * 1024.0);
}
BENCHMARK(LongTitleSuggestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const Shape& shape : Shapes())
        RegisterReading(std::string("LargestFile/") + shape.name, WriteFile(shape), 0.5);
    for (const List& list : Lists()) {
        const QString path =
            WriteFile(QString::fromLatin1(list.name).replace(u'/', u'_') + u".webloc", list.bytes);
        RegisterReading(std::string("PropertyList/") + list.name, path, 0.2);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
