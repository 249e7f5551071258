#include "Tekster.h"

#include <QLocale>
#include <QTranslator>

#include <map>
#include <memory>
#include <mutex>

namespace pindlo {

namespace {

struct Entry {
    const char* name;
    const char16_t* english;
};

// The 55 texts in the module's order, then the desktop's own. The names are marked for lupdate: the
// catalogues use the name as source text in the context "Tekster", so that a translation never depends on
// English wording.
constexpr Entry kTexts[] = {
    {QT_TRANSLATE_NOOP("Tekster", "kEditClear"), u"&Delete"},
    {QT_TRANSLATE_NOOP("Tekster", "kFileQuit"), u"&Quit"},
    {QT_TRANSLATE_NOOP("Tekster", "kFileQuitShortcut"), u"Cmd+Q"},
    {QT_TRANSLATE_NOOP("Tekster", "kApplicationName"), u"Pindlo"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFile"), u"&File"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuEdit"), u"&Edit"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuUndo"), u"&Undo"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileSave"), u"&Save"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuCut"), u"Cu&t"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuCopy"), u"&Copy"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuPaste"), u"&Paste"},
    {QT_TRANSLATE_NOOP("Tekster", "kEditSelectAll"), u"Select &All"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileOpen"), u"&Open..."},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileNew"), u"&New"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowLabelUrl"), u"Url:"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileClose"), u"Close"},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenDialogText"), u"Open a link document"},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorFileOpen"), u"Error opening file."},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileSaveAs"), u"Save As..."},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogCancelButtonCaption"), u"Cancel"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogDontSaveButtonCaption"), u"Don’t Save"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogMessage"), u"Save link document?"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogExplanationExistingDocument"),
     u"If you don’t save the link document, you loose all changes made since the link was saved last time."},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogExplanationNoDocument"),
     u"If you don’t save the pattern, you loose all changes."},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogSaveButtonCaption"), u"Save"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveError"), u"The link cannot be saved"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveErrorButtonCaption"), u"OK"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveErrorWrongUrl"),
     u"The url must start with http:// or https://. Please check the URL to save the link."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorFileSave"), u"Error saving file."},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogPromptTextWithDocument"), u"Save Link to “^”"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogTitle"), u"Save Link"},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuWindow"), u"&Window"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveDialogPromptTextWithoutDocument"), u"Save Link"},
    {QT_TRANSLATE_NOOP("Tekster", "kGetTitleLabel"), u"Gets Title..."},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowTitleUntitledLink"), u"Untitled Link"},
    {QT_TRANSLATE_NOOP("Tekster", "kEditGetTitle"), u"Get Title"},
    {QT_TRANSLATE_NOOP("Tekster", "kTitleCouldNotBeFoundMessage"), u"The Title Could Not Be Found"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowAbout"), u"About ^..."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlServiceUnavailable"), u"The server is currently unavailable."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlDialogMessage"), u"Use redirected URL?"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlDialogExplanation"),
     u"The entered url is redirected to another url.\rEntered url: ^1\rRedirects to: ^2\rYou can now choose "
     u"to use the url that is redicted to or to use the entered url."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlDialogUseRedirectedCaption"), u"Use Redirected"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlDialogCancelCaption"), u"Cancel"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlDialogUseEnteredCaption"), u"Use Entered"},
    {QT_TRANSLATE_NOOP("Tekster", "kOkCaption"), u"OK"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlTitleCouldNotBeFound"), u"The document contains no title."},
    {QT_TRANSLATE_NOOP("Tekster", "kEditOpenInBrowser"), u"Open In Browser"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowButtonSaveAndClose"), u"Save and Close"},
    {QT_TRANSLATE_NOOP("Tekster", "kAboutText"),
     u"^ is an application to create link documents. A link document contains a link to an internet page (or "
     u"another internet ressource)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlFileCouldNotBeLoaded"),
     u"Unable to get the file on the internet."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlNameResolutionError"),
     u"Name resolution error: A mistyped IP address, or a domain name of an unknown or unreachable host.\r"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlInvalidPortError"), u"The port you specified is invalid."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlOnInternetIncorrectUrl"), u"The url is not a valid url."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlRedirectionLabel"), u"Checking url for redirection…"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUrlNoContent"), u"The fetched page is empty."},
    // The window's accessible names and descriptions and the command line's help.
    {QT_TRANSLATE_NOOP("Tekster", "kWindowLabelUrlDescription"), u"Names the field for the web address"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowFieldUrlDescription"),
     u"The web address the link document sends a browser to"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowButtonSaveAndCloseDescription"),
     u"Saves the link document and closes the window"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowInfoName"), u"Information"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowInfoDescription"),
     u"What the check is doing, or the address where the page was found"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowWheelName"), u"Checking"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowWheelDescription"),
     u"Turns while the address is checked on the internet"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineDescription"),
     u"Makes link documents: small HTML files that hold one web address and send a browser on to it."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineHelp"), u"Shows this help and ends."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineArguments"),
     u"Link documents to open, or web addresses to make new links of."},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenAllFiles"), u"All files"},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonNotAFile"), u"It is not an ordinary file."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonTooLarge"), u"It is larger than any link file Pindlo reads."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonNotALinkEntry"),
     u"It is a desktop entry of another type than Link, which Pindlo never opens."},
    // What a launch says when it cannot hand its files over, and the question before many windows.
    {QT_TRANSLATE_NOOP("Tekster", "kLaunchNoAnswer"),
     u"The running Pindlo does not answer; nothing was opened."},
    {QT_TRANSLATE_NOOP("Tekster", "kLaunchTooMany"),
     u"^1 files and addresses are more than Pindlo opens at once (at most ^2); nothing was opened."},
    {QT_TRANSLATE_NOOP("Tekster", "kLaunchTooLong"),
     u"The files and addresses given are too long to hand over at once; nothing was opened."},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenManyMessage"), u"Open ^ windows?"},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenManyExplanation"),
     u"^ files and addresses were given at once. Each opens in a window of its own."},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenManyOpenCaption"), u"Open"},
    {QT_TRANSLATE_NOOP("Tekster", "kOpenManyCancelCaption"), u"Cancel"},
    // Bookmarks in and out.
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileImportBookmarks"), u"Import Bookmarks..."},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileExportBookmarks"), u"Export Bookmarks..."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksChooseFile"), u"Import Bookmarks From"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksFileFilter"),
     u"Bookmark files (*.html *.htm *.json *.jsonlz4 Bookmarks)"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksChooseTarget"), u"Make the Bookmarks' Folders In"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksChooseSource"), u"Export the Link Files Of"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksSaveTitle"), u"Save Bookmarks As"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksImportProgress"), u"Importing bookmarks…"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksExportProgress"), u"Exporting bookmarks…"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksImported"), u"^1 bookmarks in ^2 folders were made in ^3."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksExported"), u"^1 bookmarks in ^2 folders were written to ^3."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksSkipped"), u"^ skipped:"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksStopped"), u"Stopped before the end; what was made is whole."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksUntitledFolder"), u"Untitled Folder"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksUnsafeAddress"), u"not a web address Pindlo writes"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksFolderNotMade"), u"its folder could not be made"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksNoAddress"), u"no web address in it"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksTooDeepFolder"), u"folders nested too deep"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksCannotRead"), u"The file could not be read."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksTooLarge"),
     u"The file is larger than any bookmark file Pindlo reads."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksTooLittleMemory"),
     u"The file is larger than the memory this computer has free can read; close other programs and try "
     u"again."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksNotBookmarks"),
     u"The file is no bookmark file Pindlo knows: a browser's bookmarks export (HTML), Chromium's Bookmarks "
     u"file or a Firefox backup (.json, .jsonlz4)."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksDamaged"), u"The file is damaged; nothing was made."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksTooDeep"),
     u"Its folders are nested deeper than ^ levels; nothing was made."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksCannotMakeFolder"), u"The folder could not be made: ^"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksNotAFolder"), u"It is not a folder."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksFileExists"), u"It exists already; nothing was written."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksCannotWrite"), u"The bookmark file could not be written: ^"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineImportBookmarks"),
     u"Makes a folder tree of link documents in DIR from the bookmarks of FILE, and ends."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineExportBookmarks"),
     u"Writes the link files of the folder tree DIR as one bookmark file FILE, and ends."},
    // The link files handed to the browser, the command line's help in full, About's last line.
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineBrowse"),
     u"Opens the web address each link file holds in the web browser, without a window."},
    {QT_TRANSLATE_NOOP("Tekster", "kBrowseNoFiles"),
     u"--browse needs the link files whose addresses to open."},
    {QT_TRANSLATE_NOOP("Tekster", "kBrowseNoBrowser"), u"No web browser could be started for ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonNoWebAddress"), u"It holds no web address."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineVersion"), u"Shows the version and ends."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineUsage"), u"Usage:"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineOptionsMark"), u"[options]"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineOptionsHeading"), u"Options:"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineArgumentsHeading"), u"Arguments:"},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineArgumentName"), u"FILE|ADDRESS"},
    {QT_TRANSLATE_NOOP("Tekster", "kAboutCopyright"), u"Copyright © 2026 The Pindlo developers"},
    // Checking a folder of links: verdicts, reasons, the terminal mode and the window.
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictOk"), u"OK"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictMoved"), u"Moved"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictSecure"), u"Secure"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictRedirected"), u"Redirected"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictDead"), u"Dead"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictUnknown"), u"Unknown"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictChanged"), u"Changed"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckVerdictNotChecked"), u"Not checked"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureTimeout"), u"time-out"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureRefused"), u"connection refused"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureBroken"), u"connection broken off"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureSecure"), u"secure connection failed"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureOther"), u"network error ^"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureNoSuchName"), u"no such host"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureLoop"), u"too many redirections"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonNotFetched"),
     u"Not an http or https address that can be checked."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonNoSuchName"), u"The host name does not exist (asked twice)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonGone"),
     u"The server answers ^: the page is gone (asked twice)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonNoAnswer"),
     u"No answer: ^. That does not make the link dead."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonUnclear"),
     u"The server answers ^, which does not tell whether the page exists."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonRetryAfter"), u"It asks to wait ^ before asking again."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonParked"),
     u"The page is titled “^”, as parked domains and domains for sale are."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonFrontPage"),
     u"The redirections end on the site’s front page, ^, while the link pointed deeper."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonAnswersAnything"),
     u"The host answers an address that cannot exist with the same page: the page is not there any more."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonOk"), u"The page answers ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonSecure"), u"The same page is now at ^ (https)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonMoved"), u"The page has moved for good to ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonRedirected"),
     u"The page is sent on to ^ for now; the address is kept."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckSummary"), u"^1 links in ^2 files:"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckNoLinkFiles"), u"No link files found in ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckCannotRead"), u"Cannot read ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckOptionDescription"),
     u"Checks every link file in the folders and files given, prints one line per link and ends (exit status "
     u"1 when a link is dead, moved or changed)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckJsonDescription"),
     u"With --check: prints one JSON object per line."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckPerHostDescription"),
     u"With --check: at most N connections to one host (2)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckJobsDescription"),
     u"With --check: at most N requests at once (16)."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckBadNumber"), u"^1 needs a whole number from 1 to ^2."},
    {QT_TRANSLATE_NOOP("Tekster", "kMenuFileCheckLinks"), u"Check &Links…"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckWindowTitle"), u"Link Check – ^"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFolderDialogTitle"), u"Check the Links in a Folder"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnVerdict"), u"Verdict"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnTitle"), u"Title"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnAddress"), u"Address"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnAnswer"), u"Answer"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnEndsAt"), u"Ends at"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnPageTitle"), u"Page title now"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckColumnFile"), u"File"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFilterAll"), u"All verdicts"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckSearchPlaceholder"), u"Search"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckStop"), u"Stop"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFinding"), u"Looking for link files: ^ found"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckProgress"), u"^1 of ^2 checked, about ^3 s left"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckDone"), u"^1 of ^2 checked"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckStopped"), u"Stopped: ^1 of ^2 checked"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckMoveToTrash"), u"Move to Trash"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckOpen"), u"Open"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckOpenInBrowser"), u"Open in Browser"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUpdateAddress"), u"Update Address"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckSaveReport"), u"Save Report…"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFileChanged"),
     u"^ has changed since it was read and was not touched."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckTrashFailed"), u"^ could not be moved to the trash."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckTrashConfirm"), u"Move ^ files to the trash?"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReportSaveFailed"), u"The report could not be saved to ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonAlreadyExists"), u"A file of that name already exists."},
    {QT_TRANSLATE_NOOP("Tekster", "kErrorReasonCannotUpdateWithoutLoss"),
     u"Pindlo cannot write the new address into this file without losing some of what it holds."},
    {QT_TRANSLATE_NOOP("Tekster", "kCommandLineConvert"),
     u"Writes each FILE beside itself as a link file in FORMAT: html, url, webloc, webloc-binary, website or "
     u"desktop."},
    {QT_TRANSLATE_NOOP("Tekster", "kConvertUnknownFormat"),
     u"^ is no format Pindlo writes; choose html, url, webloc, webloc-binary, website or desktop."},
    {QT_TRANSLATE_NOOP("Tekster", "kConvertNoFiles"), u"--convert needs the files to convert."},
    {QT_TRANSLATE_NOOP("Tekster", "kConvertNoFile"), u"There is no such file."},
    {QT_TRANSLATE_NOOP("Tekster", "kConvertNoAddress"), u"It holds no web address."},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveTypeUrl"), u"Internet shortcut"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveTypeWebloc"), u"Web location"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveTypeWeblocBinary"), u"Web location, binary"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveTypeWebsite"), u"Website shortcut"},
    {QT_TRANSLATE_NOOP("Tekster", "kSaveTypeDesktop"), u"Desktop link"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckAddressUpdated"), u"The address was updated; it was ^."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckUpdateFailed"), u"The address in ^ was not updated."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFileChangedDuringCheck"),
     u"The file was changed or removed while its link was checked."},
    {QT_TRANSLATE_NOOP("Tekster", "kImportFormatDescription"),
     u"With --import-bookmarks: the format of the link files made, named as for --convert (html when not "
     u"given)."},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksChooseFormat"), u"Make each bookmark a:"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatHtml"), u"Link document (.html)"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatUrl"), u"Internet shortcut (.url)"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatWebloc"), u"Web location, XML (.webloc)"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatWeblocBinary"), u"Web location, binary (.webloc)"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatWebsite"), u"Pinned site shortcut (.website)"},
    {QT_TRANSLATE_NOOP("Tekster", "kFormatDesktop"), u"Desktop link entry (.desktop)"},
    {QT_TRANSLATE_NOOP("Tekster", "kBookmarksCheckLinks"), u"Check Links"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowDragIconName"), u"Link file"},
    {QT_TRANSLATE_NOOP("Tekster", "kWindowDragIconDescription"),
     u"Drag this to a folder or the desktop to make a link file there, or to a browser for the page"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureNoNetwork"), u"no network"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureNoSuchNameAlone"),
     u"no such host, the name server says, but no other host name could be looked up either"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureNameLookup"), u"the name server failed or did not answer"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckNoNetwork"), u"No network: ^ links not checked."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckReasonComeBackLater"),
     u"The server asks to come back in ^; the check did not wait that long."},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckFailureRedirectionLoop"), u"redirection loop"},
    {QT_TRANSLATE_NOOP("Tekster", "kCheckNoSuchPath"), u"There is no file or folder ^."},
};

