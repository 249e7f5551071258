/*
 * Shows the desktop's dialogs as Qt widgets and hands addresses and folders to QDesktopServices.
 * Each dialog lives on the stack, runs with exec() and is read before it goes out of scope, so a
 * call returns only once the dialog is closed. Message boxes pass their text and explanation
 * through DialogText::Fitted and call ShowAsPlainText just before exec(). Both save dialogs share
 * PrepareSaveDialog, and the file and folder choosers end in RunFileDialog, which turns a cancel
 * into none.
 */
#include "QtDesktop.h"

#include "AccessKeyText.h"
#include "DialogText.h"
#include "Tekster.h"
#include "WebAddress.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace pindlo {

namespace {

QMessageBox::Icon IconFor(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Note:
        return QMessageBox::Information;
    case MessageIcon::Caution:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Climbs from any widget to its top-level window. Null, or an object that is no widget, gives
// null, and the dialog then opens without a parent.
QWidget* WindowOf(QObject* window) {
    auto* widget = qobject_cast<QWidget*>(window);
    return widget != nullptr ? widget->window() : nullptr;
}

// Titles, addresses and file names come from outside: a label that guesses its format would draw
// markup in them (headings, images from local files) where the user judges them.
void ShowAsPlainText(QWidget& dialog) {
    // This reaches only labels that exist now, so call it after the dialog's texts are set: a
    // message box makes the label for its informative text when that text is given.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

// A label with a buddy reads "&" as the mark of its access key: "Tom & Jerry" would lose its
// "&" and underline the space. Text from outside shown there keeps every "&" as written.
QString WithoutMnemonics(QString text) {
    // Qt draws "&&" as a single "&", so "Tom && Jerry" reads "Tom & Jerry" on screen.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

} // namespace

void QtDesktop::MessageBox(const QString& text, const QString& explanation) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    DialogText::Fitted(text), QMessageBox::Ok);
    box.setInformativeText(DialogText::Fitted(explanation));
    ShowAsPlainText(box);
    box.exec();
}

void QtDesktop::MessageWithDetails(const QString& text, const QStringList& details) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), DialogText::Fitted(text),
                    QMessageBox::Ok);
    // The details skip DialogText::Fitted, since Qt shows them in a scrolling text area that does
    // not widen the box.
    box.setDetailedText(details.join(u'\n'));
    ShowAsPlainText(box);
    box.exec();
}

void QtDesktop::About(const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    DialogText::Fitted(text), QMessageBox::Ok);
    // The application's own icon, as every window shows it, in place of the information sign.
    constexpr int kIconSize = 64;
    const QIcon icon = QApplication::windowIcon();
    // With no icon set, the information sign stays.
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(kIconSize, kIconSize));
    ShowAsPlainText(box);
    box.exec();
}

