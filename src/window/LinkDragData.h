#pragma once
// What dragging a window's link out carries: the link file it makes (named by the name
// suggestion, in the format of the window's document, holding exactly the bytes Save writes) and
// the web address itself, in the forms file managers, browsers and other programs take.

#include "FileError.h"
#include "NewFile.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pindlo {

class cHenvisning;

// The link file a drag makes.
struct DraggedFile {
    QString name; // the file name, ending included
    QByteArray bytes;
};

// Everything a drag of the link offers.
struct DraggedLink {
    DraggedFile file;
    QString address; // complete ("https://...")
    QString title;
};

// What a drag of `link` carries; none while its address is not acceptable (nothing to drag).
std::optional<DraggedLink> DraggedLinkOf(const cHenvisning& link);

// The link as text/x-moz-url carries it: the address, a line break and the title, in UTF-16.
QByteArray MozUrlBytes(const DraggedLink& link);

// The target's side of a direct save, as the drag's source window holds it while the drag runs.
class DirectSaveChannel {
public:
    virtual ~DirectSaveChannel() = default;
    // Proposes the file name to the target.
    virtual void Propose(const QString& name) = 0;
    // Where the target wants the file (a file URI), once it has said; none before.
    virtual std::optional<QByteArray> Destination() const = 0;
};

// The drag's data. `copyPath` is the link file already written to a private folder, for
// targets that copy files ("" when that could not be written: then no file is offered that
// way); `directSave` (may be null) lets targets that know direct save have the file written
// where they say.
class LinkMimeData : public QMimeData {
public:
    // The type (and the answer's target) of a direct save.
    static constexpr const char* kDirectSave = "XdndDirectSave0";

    LinkMimeData(DraggedLink link, const QString& copyPath, std::shared_ptr<DirectSaveChannel> directSave);

    QStringList formats() const override;

    // Told (from inside the target's request, so it must not wait for the user) when a direct save
    // could not write the file.
    void OnSaveFailure(std::function<void(const FileError&)> tell) { pTellFailure = std::move(tell); }

    // Where a direct save wrote the file ("" when none did), and why it could not when it failed.
    const QString& SavedPath() const { return pSavedPath; }
    const std::optional<FileError>& SaveError() const { return pSaveError; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    // The direct save's answer: "S" written, "E" not here (the target may fall back to another
    // form), "F" failed.
    QByteArray SaveDirectly() const;

    DraggedLink pLink;
    std::shared_ptr<DirectSaveChannel> pDirectSave;
    // A target may ask more than once; the file is written once for one destination.
    mutable std::optional<QByteArray> pAnsweredDestination;
    mutable QByteArray pAnswer;
    mutable QString pSavedPath;
    mutable std::optional<FileError> pSaveError;
    std::function<void(const FileError&)> pTellFailure;
};

// Writes `bytes` as a new file at `path`; when a file of that name is there, with " 2", " 3", ...
// before the ending instead. The path written, or why nothing was.
NewFileWritten WriteBesideOthers(const QString& path, const QByteArray& bytes);

} // namespace pindlo