constexpr QStringView kKeyPrefix = u"Tekster.";

const Entry* Find(QStringView key) {
    if (key.startsWith(kKeyPrefix))
        key = key.mid(kKeyPrefix.size());
    for (const Entry& entry : kTexts) {
        if (key == QLatin1StringView(entry.name))
            return &entry;
    }
    return nullptr;
}

// One translator per language code, loaded on first use from the catalogues compiled into the
// program. The translators are Pindlo's own and never installed into the application, so a lookup
// on a worker thread touches no shared application state; the mutex guards the cache itself.
class Catalogues {
public:
    QString Translate(const QString& language, const char* name) {
        std::lock_guard lock(pMutex);
        std::unique_ptr<QTranslator>& translator = pByLanguage[language];
        if (!translator)
            translator = Load(language);
        return translator->translate("Tekster", name);
    }

private:
    static std::unique_ptr<QTranslator> Load(const QString& language) {
        auto translator = std::make_unique<QTranslator>();
        const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
        // A language without a catalogue keeps the empty translator: every text is its default.
        (void)translator->load(locale, QStringLiteral("pindlo"), QStringLiteral("_"),
                               QStringLiteral(":/pindlo/i18n"));
        return translator;
    }

    std::mutex pMutex;
    std::map<QString, std::unique_ptr<QTranslator>> pByLanguage;
};

