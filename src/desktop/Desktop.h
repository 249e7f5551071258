#pragma once
// The seam to the desktop: every dialog, message and the browser go through here, so
// tests can answer them by script. No widget appears in this interface; a window is
// passed as the QObject that is its top-level widget.

#include <QString>
#include <QStringList>

#include <optional>

class QObject;

namespace pindlo {

enum class MessageIcon { Note, Caution, Stop, Question };

// Which button ended a message sheet; Other = it was closed some other way (Escape, close box).
enum class MessageAnswer { Action, Alternate, SecondAlternate, Cancel, Other };

struct MessageSheet {
    MessageIcon icon = MessageIcon::Caution;
    QString message;
    QString explanation;
    QString actionCaption;          // always shown
    QString alternateCaption;       // "" = hidden
    QString secondAlternateCaption; // "" = hidden; never what Escape chooses
    QString cancelCaption;          // "" = hidden
};

struct OpenDialog {
    QString title;
    QString filter; // a Qt name filter list, e.g. "text/html (*.htm *.html);;..."
};

struct SaveDialog {
    QString title;
    QString prompt;
    QString suggestedName; // "" = none
    QString initialFolder;
    QString filter;       // one or more file types, ";;" between them
    int selectedType = 0; // the type chosen at first, counted in `filter`
};

// What a save dialog with file types gave: the file and the index of its type in the filter.
struct SaveChoice {
    QString path;
    int type = 0;
};

struct FolderDialog {
    QString title;
    QString initialFolder;
};

struct ItemDialog {
    QString title;
    QString label;
    QStringList items;
    int current = 0; // the item chosen at first
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box with one OK button; `explanation` ("" = none) in smaller type below.
    virtual void MessageBox(const QString& text, const QString& explanation) = 0;
    void MessageBox(const QString& text) { MessageBox(text, QString()); }
    // A warning of what was left undone, `details` (one item a line) behind a Details button.
    // This one shows them as the explanation, for desktops without such a button.
    virtual void MessageWithDetails(const QString& text, const QStringList& details) {
        MessageBox(text, details.join(u'\n'));
    }
    // The About box: `text` beside the application's own icon. A desktop without icons shows it
    // as a message box.
    virtual void About(const QString& text) { MessageBox(text); }
    // A message shown as a sheet (window-modal) on `window`; waits for the answer.
    virtual MessageAnswer Sheet(QObject* window, const MessageSheet& sheet) = 0;
    // The open dialog; the chosen file's absolute path, or none when cancelled.
    virtual std::optional<QString> ChooseFileToOpen(const OpenDialog& dialog) = 0;
    // The save dialog as a sheet on `window`; the chosen absolute path, or none when cancelled.
    virtual std::optional<QString> ChooseFileToSave(QObject* window, const SaveDialog& dialog) = 0;
    // The save dialog offering the types of `dialog.filter`. This one asks ChooseFileToSave and
    // takes the type the chosen name ends as (the selected type where several do), for desktops
    // whose dialog shows no types.
    virtual std::optional<SaveChoice> ChooseFileAndTypeToSave(QObject* window, const SaveDialog& dialog);
    // The index of the type among `dialog.filter` that a file name fits, as above.
    static int TypeOfName(const SaveDialog& dialog, const QString& path);
    // The name patterns of one file type, "Name (*.htm *.html)" giving "*.htm" and "*.html"; none
    // when the type has no parenthesised patterns.
    static std::optional<QStringList> PatternsOfType(const QString& type);
    // A dialog that chooses a folder; its absolute path, or none when cancelled. A desktop that
    // offers none answers none.
    virtual std::optional<QString> ChooseFolder(const FolderDialog& dialog) {
        (void)dialog;
        return std::nullopt;
    }
    // A dialog that chooses one of a few items; the index chosen, or none when cancelled. A
    // desktop that offers none answers the item chosen at first.
    virtual std::optional<int> ChooseItem(const ItemDialog& dialog) { return dialog.current; }
    // The user's Desktop folder (home when there is none).
    virtual QString DesktopFolder() = 0;
    // Opens an address in the user's default web browser.
    virtual void OpenInBrowser(const QString& address) = 0;
    // Opens a folder with the desktop's default program for folders; a desktop without one shows
    // nothing.
    virtual void OpenFolder(const QString& folder) { (void)folder; }
    // Shows the files in the file manager, selected; when none answers, opens their folders.
    // Returns at once: the answer comes later, on the event loop.
    void ShowInFolder(const QStringList& paths);

    // The application's desktop. Until one is installed, a quiet one that shows nothing,
    // answers every sheet with Other and every file dialog with none.
    static Desktop& Current();
    // Installs `desktop` (not owned; nullptr restores the quiet one). Main thread only.
    static void Install(Desktop* desktop);
};

} // namespace pindlo
