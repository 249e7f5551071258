#pragma once
// Every text Pindlo shows, looked up by key ("Tekster.kName") with an English default.
// Safe to call from any thread.

#include <QString>
#include <QStringList>

namespace pindlo {

class Tekster {
public:
    // One read operation per text, in the module's order; `language` is a code such as "da"; "" = the user's
    // language.
    static QString kEditClear(const QString& language = {});
    static QString kFileQuit(const QString& language = {});
    static QString kFileQuitShortcut(const QString& language = {});
    static QString kApplicationName(const QString& language = {});
    static QString kMenuFile(const QString& language = {});
    static QString kMenuEdit(const QString& language = {});
    static QString kMenuUndo(const QString& language = {});
    static QString kMenuFileSave(const QString& language = {});
    static QString kMenuCut(const QString& language = {});
    static QString kMenuCopy(const QString& language = {});
    static QString kMenuPaste(const QString& language = {});
    static QString kEditSelectAll(const QString& language = {});
    static QString kMenuFileOpen(const QString& language = {});
    static QString kMenuFileNew(const QString& language = {});
    static QString kWindowLabelUrl(const QString& language = {});
    static QString kMenuFileClose(const QString& language = {});
    static QString kOpenDialogText(const QString& language = {});
    static QString kErrorFileOpen(const QString& language = {});
    static QString kMenuFileSaveAs(const QString& language = {});
    static QString kSaveDialogCancelButtonCaption(const QString& language = {});
    static QString kSaveDialogDontSaveButtonCaption(const QString& language = {});
    static QString kSaveDialogMessage(const QString& language = {});
    static QString kSaveDialogExplanationExistingDocument(const QString& language = {});
    static QString kSaveDialogExplanationNoDocument(const QString& language = {});
    static QString kSaveDialogSaveButtonCaption(const QString& language = {});
    static QString kSaveError(const QString& language = {});
    static QString kSaveErrorButtonCaption(const QString& language = {});
    static QString kSaveErrorWrongUrl(const QString& language = {});
    static QString kErrorFileSave(const QString& language = {});
    static QString kSaveDialogPromptTextWithDocument(const QString& language = {});
    static QString kSaveDialogTitle(const QString& language = {});
    static QString kMenuWindow(const QString& language = {});
    static QString kSaveDialogPromptTextWithoutDocument(const QString& language = {});
    static QString kGetTitleLabel(const QString& language = {});
    static QString kWindowTitleUntitledLink(const QString& language = {});
    static QString kEditGetTitle(const QString& language = {});
    static QString kTitleCouldNotBeFoundMessage(const QString& language = {});
    static QString kWindowAbout(const QString& language = {});
    static QString kCheckUrlServiceUnavailable(const QString& language = {});
    static QString kCheckUrlDialogMessage(const QString& language = {});
    static QString kCheckUrlDialogExplanation(const QString& language = {});
    static QString kCheckUrlDialogUseRedirectedCaption(const QString& language = {});
    static QString kCheckUrlDialogCancelCaption(const QString& language = {});
    static QString kCheckUrlDialogUseEnteredCaption(const QString& language = {});
    static QString kOkCaption(const QString& language = {});
    static QString kCheckUrlTitleCouldNotBeFound(const QString& language = {});
    static QString kEditOpenInBrowser(const QString& language = {});
    static QString kWindowButtonSaveAndClose(const QString& language = {});
    static QString kAboutText(const QString& language = {});
    static QString kCheckUrlFileCouldNotBeLoaded(const QString& language = {});
    static QString kCheckUrlNameResolutionError(const QString& language = {});
    static QString kCheckUrlInvalidPortError(const QString& language = {});
    static QString kCheckUrlOnInternetIncorrectUrl(const QString& language = {});
    static QString kCheckUrlRedirectionLabel(const QString& language = {});
    static QString kCheckUrlNoContent(const QString& language = {});
    // What the desktop adds: accessible names and descriptions, the command line's help.
    static QString kWindowLabelUrlDescription(const QString& language = {});
    static QString kWindowFieldUrlDescription(const QString& language = {});
    static QString kWindowButtonSaveAndCloseDescription(const QString& language = {});
    static QString kWindowInfoName(const QString& language = {});
    static QString kWindowInfoDescription(const QString& language = {});
    static QString kWindowWheelName(const QString& language = {});
    static QString kWindowWheelDescription(const QString& language = {});
    static QString kCommandLineDescription(const QString& language = {});
    static QString kCommandLineHelp(const QString& language = {});
    static QString kCommandLineArguments(const QString& language = {});
    // Why a file could not be read, for the explanation under "Error opening file.".
    static QString kErrorReasonNotAFile(const QString& language = {});
    // The open dialog's last filter, which shows every file.
    static QString kOpenAllFiles(const QString& language = {});
    static QString kErrorReasonTooLarge(const QString& language = {});
    static QString kErrorReasonNotALinkEntry(const QString& language = {});
    static QString kLaunchNoAnswer(const QString& language = {});
    static QString kLaunchTooMany(const QString& language = {});
    static QString kLaunchTooLong(const QString& language = {});
    static QString kOpenManyMessage(const QString& language = {});
    static QString kOpenManyExplanation(const QString& language = {});
    static QString kOpenManyOpenCaption(const QString& language = {});
    static QString kOpenManyCancelCaption(const QString& language = {});
    // Bookmarks in and out.
    static QString kMenuFileImportBookmarks(const QString& language = {});
    static QString kMenuFileExportBookmarks(const QString& language = {});
    static QString kBookmarksChooseFile(const QString& language = {});
    static QString kBookmarksFileFilter(const QString& language = {});
    static QString kBookmarksChooseTarget(const QString& language = {});
    static QString kBookmarksChooseSource(const QString& language = {});
    static QString kBookmarksSaveTitle(const QString& language = {});
    static QString kBookmarksImportProgress(const QString& language = {});
    static QString kBookmarksExportProgress(const QString& language = {});
    static QString kBookmarksImported(const QString& language = {});
    static QString kBookmarksExported(const QString& language = {});
    static QString kBookmarksSkipped(const QString& language = {});
    static QString kBookmarksStopped(const QString& language = {});
    static QString kBookmarksUntitledFolder(const QString& language = {});
    static QString kBookmarksUnsafeAddress(const QString& language = {});
    static QString kBookmarksFolderNotMade(const QString& language = {});
    static QString kBookmarksNoAddress(const QString& language = {});
    static QString kBookmarksTooDeepFolder(const QString& language = {});
    static QString kBookmarksCannotRead(const QString& language = {});
    static QString kBookmarksTooLarge(const QString& language = {});
    static QString kBookmarksTooLittleMemory(const QString& language = {});
    static QString kBookmarksNotBookmarks(const QString& language = {});
    static QString kBookmarksDamaged(const QString& language = {});
    static QString kBookmarksTooDeep(const QString& language = {});
    static QString kBookmarksCannotMakeFolder(const QString& language = {});
    static QString kBookmarksNotAFolder(const QString& language = {});
    static QString kBookmarksFileExists(const QString& language = {});
    static QString kBookmarksCannotWrite(const QString& language = {});
    static QString kCommandLineImportBookmarks(const QString& language = {});
    static QString kCommandLineExportBookmarks(const QString& language = {});
    // The link files handed to the browser, the command line's help in full, About's last line.
    static QString kCommandLineBrowse(const QString& language = {});
    static QString kBrowseNoFiles(const QString& language = {});
    static QString kBrowseNoBrowser(const QString& language = {});
    static QString kErrorReasonNoWebAddress(const QString& language = {});
    static QString kCommandLineVersion(const QString& language = {});
    static QString kCommandLineUsage(const QString& language = {});
    static QString kCommandLineOptionsMark(const QString& language = {});
    static QString kCommandLineOptionsHeading(const QString& language = {});
    static QString kCommandLineArgumentsHeading(const QString& language = {});
    static QString kCommandLineArgumentName(const QString& language = {});
    static QString kAboutCopyright(const QString& language = {});
    // Checking a folder of links: verdicts, reasons, the terminal mode and the window.
    static QString kCheckVerdictOk(const QString& language = {});
    static QString kCheckVerdictMoved(const QString& language = {});
    static QString kCheckVerdictSecure(const QString& language = {});
    static QString kCheckVerdictRedirected(const QString& language = {});
    static QString kCheckVerdictDead(const QString& language = {});
    static QString kCheckVerdictUnknown(const QString& language = {});
    static QString kCheckVerdictChanged(const QString& language = {});
    static QString kCheckVerdictNotChecked(const QString& language = {});
    static QString kCheckFailureTimeout(const QString& language = {});
    static QString kCheckFailureRefused(const QString& language = {});
    static QString kCheckFailureBroken(const QString& language = {});
    static QString kCheckFailureSecure(const QString& language = {});
    static QString kCheckFailureOther(const QString& language = {});
    static QString kCheckFailureNoSuchName(const QString& language = {});
    static QString kCheckFailureLoop(const QString& language = {});
    static QString kCheckReasonNotFetched(const QString& language = {});
    static QString kCheckReasonNoSuchName(const QString& language = {});
    static QString kCheckReasonGone(const QString& language = {});
    static QString kCheckReasonNoAnswer(const QString& language = {});
    static QString kCheckReasonUnclear(const QString& language = {});
    static QString kCheckReasonRetryAfter(const QString& language = {});
    static QString kCheckReasonParked(const QString& language = {});
    static QString kCheckReasonFrontPage(const QString& language = {});
    static QString kCheckReasonAnswersAnything(const QString& language = {});
    static QString kCheckReasonOk(const QString& language = {});
    static QString kCheckReasonSecure(const QString& language = {});
    static QString kCheckReasonMoved(const QString& language = {});
    static QString kCheckReasonRedirected(const QString& language = {});
    static QString kCheckSummary(const QString& language = {});
    static QString kCheckNoLinkFiles(const QString& language = {});
    static QString kCheckCannotRead(const QString& language = {});
    static QString kCheckOptionDescription(const QString& language = {});
    static QString kCheckJsonDescription(const QString& language = {});
    static QString kCheckPerHostDescription(const QString& language = {});
    static QString kCheckJobsDescription(const QString& language = {});
    static QString kCheckBadNumber(const QString& language = {});
    static QString kMenuFileCheckLinks(const QString& language = {});
    static QString kCheckWindowTitle(const QString& language = {});
    static QString kCheckFolderDialogTitle(const QString& language = {});
    static QString kCheckColumnVerdict(const QString& language = {});
    static QString kCheckColumnTitle(const QString& language = {});
    static QString kCheckColumnAddress(const QString& language = {});
    static QString kCheckColumnAnswer(const QString& language = {});
    static QString kCheckColumnEndsAt(const QString& language = {});
    static QString kCheckColumnPageTitle(const QString& language = {});
    static QString kCheckColumnFile(const QString& language = {});
    static QString kCheckFilterAll(const QString& language = {});
    static QString kCheckSearchPlaceholder(const QString& language = {});
    static QString kCheckStop(const QString& language = {});
    static QString kCheckFinding(const QString& language = {});
    static QString kCheckProgress(const QString& language = {});
    static QString kCheckDone(const QString& language = {});
    static QString kCheckStopped(const QString& language = {});
    static QString kCheckMoveToTrash(const QString& language = {});
    static QString kCheckOpen(const QString& language = {});
    static QString kCheckOpenInBrowser(const QString& language = {});
    static QString kCheckUpdateAddress(const QString& language = {});
    static QString kCheckSaveReport(const QString& language = {});
    static QString kCheckFileChanged(const QString& language = {});
    static QString kCheckTrashFailed(const QString& language = {});
    static QString kCheckTrashConfirm(const QString& language = {});
    static QString kCheckReportSaveFailed(const QString& language = {});
    static QString kErrorReasonAlreadyExists(const QString& language = {});
    static QString kErrorReasonCannotUpdateWithoutLoss(const QString& language = {});
    static QString kCommandLineConvert(const QString& language = {});
    static QString kConvertUnknownFormat(const QString& language = {});
    static QString kConvertNoFiles(const QString& language = {});
    static QString kConvertNoFile(const QString& language = {});
    static QString kConvertNoAddress(const QString& language = {});
    static QString kCheckAddressUpdated(const QString& language = {});
    static QString kCheckUpdateFailed(const QString& language = {});
    static QString kCheckFileChangedDuringCheck(const QString& language = {});
    static QString kImportFormatDescription(const QString& language = {});
    static QString kBookmarksChooseFormat(const QString& language = {});
    static QString kFormatHtml(const QString& language = {});
    static QString kFormatUrl(const QString& language = {});
    static QString kFormatWebloc(const QString& language = {});
    static QString kFormatWeblocBinary(const QString& language = {});
    static QString kFormatWebsite(const QString& language = {});
    static QString kFormatDesktop(const QString& language = {});
    static QString kBookmarksCheckLinks(const QString& language = {});
    static QString kWindowDragIconName(const QString& language = {});
    static QString kWindowDragIconDescription(const QString& language = {});
    static QString kCheckFailureNoNetwork(const QString& language = {});
    static QString kCheckFailureNoSuchNameAlone(const QString& language = {});
    static QString kCheckFailureNameLookup(const QString& language = {});
    static QString kCheckNoNetwork(const QString& language = {});
    static QString kCheckReasonComeBackLater(const QString& language = {});
    static QString kCheckFailureRedirectionLoop(const QString& language = {});
    static QString kCheckNoSuchPath(const QString& language = {});

    // Lookup by key name ("kEditClear" or "Tekster.kEditClear"); "" for an unknown key.
    static QString Text(QStringView key, const QString& language = {});
    // The English default of a key name; "" for an unknown key.
    static QString Default(QStringView key);
    // The key names ("kEditClear", ...) in the module's order: the 55 texts, then the desktop's own.
    static QString kSaveTypeUrl(const QString& language = {});
    static QString kSaveTypeWebloc(const QString& language = {});
    static QString kSaveTypeWeblocBinary(const QString& language = {});
    static QString kSaveTypeWebsite(const QString& language = {});
    static QString kSaveTypeDesktop(const QString& language = {});

    static QStringList Keys();

    // Placeholder fills done by callers after the lookup.
    static QString ReplaceAll(QString text, QStringView marker, const QString& value);
    static QString ReplaceFirst(QString text, QStringView marker, const QString& value);
};

} // namespace pindlo