Catalogues& TheCatalogues() {
    static Catalogues catalogues;
    return catalogues;
}

} // namespace

QString Tekster::Text(QStringView key, const QString& language) {
    const Entry* entry = Find(key);
    if (!entry)
        return {};
    const QString translation = TheCatalogues().Translate(language, entry->name);
    if (translation.isEmpty())
        return QString::fromUtf16(entry->english);
    return translation;
}

QString Tekster::Default(QStringView key) {
    const Entry* entry = Find(key);
    return entry ? QString::fromUtf16(entry->english) : QString();
}

QStringList Tekster::Keys() {
    QStringList keys;
    for (const Entry& entry : kTexts)
        keys.append(QLatin1StringView(entry.name));
    return keys;
}

QString Tekster::ReplaceAll(QString text, QStringView marker, const QString& value) {
    return text.replace(marker.toString(), value);
}

QString Tekster::ReplaceFirst(QString text, QStringView marker, const QString& value) {
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.replace(at, marker.size(), value);
    return text;
}

QString Tekster::kEditClear(const QString& language) {
    return Text(u"kEditClear", language);
}
QString Tekster::kFileQuit(const QString& language) {
    return Text(u"kFileQuit", language);
}
QString Tekster::kFileQuitShortcut(const QString& language) {
    return Text(u"kFileQuitShortcut", language);
}
QString Tekster::kApplicationName(const QString& language) {
    return Text(u"kApplicationName", language);
}
QString Tekster::kMenuFile(const QString& language) {
    return Text(u"kMenuFile", language);
}
QString Tekster::kMenuEdit(const QString& language) {
    return Text(u"kMenuEdit", language);
}
QString Tekster::kMenuUndo(const QString& language) {
    return Text(u"kMenuUndo", language);
}
QString Tekster::kMenuFileSave(const QString& language) {
    return Text(u"kMenuFileSave", language);
}
QString Tekster::kMenuCut(const QString& language) {
    return Text(u"kMenuCut", language);
}
QString Tekster::kMenuCopy(const QString& language) {
    return Text(u"kMenuCopy", language);
}
QString Tekster::kMenuPaste(const QString& language) {
    return Text(u"kMenuPaste", language);
}
QString Tekster::kEditSelectAll(const QString& language) {
    return Text(u"kEditSelectAll", language);
}
QString Tekster::kMenuFileOpen(const QString& language) {
    return Text(u"kMenuFileOpen", language);
}
QString Tekster::kMenuFileNew(const QString& language) {
    return Text(u"kMenuFileNew", language);
}
QString Tekster::kWindowLabelUrl(const QString& language) {
    return Text(u"kWindowLabelUrl", language);
}
QString Tekster::kMenuFileClose(const QString& language) {
    return Text(u"kMenuFileClose", language);
}
QString Tekster::kOpenDialogText(const QString& language) {
    return Text(u"kOpenDialogText", language);
}
QString Tekster::kErrorFileOpen(const QString& language) {
    return Text(u"kErrorFileOpen", language);
}
QString Tekster::kMenuFileSaveAs(const QString& language) {
    return Text(u"kMenuFileSaveAs", language);
}
QString Tekster::kSaveDialogCancelButtonCaption(const QString& language) {
    return Text(u"kSaveDialogCancelButtonCaption", language);
}
QString Tekster::kSaveDialogDontSaveButtonCaption(const QString& language) {
    return Text(u"kSaveDialogDontSaveButtonCaption", language);
}
QString Tekster::kSaveDialogMessage(const QString& language) {
    return Text(u"kSaveDialogMessage", language);
}
QString Tekster::kSaveDialogExplanationExistingDocument(const QString& language) {
    return Text(u"kSaveDialogExplanationExistingDocument", language);
}
QString Tekster::kSaveDialogExplanationNoDocument(const QString& language) {
    return Text(u"kSaveDialogExplanationNoDocument", language);
}
QString Tekster::kSaveDialogSaveButtonCaption(const QString& language) {
    return Text(u"kSaveDialogSaveButtonCaption", language);
}
QString Tekster::kSaveError(const QString& language) {
    return Text(u"kSaveError", language);
}
QString Tekster::kSaveErrorButtonCaption(const QString& language) {
    return Text(u"kSaveErrorButtonCaption", language);
}
QString Tekster::kSaveErrorWrongUrl(const QString& language) {
    return Text(u"kSaveErrorWrongUrl", language);
}
QString Tekster::kErrorFileSave(const QString& language) {
    return Text(u"kErrorFileSave", language);
}
QString Tekster::kSaveDialogPromptTextWithDocument(const QString& language) {
    return Text(u"kSaveDialogPromptTextWithDocument", language);
}
QString Tekster::kSaveDialogTitle(const QString& language) {
    return Text(u"kSaveDialogTitle", language);
}
QString Tekster::kMenuWindow(const QString& language) {
    return Text(u"kMenuWindow", language);
}
QString Tekster::kSaveDialogPromptTextWithoutDocument(const QString& language) {
    return Text(u"kSaveDialogPromptTextWithoutDocument", language);
}
QString Tekster::kGetTitleLabel(const QString& language) {
    return Text(u"kGetTitleLabel", language);
}
QString Tekster::kWindowTitleUntitledLink(const QString& language) {
    return Text(u"kWindowTitleUntitledLink", language);
}
QString Tekster::kEditGetTitle(const QString& language) {
    return Text(u"kEditGetTitle", language);
}
QString Tekster::kTitleCouldNotBeFoundMessage(const QString& language) {
    return Text(u"kTitleCouldNotBeFoundMessage", language);
}
QString Tekster::kWindowAbout(const QString& language) {
    return Text(u"kWindowAbout", language);
}
QString Tekster::kCheckUrlServiceUnavailable(const QString& language) {
    return Text(u"kCheckUrlServiceUnavailable", language);
}
QString Tekster::kCheckUrlDialogMessage(const QString& language) {
    return Text(u"kCheckUrlDialogMessage", language);
}
QString Tekster::kCheckUrlDialogExplanation(const QString& language) {
    return Text(u"kCheckUrlDialogExplanation", language);
}
QString Tekster::kCheckUrlDialogUseRedirectedCaption(const QString& language) {
    return Text(u"kCheckUrlDialogUseRedirectedCaption", language);
}
QString Tekster::kCheckUrlDialogCancelCaption(const QString& language) {
    return Text(u"kCheckUrlDialogCancelCaption", language);
}
QString Tekster::kCheckUrlDialogUseEnteredCaption(const QString& language) {
    return Text(u"kCheckUrlDialogUseEnteredCaption", language);
}
QString Tekster::kOkCaption(const QString& language) {
    return Text(u"kOkCaption", language);
}
QString Tekster::kCheckUrlTitleCouldNotBeFound(const QString& language) {
    return Text(u"kCheckUrlTitleCouldNotBeFound", language);
}
QString Tekster::kEditOpenInBrowser(const QString& language) {
    return Text(u"kEditOpenInBrowser", language);
}
QString Tekster::kWindowButtonSaveAndClose(const QString& language) {
    return Text(u"kWindowButtonSaveAndClose", language);
}
QString Tekster::kAboutText(const QString& language) {
    return Text(u"kAboutText", language);
}
QString Tekster::kCheckUrlFileCouldNotBeLoaded(const QString& language) {
    return Text(u"kCheckUrlFileCouldNotBeLoaded", language);
}
QString Tekster::kCheckUrlNameResolutionError(const QString& language) {
    return Text(u"kCheckUrlNameResolutionError", language);
}
QString Tekster::kCheckUrlInvalidPortError(const QString& language) {
    return Text(u"kCheckUrlInvalidPortError", language);
}
QString Tekster::kCheckUrlOnInternetIncorrectUrl(const QString& language) {
    return Text(u"kCheckUrlOnInternetIncorrectUrl", language);
}
QString Tekster::kCheckUrlRedirectionLabel(const QString& language) {
    return Text(u"kCheckUrlRedirectionLabel", language);
}
QString Tekster::kCheckUrlNoContent(const QString& language) {
    return Text(u"kCheckUrlNoContent", language);
}