MessageAnswer QtDesktop::Sheet(QObject* window, const MessageSheet& sheet) {
    QMessageBox box(IconFor(sheet.icon), QApplication::applicationDisplayName(),
                    DialogText::Fitted(sheet.message), QMessageBox::NoButton, WindowOf(window));
    box.setWindowModality(Qt::WindowModal);
    box.setInformativeText(DialogText::Fitted(sheet.explanation));
    // Every button gets an access key of its own, in the order they are offered.
    QSet<QChar> taken;
    QPushButton* action =
        box.addButton(AccessKeyText::Mark(sheet.actionCaption, taken), QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    QPushButton* cancel = nullptr;
    if (!sheet.alternateCaption.isEmpty())
        alternate =
            box.addButton(AccessKeyText::Mark(sheet.alternateCaption, taken), QMessageBox::DestructiveRole);
    QPushButton* secondAlternate = nullptr;
    if (!sheet.secondAlternateCaption.isEmpty())
        secondAlternate =
            box.addButton(AccessKeyText::Mark(sheet.secondAlternateCaption, taken), QMessageBox::ActionRole);
    if (!sheet.cancelCaption.isEmpty()) {
        cancel = box.addButton(AccessKeyText::Mark(sheet.cancelCaption, taken), QMessageBox::RejectRole);
        // Escape and the close box now count as this button, so they answer Cancel.
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(action);
    ShowAsPlainText(box);
    box.exec();
    // The answer is found by comparing button pointers, which must happen while the box still owns
    // them. A button with an empty caption was never made, so its pointer is still null.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return MessageAnswer::Other;
    if (clicked == action)
        return MessageAnswer::Action;
    if (alternate != nullptr && clicked == alternate)
        return MessageAnswer::Alternate;
    if (secondAlternate != nullptr && clicked == secondAlternate)
        return MessageAnswer::SecondAlternate;
    if (cancel != nullptr && clicked == cancel)
        return MessageAnswer::Cancel;
    return MessageAnswer::Other;
}

// Puts a combined entry before the single types, so the dialog starts by listing files of all of
// them. "Page (*.htm);;Link (*.url)" becomes "Page, Link (*.htm *.url)", followed by the two
// originals. A lone type needs no such entry, and if one type has no patterns the list stays as it
// was.
QStringList QtDesktop::OpenFilters(const QString& filter) {
    const QStringList types = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (types.size() < 2)
        return types;
    QStringList names;
    QStringList patterns;
    for (const QString& type : types) {
        const std::optional<QStringList> own = PatternsOfType(type);
        if (!own)
            return types;
        // Cutting at the last "(" keeps earlier parentheses in the name: "Page (old) (*.htm)"
        // gives "Page (old)".
        names << type.left(type.lastIndexOf(QLatin1Char('('))).trimmed();
        patterns << *own;
    }
    return QStringList{names.join(QStringLiteral(", ")) + QStringLiteral(" (") +
                       patterns.join(QLatin1Char(' ')) + QLatin1Char(')')} +
           types;
}

std::optional<QString> QtDesktop::ChooseFileToOpen(const OpenDialog& dialog) {
    QFileDialog chooser(nullptr, dialog.title);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    // Any file can be read as a web page, so the user may also pick one of another name.
    chooser.setNameFilters(OpenFilters(dialog.filter) << Tekster::kOpenAllFiles() + QStringLiteral(" (*)"));
    return RunFileDialog(chooser);
}

std::optional<QString> QtDesktop::ChooseFolder(const FolderDialog& dialog) {
    QFileDialog chooser(nullptr, dialog.title, dialog.initialFolder);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    return RunFileDialog(chooser);
}

std::optional<int> QtDesktop::ChooseItem(const ItemDialog& dialog) {
    QInputDialog chooser;
    chooser.setWindowTitle(dialog.title);
    chooser.setLabelText(dialog.label);
    chooser.setComboBoxItems(dialog.items);
    chooser.setComboBoxEditable(false);
    // value() gives an empty string for an index out of range, where at() would assert. The items
    // must already be in place for the text to select one.
    chooser.setTextValue(dialog.items.value(dialog.current));
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog hands back text, not a position, so the index is looked up again. Item texts must
    // therefore be distinct: with "A", "B", "A" the third choice comes back as 0.
    const int chosen = static_cast<int>(dialog.items.indexOf(chooser.textValue()));
    return chosen < 0 ? std::nullopt : std::optional(chosen);
}

// Sets up everything the two save dialogs have in common; the caller still has to run the dialog.
// The folder is set before the suggested name, so that a bare name is taken to lie in that folder.
void QtDesktop::PrepareSaveDialog(QFileDialog& chooser, const SaveDialog& dialog) {
    chooser.setWindowTitle(dialog.title);
    chooser.setWindowModality(Qt::WindowModal);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilter(dialog.filter);
    if (!dialog.initialFolder.isEmpty())
        chooser.setDirectory(dialog.initialFolder);
    // A long title in the prompt would widen the dialog past the screen and squeeze the name field.
    if (!dialog.prompt.isEmpty())
        chooser.setLabelText(QFileDialog::FileName, WithoutMnemonics(DialogText::Shortened(
                                                        dialog.prompt, DialogText::kLongestPrompt)));
    if (!dialog.suggestedName.isEmpty())
        chooser.selectFile(dialog.suggestedName);
    ShowAsPlainText(chooser);
}

std::optional<QString> QtDesktop::ChooseFileToSave(QObject* window, const SaveDialog& dialog) {
    QFileDialog chooser(WindowOf(window));
    PrepareSaveDialog(chooser, dialog);
    return RunFileDialog(chooser);
}

std::optional<SaveChoice> QtDesktop::ChooseFileAndTypeToSave(QObject* window, const SaveDialog& dialog) {
    QFileDialog chooser(WindowOf(window));
    PrepareSaveDialog(chooser, dialog);
    // The filters as the dialog split them; the type index, going in and coming out, counts in
    // this list.
    const QStringList types = chooser.nameFilters();
    // The chosen type sets the name's ending: the name shown takes it at once, and a name typed
    // without an ending gets it before the dialog asks about replacing a file.
    const auto takeType = [&chooser](const QString& type) {
        const QString ending = EndingOfType(type);
        chooser.setDefaultSuffix(ending);
        const QStringList chosen = chooser.selectedFiles();
        if (ending.isEmpty() || chosen.size() != 1)
            return;
        QString name = QFileInfo(chosen.constFirst()).fileName();
        if (name.isEmpty())
            return;
        // An old ending is replaced, not added to: "report.htm" becomes "report.html" for the
        // ending "html". A dot at position 0 starts a hidden file's name and is kept, so ".page"
        // becomes ".page.html".
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            name.truncate(dot);
        chooser.selectFile(name + QLatin1Char('.') + ending);
    };
    // Type 0 is already chosen when the dialog opens, and an index out of range leaves it so.
    if (dialog.selectedType > 0 && dialog.selectedType < types.size())
        chooser.selectNameFilter(types.at(dialog.selectedType));
    // The signal connected below reports the user's choices only, so the starting type's ending
    // has to be set by hand here. The suggested name stays as the caller gave it.
    chooser.setDefaultSuffix(EndingOfType(chooser.selectedNameFilter()));
    QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, takeType);
    const std::optional<QString> path = RunFileDialog(chooser);
    if (!path)
        return std::nullopt;
    // If the dialog reports a filter that is not in the list, the type is judged from the file
    // name instead.
    const qsizetype type = types.indexOf(chooser.selectedNameFilter());
    return SaveChoice{.path = *path, .type = type < 0 ? Desktop::TypeOfName(dialog, *path) : int(type)};
}

QString QtDesktop::EndingOfType(const QString& type) {
    // "Name (*.htm *.html)" ends its names as its last pattern does: "html".
    const std::optional<QStringList> patterns = PatternsOfType(type);
    const QString last = patterns && !patterns->isEmpty() ? patterns->constLast() : QString();
    // A pattern such as "*" has no ending to offer. The empty result means that no suffix is added
    // and that takeType leaves the name alone.
    return last.startsWith(QStringLiteral("*.")) ? last.mid(2) : QString();
}

QString QtDesktop::DesktopFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt can name a location that does not exist on disk, hence the check that it is a folder.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

void QtDesktop::OpenInBrowser(const QString& address) {
    const QUrl url(address);
    // openUrl would pass any scheme to whatever program handles it, so only addresses that pass
    // this check go through; others are dropped without a message.
    if (WebAddress::OpensInBrowser(url))
        QDesktopServices::openUrl(url);
}

void QtDesktop::OpenFolder(const QString& folder) {
    // fromLocalFile treats the text as a path, so a "#" or "?" in a folder name does not start a
    // fragment or query.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace pindlo
