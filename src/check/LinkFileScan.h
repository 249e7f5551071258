#pragma once
// Finds the link files among the files and folders given: every file the link reader takes an
// address from, whatever its name (the reader decides by content). Hidden folders are passed
// over, and a folder reached again through symbolic links is looked at once. A file or folder
// that cannot be read is kept as a problem, with the reason.

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace pindlo {

class StopSignal;

struct FoundLink {
    QString path;           // absolute
    QString shownPath;      // below the folder given; a file given by itself shows its name
    QString title;          // as the file names it
    QString address;        // the full address, as it is fetched
    bool checkable = false; // an acceptable http or https address
    QString problem;        // why the file or folder could not be read ("" = it was)
    QDateTime modified;     // when the file was last written, as it was read
    qint64 size = 0;
    // When the file's inode last changed. A file rewritten with its size and time set back (touch
    // -r, a copy that keeps times) still moves this, which no one can set back.
    QDateTime statusChanged;

    // Takes the time, size and status time of the file on disk as it is now.
    void Restamp();
    // The same from `info`, which was just refreshed.
    void Restamp(const QFileInfo& info);
    // Whether the file on disk is still the one that was read.
    bool Unchanged() const;
};

class LinkFileScan {
public:
    // Called now and then with the number of files looked at so far.
    using Progress = std::function<void(int looked)>;
    static std::vector<FoundLink> Run(const QStringList& paths, const StopSignal* stop = nullptr,
                                      const Progress& progress = {});
};

// The addresses to fetch, each once, and which of them each link has (-1: none is fetched).
struct AddressPlan {
    QStringList addresses;
    std::vector<int> addressOf;

    static AddressPlan Of(const std::vector<FoundLink>& links);
};

} // namespace pindlo