QString Tekster::kWindowLabelUrlDescription(const QString& language) {
    return Text(u"kWindowLabelUrlDescription", language);
}
QString Tekster::kWindowFieldUrlDescription(const QString& language) {
    return Text(u"kWindowFieldUrlDescription", language);
}
QString Tekster::kWindowButtonSaveAndCloseDescription(const QString& language) {
    return Text(u"kWindowButtonSaveAndCloseDescription", language);
}
QString Tekster::kWindowInfoName(const QString& language) {
    return Text(u"kWindowInfoName", language);
}
QString Tekster::kWindowInfoDescription(const QString& language) {
    return Text(u"kWindowInfoDescription", language);
}
QString Tekster::kWindowWheelName(const QString& language) {
    return Text(u"kWindowWheelName", language);
}
QString Tekster::kWindowWheelDescription(const QString& language) {
    return Text(u"kWindowWheelDescription", language);
}
QString Tekster::kCommandLineDescription(const QString& language) {
    return Text(u"kCommandLineDescription", language);
}
QString Tekster::kCommandLineHelp(const QString& language) {
    return Text(u"kCommandLineHelp", language);
}
QString Tekster::kCommandLineArguments(const QString& language) {
    return Text(u"kCommandLineArguments", language);
}
QString Tekster::kOpenAllFiles(const QString& language) {
    return Text(u"kOpenAllFiles", language);
}

QString Tekster::kErrorReasonNotAFile(const QString& language) {
    return Text(u"kErrorReasonNotAFile", language);
}
QString Tekster::kErrorReasonTooLarge(const QString& language) {
    return Text(u"kErrorReasonTooLarge", language);
}
QString Tekster::kErrorReasonNotALinkEntry(const QString& language) {
    return Text(u"kErrorReasonNotALinkEntry", language);
}
QString Tekster::kLaunchNoAnswer(const QString& language) {
    return Text(u"kLaunchNoAnswer", language);
}
QString Tekster::kLaunchTooMany(const QString& language) {
    return Text(u"kLaunchTooMany", language);
}
QString Tekster::kLaunchTooLong(const QString& language) {
    return Text(u"kLaunchTooLong", language);
}
QString Tekster::kOpenManyMessage(const QString& language) {
    return Text(u"kOpenManyMessage", language);
}
QString Tekster::kOpenManyExplanation(const QString& language) {
    return Text(u"kOpenManyExplanation", language);
}
QString Tekster::kOpenManyOpenCaption(const QString& language) {
    return Text(u"kOpenManyOpenCaption", language);
}
QString Tekster::kOpenManyCancelCaption(const QString& language) {
    return Text(u"kOpenManyCancelCaption", language);
}
QString Tekster::kCommandLineBrowse(const QString& language) {
    return Text(u"kCommandLineBrowse", language);
}
QString Tekster::kBrowseNoFiles(const QString& language) {
    return Text(u"kBrowseNoFiles", language);
}
QString Tekster::kBrowseNoBrowser(const QString& language) {
    return Text(u"kBrowseNoBrowser", language);
}
QString Tekster::kErrorReasonNoWebAddress(const QString& language) {
    return Text(u"kErrorReasonNoWebAddress", language);
}
QString Tekster::kCommandLineVersion(const QString& language) {
    return Text(u"kCommandLineVersion", language);
}
QString Tekster::kCommandLineUsage(const QString& language) {
    return Text(u"kCommandLineUsage", language);
}
QString Tekster::kCommandLineOptionsMark(const QString& language) {
    return Text(u"kCommandLineOptionsMark", language);
}
QString Tekster::kCommandLineOptionsHeading(const QString& language) {
    return Text(u"kCommandLineOptionsHeading", language);
}
QString Tekster::kCommandLineArgumentsHeading(const QString& language) {
    return Text(u"kCommandLineArgumentsHeading", language);
}
QString Tekster::kCommandLineArgumentName(const QString& language) {
    return Text(u"kCommandLineArgumentName", language);
}
QString Tekster::kAboutCopyright(const QString& language) {
    return Text(u"kAboutCopyright", language);
}
QString Tekster::kCheckVerdictOk(const QString& language) {
    return Text(u"kCheckVerdictOk", language);
}
QString Tekster::kCheckVerdictMoved(const QString& language) {
    return Text(u"kCheckVerdictMoved", language);
}
QString Tekster::kCheckVerdictSecure(const QString& language) {
    return Text(u"kCheckVerdictSecure", language);
}
QString Tekster::kCheckVerdictRedirected(const QString& language) {
    return Text(u"kCheckVerdictRedirected", language);
}
QString Tekster::kCheckVerdictDead(const QString& language) {
    return Text(u"kCheckVerdictDead", language);
}
QString Tekster::kCheckVerdictUnknown(const QString& language) {
    return Text(u"kCheckVerdictUnknown", language);
}
QString Tekster::kCheckVerdictChanged(const QString& language) {
    return Text(u"kCheckVerdictChanged", language);
}
QString Tekster::kCheckVerdictNotChecked(const QString& language) {
    return Text(u"kCheckVerdictNotChecked", language);
}
QString Tekster::kCheckFailureTimeout(const QString& language) {
    return Text(u"kCheckFailureTimeout", language);
}
QString Tekster::kCheckFailureRefused(const QString& language) {
    return Text(u"kCheckFailureRefused", language);
}
QString Tekster::kCheckFailureBroken(const QString& language) {
    return Text(u"kCheckFailureBroken", language);
}
QString Tekster::kCheckFailureSecure(const QString& language) {
    return Text(u"kCheckFailureSecure", language);
}
QString Tekster::kCheckFailureOther(const QString& language) {
    return Text(u"kCheckFailureOther", language);
}
QString Tekster::kCheckFailureNoSuchName(const QString& language) {
    return Text(u"kCheckFailureNoSuchName", language);
}
QString Tekster::kCheckFailureLoop(const QString& language) {
    return Text(u"kCheckFailureLoop", language);
}
QString Tekster::kCheckReasonNotFetched(const QString& language) {
    return Text(u"kCheckReasonNotFetched", language);
}
QString Tekster::kCheckReasonNoSuchName(const QString& language) {
    return Text(u"kCheckReasonNoSuchName", language);
}
QString Tekster::kCheckReasonGone(const QString& language) {
    return Text(u"kCheckReasonGone", language);
}
QString Tekster::kCheckReasonNoAnswer(const QString& language) {
    return Text(u"kCheckReasonNoAnswer", language);
}
QString Tekster::kCheckReasonUnclear(const QString& language) {
    return Text(u"kCheckReasonUnclear", language);
}
QString Tekster::kCheckReasonRetryAfter(const QString& language) {
    return Text(u"kCheckReasonRetryAfter", language);
}
QString Tekster::kCheckReasonParked(const QString& language) {
    return Text(u"kCheckReasonParked", language);
}
QString Tekster::kCheckReasonFrontPage(const QString& language) {
    return Text(u"kCheckReasonFrontPage", language);
}
QString Tekster::kCheckReasonAnswersAnything(const QString& language) {
    return Text(u"kCheckReasonAnswersAnything", language);
}
QString Tekster::kCheckReasonOk(const QString& language) {
    return Text(u"kCheckReasonOk", language);
}
QString Tekster::kCheckReasonSecure(const QString& language) {
    return Text(u"kCheckReasonSecure", language);
}
QString Tekster::kCheckReasonMoved(const QString& language) {
    return Text(u"kCheckReasonMoved", language);
}
QString Tekster::kCheckReasonRedirected(const QString& language) {
    return Text(u"kCheckReasonRedirected", language);
}
QString Tekster::kCheckSummary(const QString& language) {
    return Text(u"kCheckSummary", language);
}
QString Tekster::kCheckNoLinkFiles(const QString& language) {
    return Text(u"kCheckNoLinkFiles", language);
}
QString Tekster::kCheckCannotRead(const QString& language) {
    return Text(u"kCheckCannotRead", language);
}
QString Tekster::kCheckOptionDescription(const QString& language) {
    return Text(u"kCheckOptionDescription", language);
}
QString Tekster::kCheckJsonDescription(const QString& language) {
    return Text(u"kCheckJsonDescription", language);
}
QString Tekster::kCheckPerHostDescription(const QString& language) {
    return Text(u"kCheckPerHostDescription", language);
}
QString Tekster::kCheckJobsDescription(const QString& language) {
    return Text(u"kCheckJobsDescription", language);
}
QString Tekster::kCheckBadNumber(const QString& language) {
    return Text(u"kCheckBadNumber", language);
}
QString Tekster::kMenuFileCheckLinks(const QString& language) {
    return Text(u"kMenuFileCheckLinks", language);
}
QString Tekster::kCheckWindowTitle(const QString& language) {
    return Text(u"kCheckWindowTitle", language);
}
QString Tekster::kCheckFolderDialogTitle(const QString& language) {
    return Text(u"kCheckFolderDialogTitle", language);
}
QString Tekster::kCheckColumnVerdict(const QString& language) {
    return Text(u"kCheckColumnVerdict", language);
}
QString Tekster::kCheckColumnTitle(const QString& language) {
    return Text(u"kCheckColumnTitle", language);
}
QString Tekster::kCheckColumnAddress(const QString& language) {
    return Text(u"kCheckColumnAddress", language);
}
QString Tekster::kCheckColumnAnswer(const QString& language) {
    return Text(u"kCheckColumnAnswer", language);
}
QString Tekster::kCheckColumnEndsAt(const QString& language) {
    return Text(u"kCheckColumnEndsAt", language);
}
QString Tekster::kCheckColumnPageTitle(const QString& language) {
    return Text(u"kCheckColumnPageTitle", language);
}
QString Tekster::kCheckColumnFile(const QString& language) {
    return Text(u"kCheckColumnFile", language);
}
QString Tekster::kCheckFilterAll(const QString& language) {
    return Text(u"kCheckFilterAll", language);
}
QString Tekster::kCheckSearchPlaceholder(const QString& language) {
    return Text(u"kCheckSearchPlaceholder", language);
}
QString Tekster::kCheckStop(const QString& language) {
    return Text(u"kCheckStop", language);
}
QString Tekster::kCheckFinding(const QString& language) {
    return Text(u"kCheckFinding", language);
}
QString Tekster::kCheckProgress(const QString& language) {
    return Text(u"kCheckProgress", language);
}
QString Tekster::kCheckDone(const QString& language) {
    return Text(u"kCheckDone", language);
}
QString Tekster::kCheckStopped(const QString& language) {
    return Text(u"kCheckStopped", language);
}
QString Tekster::kCheckMoveToTrash(const QString& language) {
    return Text(u"kCheckMoveToTrash", language);
}
QString Tekster::kCheckOpen(const QString& language) {
    return Text(u"kCheckOpen", language);
}
QString Tekster::kCheckOpenInBrowser(const QString& language) {
    return Text(u"kCheckOpenInBrowser", language);
}
QString Tekster::kCheckUpdateAddress(const QString& language) {
    return Text(u"kCheckUpdateAddress", language);
}
QString Tekster::kCheckSaveReport(const QString& language) {
    return Text(u"kCheckSaveReport", language);
}
QString Tekster::kCheckFileChanged(const QString& language) {
    return Text(u"kCheckFileChanged", language);
}
QString Tekster::kCheckTrashFailed(const QString& language) {
    return Text(u"kCheckTrashFailed", language);
}
QString Tekster::kCheckTrashConfirm(const QString& language) {
    return Text(u"kCheckTrashConfirm", language);
}
QString Tekster::kCheckReportSaveFailed(const QString& language) {
    return Text(u"kCheckReportSaveFailed", language);
}
QString Tekster::kErrorReasonAlreadyExists(const QString& language) {
    return Text(u"kErrorReasonAlreadyExists", language);
}
QString Tekster::kErrorReasonCannotUpdateWithoutLoss(const QString& language) {
    return Text(u"kErrorReasonCannotUpdateWithoutLoss", language);
}
QString Tekster::kCommandLineConvert(const QString& language) {
    return Text(u"kCommandLineConvert", language);
}
QString Tekster::kConvertUnknownFormat(const QString& language) {
    return Text(u"kConvertUnknownFormat", language);
}
QString Tekster::kConvertNoFiles(const QString& language) {
    return Text(u"kConvertNoFiles", language);
}
QString Tekster::kConvertNoFile(const QString& language) {
    return Text(u"kConvertNoFile", language);
}
QString Tekster::kConvertNoAddress(const QString& language) {
    return Text(u"kConvertNoAddress", language);
}
QString Tekster::kCheckAddressUpdated(const QString& language) {
    return Text(u"kCheckAddressUpdated", language);
}
QString Tekster::kCheckUpdateFailed(const QString& language) {
    return Text(u"kCheckUpdateFailed", language);
}
QString Tekster::kCheckFileChangedDuringCheck(const QString& language) {
    return Text(u"kCheckFileChangedDuringCheck", language);
}

QString Tekster::kMenuFileImportBookmarks(const QString& language) {
    return Text(u"kMenuFileImportBookmarks", language);
}
QString Tekster::kMenuFileExportBookmarks(const QString& language) {
    return Text(u"kMenuFileExportBookmarks", language);
}
QString Tekster::kBookmarksChooseFile(const QString& language) {
    return Text(u"kBookmarksChooseFile", language);
}
QString Tekster::kBookmarksFileFilter(const QString& language) {
    return Text(u"kBookmarksFileFilter", language);
}
QString Tekster::kBookmarksChooseTarget(const QString& language) {
    return Text(u"kBookmarksChooseTarget", language);
}
QString Tekster::kBookmarksChooseSource(const QString& language) {
    return Text(u"kBookmarksChooseSource", language);
}
QString Tekster::kBookmarksSaveTitle(const QString& language) {
    return Text(u"kBookmarksSaveTitle", language);
}
QString Tekster::kBookmarksImportProgress(const QString& language) {
    return Text(u"kBookmarksImportProgress", language);
}
QString Tekster::kBookmarksExportProgress(const QString& language) {
    return Text(u"kBookmarksExportProgress", language);
}
QString Tekster::kBookmarksImported(const QString& language) {
    return Text(u"kBookmarksImported", language);
}
QString Tekster::kBookmarksExported(const QString& language) {
    return Text(u"kBookmarksExported", language);
}
QString Tekster::kBookmarksSkipped(const QString& language) {
    return Text(u"kBookmarksSkipped", language);
}
QString Tekster::kBookmarksStopped(const QString& language) {
    return Text(u"kBookmarksStopped", language);
}
QString Tekster::kBookmarksUntitledFolder(const QString& language) {
    return Text(u"kBookmarksUntitledFolder", language);
}
QString Tekster::kBookmarksUnsafeAddress(const QString& language) {
    return Text(u"kBookmarksUnsafeAddress", language);
}
QString Tekster::kBookmarksFolderNotMade(const QString& language) {
    return Text(u"kBookmarksFolderNotMade", language);
}
QString Tekster::kBookmarksNoAddress(const QString& language) {
    return Text(u"kBookmarksNoAddress", language);
}
QString Tekster::kBookmarksTooDeepFolder(const QString& language) {
    return Text(u"kBookmarksTooDeepFolder", language);
}
QString Tekster::kBookmarksCannotRead(const QString& language) {
    return Text(u"kBookmarksCannotRead", language);
}
QString Tekster::kBookmarksTooLarge(const QString& language) {
    return Text(u"kBookmarksTooLarge", language);
}

QString Tekster::kBookmarksTooLittleMemory(const QString& language) {
    return Text(u"kBookmarksTooLittleMemory", language);
}
QString Tekster::kBookmarksNotBookmarks(const QString& language) {
    return Text(u"kBookmarksNotBookmarks", language);
}
QString Tekster::kBookmarksDamaged(const QString& language) {
    return Text(u"kBookmarksDamaged", language);
}
QString Tekster::kBookmarksTooDeep(const QString& language) {
    return Text(u"kBookmarksTooDeep", language);
}
QString Tekster::kBookmarksCannotMakeFolder(const QString& language) {
    return Text(u"kBookmarksCannotMakeFolder", language);
}
QString Tekster::kBookmarksNotAFolder(const QString& language) {
    return Text(u"kBookmarksNotAFolder", language);
}
QString Tekster::kBookmarksFileExists(const QString& language) {
    return Text(u"kBookmarksFileExists", language);
}
QString Tekster::kBookmarksCannotWrite(const QString& language) {
    return Text(u"kBookmarksCannotWrite", language);
}
QString Tekster::kCommandLineImportBookmarks(const QString& language) {
    return Text(u"kCommandLineImportBookmarks", language);
}
QString Tekster::kCommandLineExportBookmarks(const QString& language) {
    return Text(u"kCommandLineExportBookmarks", language);
}
QString Tekster::kSaveTypeUrl(const QString& language) {
    return Text(u"kSaveTypeUrl", language);
}
QString Tekster::kSaveTypeWebloc(const QString& language) {
    return Text(u"kSaveTypeWebloc", language);
}
QString Tekster::kSaveTypeWeblocBinary(const QString& language) {
    return Text(u"kSaveTypeWeblocBinary", language);
}
QString Tekster::kSaveTypeWebsite(const QString& language) {
    return Text(u"kSaveTypeWebsite", language);
}
QString Tekster::kSaveTypeDesktop(const QString& language) {
    return Text(u"kSaveTypeDesktop", language);
}

QString Tekster::kImportFormatDescription(const QString& language) {
    return Text(u"kImportFormatDescription", language);
}

QString Tekster::kBookmarksChooseFormat(const QString& language) {
    return Text(u"kBookmarksChooseFormat", language);
}

QString Tekster::kFormatHtml(const QString& language) {
    return Text(u"kFormatHtml", language);
}

QString Tekster::kFormatUrl(const QString& language) {
    return Text(u"kFormatUrl", language);
}

QString Tekster::kFormatWebloc(const QString& language) {
    return Text(u"kFormatWebloc", language);
}

QString Tekster::kFormatWeblocBinary(const QString& language) {
    return Text(u"kFormatWeblocBinary", language);
}

QString Tekster::kFormatWebsite(const QString& language) {
    return Text(u"kFormatWebsite", language);
}

QString Tekster::kFormatDesktop(const QString& language) {
    return Text(u"kFormatDesktop", language);
}

QString Tekster::kBookmarksCheckLinks(const QString& language) {
    return Text(u"kBookmarksCheckLinks", language);
}

QString Tekster::kWindowDragIconName(const QString& language) {
    return Text(u"kWindowDragIconName", language);
}
QString Tekster::kWindowDragIconDescription(const QString& language) {
    return Text(u"kWindowDragIconDescription", language);
}

QString Tekster::kCheckFailureNoNetwork(const QString& language) {
    return Text(u"kCheckFailureNoNetwork", language);
}

QString Tekster::kCheckFailureNoSuchNameAlone(const QString& language) {
    return Text(u"kCheckFailureNoSuchNameAlone", language);
}

QString Tekster::kCheckFailureNameLookup(const QString& language) {
    return Text(u"kCheckFailureNameLookup", language);
}

QString Tekster::kCheckNoNetwork(const QString& language) {
    return Text(u"kCheckNoNetwork", language);
}

QString Tekster::kCheckReasonComeBackLater(const QString& language) {
    return Text(u"kCheckReasonComeBackLater", language);
}

QString Tekster::kCheckFailureRedirectionLoop(const QString& language) {
    return Text(u"kCheckFailureRedirectionLoop", language);
}

QString Tekster::kCheckNoSuchPath(const QString& language) {
    return Text(u"kCheckNoSuchPath", language);
}

} // namespace pindlo
