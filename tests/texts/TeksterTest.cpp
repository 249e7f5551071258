#include "Tekster.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

struct Row {
    QString (*read)(const QString&);
    const char* name;
    const char16_t* english;
    const char16_t* danish;
};

// Every text with its English default exactly as the program must show it, and its Danish.
const Row kRows[] = {
    {&Tekster::kEditClear, "kEditClear", u"&Delete", u"Sl&et"},
    {&Tekster::kFileQuit, "kFileQuit", u"&Quit", u"&Afslut"},
    {&Tekster::kFileQuitShortcut, "kFileQuitShortcut", u"Cmd+Q", u"Cmd+Q"},
    {&Tekster::kApplicationName, "kApplicationName", u"Pindlo", u"Pindlo"},
    {&Tekster::kMenuFile, "kMenuFile", u"&File", u"&Filer"},
    {&Tekster::kMenuEdit, "kMenuEdit", u"&Edit", u"R&ediger"},
    {&Tekster::kMenuUndo, "kMenuUndo", u"&Undo", u"&Fortryd"},
    {&Tekster::kMenuFileSave, "kMenuFileSave", u"&Save", u"&Gem"},
    {&Tekster::kMenuCut, "kMenuCut", u"Cu&t", u"&Klip"},
    {&Tekster::kMenuCopy, "kMenuCopy", u"&Copy", u"K&opier"},
    {&Tekster::kMenuPaste, "kMenuPaste", u"&Paste", u"&Sæt ind"},
    {&Tekster::kEditSelectAll, "kEditSelectAll", u"Select &All", u"Vælg &alt"},
    {&Tekster::kMenuFileOpen, "kMenuFileOpen", u"&Open...", u"&Åbn..."},
    {&Tekster::kMenuFileNew, "kMenuFileNew", u"&New", u"&Ny"},
    {&Tekster::kWindowLabelUrl, "kWindowLabelUrl", u"Url:", u"Adresse:"},
    {&Tekster::kMenuFileClose, "kMenuFileClose", u"Close", u"Luk"},
    {&Tekster::kOpenDialogText, "kOpenDialogText", u"Open a link document", u"Åbn et henvisningsdokument"},
    {&Tekster::kErrorFileOpen, "kErrorFileOpen", u"Error opening file.", u"Filen kunne ikke åbnes."},
    {&Tekster::kMenuFileSaveAs, "kMenuFileSaveAs", u"Save As...", u"Gem som..."},
    {&Tekster::kSaveDialogCancelButtonCaption, "kSaveDialogCancelButtonCaption", u"Cancel", u"Annuller"},
    {&Tekster::kSaveDialogDontSaveButtonCaption, "kSaveDialogDontSaveButtonCaption", u"Don’t Save",
     u"Gem ikke"},
    {&Tekster::kSaveDialogMessage, "kSaveDialogMessage", u"Save link document?",
     u"Vil du gemme henvisningsdokumentet?"},
    {&Tekster::kSaveDialogExplanationExistingDocument, "kSaveDialogExplanationExistingDocument",
     u"If you don’t save the link document, you loose all changes made since the link was saved last time.",
     u"Hvis du ikke gemmer henvisningsdokumentet, mister du alle ændringer, der er foretaget, siden "
     u"henvisningen sidst blev gemt."},
    {&Tekster::kSaveDialogExplanationNoDocument, "kSaveDialogExplanationNoDocument",
     u"If you don’t save the pattern, you loose all changes.",
     u"Hvis du ikke gemmer henvisningen, mister du alle ændringer."},
    {&Tekster::kSaveDialogSaveButtonCaption, "kSaveDialogSaveButtonCaption", u"Save", u"Gem"},
    {&Tekster::kSaveError, "kSaveError", u"The link cannot be saved", u"Henvisningen kan ikke gemmes"},
    {&Tekster::kSaveErrorButtonCaption, "kSaveErrorButtonCaption", u"OK", u"OK"},
    {&Tekster::kSaveErrorWrongUrl, "kSaveErrorWrongUrl",
     u"The url must start with http:// or https://. Please check the URL to save the link.",
     u"Adressen skal begynde med http:// eller https://. Kontrollér adressen for at gemme henvisningen."},
    {&Tekster::kErrorFileSave, "kErrorFileSave", u"Error saving file.", u"Filen kunne ikke gemmes."},
    {&Tekster::kSaveDialogPromptTextWithDocument, "kSaveDialogPromptTextWithDocument", u"Save Link to “^”",
     u"Gem henvisningen som »^«"},
    {&Tekster::kSaveDialogTitle, "kSaveDialogTitle", u"Save Link", u"Gem henvisning"},
    {&Tekster::kMenuWindow, "kMenuWindow", u"&Window", u"&Vindue"},
    {&Tekster::kSaveDialogPromptTextWithoutDocument, "kSaveDialogPromptTextWithoutDocument", u"Save Link",
     u"Gem henvisningen"},
    {&Tekster::kGetTitleLabel, "kGetTitleLabel", u"Gets Title...", u"Henter titel..."},
    {&Tekster::kWindowTitleUntitledLink, "kWindowTitleUntitledLink", u"Untitled Link",
     u"Unavngiven henvisning"},
    {&Tekster::kEditGetTitle, "kEditGetTitle", u"Get Title", u"Hent titel"},
    {&Tekster::kTitleCouldNotBeFoundMessage, "kTitleCouldNotBeFoundMessage", u"The Title Could Not Be Found",
     u"Titlen blev ikke fundet"},
    {&Tekster::kWindowAbout, "kWindowAbout", u"About ^...", u"Om ^..."},
    {&Tekster::kCheckUrlServiceUnavailable, "kCheckUrlServiceUnavailable",
     u"The server is currently unavailable.", u"Serveren er ikke tilgængelig i øjeblikket."},
    {&Tekster::kCheckUrlDialogMessage, "kCheckUrlDialogMessage", u"Use redirected URL?",
     u"Vil du bruge den viderestillede adresse?"},
    {&Tekster::kCheckUrlDialogExplanation, "kCheckUrlDialogExplanation",
     u"The entered url is redirected to another url.\rEntered url: ^1\rRedirects to: ^2\rYou can now choose "
     u"to use the url that is redicted to or to use the entered url.",
     u"Den indtastede adresse viderestilles til en anden adresse.\rIndtastet adresse: ^1\rViderestilles til: "
     u"^2\rDu kan nu vælge at bruge den adresse, der viderestilles til, eller den adresse, du har "
     u"indtastet."},
    {&Tekster::kCheckUrlDialogUseRedirectedCaption, "kCheckUrlDialogUseRedirectedCaption", u"Use Redirected",
     u"Brug viderestillet"},
    {&Tekster::kCheckUrlDialogCancelCaption, "kCheckUrlDialogCancelCaption", u"Cancel", u"Annuller"},
    {&Tekster::kCheckUrlDialogUseEnteredCaption, "kCheckUrlDialogUseEnteredCaption", u"Use Entered",
     u"Brug indtastet"},
    {&Tekster::kOkCaption, "kOkCaption", u"OK", u"OK"},
    {&Tekster::kCheckUrlTitleCouldNotBeFound, "kCheckUrlTitleCouldNotBeFound",
     u"The document contains no title.", u"Dokumentet har ingen titel."},
    {&Tekster::kEditOpenInBrowser, "kEditOpenInBrowser", u"Open In Browser", u"Åbn i browser"},
    {&Tekster::kWindowButtonSaveAndClose, "kWindowButtonSaveAndClose", u"Save and Close", u"Gem og luk"},
    {&Tekster::kAboutText, "kAboutText",
     u"^ is an application to create link documents. A link document contains a link to an internet page (or "
     u"another internet ressource).",
     u"^ er et program til at lave henvisningsdokumenter. Et henvisningsdokument indeholder en henvisning "
     u"til en side på internettet (eller en anden ressource på internettet)."},
    {&Tekster::kCheckUrlFileCouldNotBeLoaded, "kCheckUrlFileCouldNotBeLoaded",
     u"Unable to get the file on the internet.", u"Filen kunne ikke hentes fra internettet."},
    {&Tekster::kCheckUrlNameResolutionError, "kCheckUrlNameResolutionError",
     u"Name resolution error: A mistyped IP address, or a domain name of an unknown or unreachable host.\r",
     u"Fejl ved navneopslag: En forkert indtastet IP-adresse eller et domænenavn på en ukendt eller "
     u"utilgængelig vært.\r"},
    {&Tekster::kCheckUrlInvalidPortError, "kCheckUrlInvalidPortError", u"The port you specified is invalid.",
     u"Den angivne port er ugyldig."},
    {&Tekster::kCheckUrlOnInternetIncorrectUrl, "kCheckUrlOnInternetIncorrectUrl",
     u"The url is not a valid url.", u"Adressen er ikke en gyldig adresse."},
    {&Tekster::kCheckUrlRedirectionLabel, "kCheckUrlRedirectionLabel", u"Checking url for redirection…",
     u"Undersøger om adressen viderestilles…"},
    {&Tekster::kCheckUrlNoContent, "kCheckUrlNoContent", u"The fetched page is empty.",
     u"Den hentede side er tom."},
    // The desktop's own, after the 55.
    {&Tekster::kWindowLabelUrlDescription, "kWindowLabelUrlDescription",
     u"Names the field for the web address", u"Navngiver feltet til webadressen"},
    {&Tekster::kWindowFieldUrlDescription, "kWindowFieldUrlDescription",
     u"The web address the link document sends a browser to",
     u"Webadressen som henvisningsdokumentet sender en browser videre til"},
    {&Tekster::kWindowButtonSaveAndCloseDescription, "kWindowButtonSaveAndCloseDescription",
     u"Saves the link document and closes the window", u"Gemmer henvisningsdokumentet og lukker vinduet"},
    {&Tekster::kWindowInfoName, "kWindowInfoName", u"Information", u"Oplysning"},
    {&Tekster::kWindowInfoDescription, "kWindowInfoDescription",
     u"What the check is doing, or the address where the page was found",
     u"Hvad tjekket er i gang med, eller adressen hvor siden blev fundet"},
    {&Tekster::kWindowWheelName, "kWindowWheelName", u"Checking", u"Tjekker"},
    {&Tekster::kWindowWheelDescription, "kWindowWheelDescription",
     u"Turns while the address is checked on the internet", u"Drejer mens adressen tjekkes på internettet"},
    {&Tekster::kCommandLineDescription, "kCommandLineDescription",
     u"Makes link documents: small HTML files that hold one web address and send a browser on to it.",
     u"Laver henvisningsdokumenter: små HTML-filer som indeholder én webadresse og sender en browser videre "
     u"til den."},
    {&Tekster::kCommandLineHelp, "kCommandLineHelp", u"Shows this help and ends.",
     u"Viser denne hjælp og slutter."},
    {&Tekster::kCommandLineArguments, "kCommandLineArguments",
     u"Link documents to open, or web addresses to make new links of.",
     u"Henvisningsdokumenter som skal åbnes, eller webadresser som skal blive til nye henvisninger."},
    {&Tekster::kOpenAllFiles, "kOpenAllFiles", u"All files", u"Alle filer"},
    {&Tekster::kErrorReasonNotAFile, "kErrorReasonNotAFile", u"It is not an ordinary file.",
     u"Det er ikke en almindelig fil."},
    {&Tekster::kErrorReasonTooLarge, "kErrorReasonTooLarge", u"It is larger than any link file Pindlo reads.",
     u"Den er større end nogen henvisningsfil, Pindlo læser."},
    {&Tekster::kErrorReasonNotALinkEntry, "kErrorReasonNotALinkEntry",
     u"It is a desktop entry of another type than Link, which Pindlo never opens.",
     u"Det er en skrivebordsfil af en anden type end Link, og sådan en åbner Pindlo aldrig."},
    {&Tekster::kLaunchNoAnswer, "kLaunchNoAnswer", u"The running Pindlo does not answer; nothing was opened.",
     u"Den kørende Pindlo svarer ikke; intet blev åbnet."},
    {&Tekster::kLaunchTooMany, "kLaunchTooMany",
     u"^1 files and addresses are more than Pindlo opens at once (at most ^2); nothing was opened.",
     u"^1 filer og adresser er flere end Pindlo åbner på én gang (højst ^2); intet blev åbnet."},
    {&Tekster::kLaunchTooLong, "kLaunchTooLong",
     u"The files and addresses given are too long to hand over at once; nothing was opened.",
     u"De angivne filer og adresser er for lange til at blive givet videre på én gang; intet blev åbnet."},
    {&Tekster::kOpenManyMessage, "kOpenManyMessage", u"Open ^ windows?", u"Åbn ^ vinduer?"},
    {&Tekster::kOpenManyExplanation, "kOpenManyExplanation",
     u"^ files and addresses were given at once. Each opens in a window of its own.",
     u"Der blev givet ^ filer og adresser på én gang. Hver åbnes i sit eget vindue."},
    {&Tekster::kOpenManyOpenCaption, "kOpenManyOpenCaption", u"Open", u"Åbn"},
    {&Tekster::kOpenManyCancelCaption, "kOpenManyCancelCaption", u"Cancel", u"Annuller"},
    // Bookmarks in and out.
    {&Tekster::kMenuFileImportBookmarks, "kMenuFileImportBookmarks", u"Import Bookmarks...",
     u"Importér bogmærker..."},
    {&Tekster::kMenuFileExportBookmarks, "kMenuFileExportBookmarks", u"Export Bookmarks...",
     u"Eksportér bogmærker..."},
    {&Tekster::kBookmarksChooseFile, "kBookmarksChooseFile", u"Import Bookmarks From",
     u"Importér bogmærker fra"},
    {&Tekster::kBookmarksFileFilter, "kBookmarksFileFilter",
     u"Bookmark files (*.html *.htm *.json *.jsonlz4 Bookmarks)",
     u"Bogmærkefiler (*.html *.htm *.json *.jsonlz4 Bookmarks)"},
    {&Tekster::kBookmarksChooseTarget, "kBookmarksChooseTarget", u"Make the Bookmarks' Folders In",
     u"Lav bogmærkernes mapper i"},
    {&Tekster::kBookmarksChooseSource, "kBookmarksChooseSource", u"Export the Link Files Of",
     u"Eksportér henvisningsfilerne i"},
    {&Tekster::kBookmarksSaveTitle, "kBookmarksSaveTitle", u"Save Bookmarks As", u"Gem bogmærker som"},
    {&Tekster::kBookmarksImportProgress, "kBookmarksImportProgress", u"Importing bookmarks…",
     u"Importerer bogmærker…"},
    {&Tekster::kBookmarksExportProgress, "kBookmarksExportProgress", u"Exporting bookmarks…",
     u"Eksporterer bogmærker…"},
    {&Tekster::kBookmarksImported, "kBookmarksImported", u"^1 bookmarks in ^2 folders were made in ^3.",
     u"^1 bogmærker i ^2 mapper blev lavet i ^3."},
    {&Tekster::kBookmarksExported, "kBookmarksExported", u"^1 bookmarks in ^2 folders were written to ^3.",
     u"^1 bogmærker i ^2 mapper blev skrevet til ^3."},
    {&Tekster::kBookmarksSkipped, "kBookmarksSkipped", u"^ skipped:", u"^ sprunget over:"},
    {&Tekster::kBookmarksStopped, "kBookmarksStopped", u"Stopped before the end; what was made is whole.",
     u"Stoppet før enden; det lavede er helt."},
    {&Tekster::kBookmarksUntitledFolder, "kBookmarksUntitledFolder", u"Untitled Folder", u"Unavngivet mappe"},
    {&Tekster::kBookmarksUnsafeAddress, "kBookmarksUnsafeAddress", u"not a web address Pindlo writes",
     u"ikke en webadresse, Pindlo skriver"},
    {&Tekster::kBookmarksFolderNotMade, "kBookmarksFolderNotMade", u"its folder could not be made",
     u"dens mappe kunne ikke laves"},
    {&Tekster::kBookmarksNoAddress, "kBookmarksNoAddress", u"no web address in it",
     u"ingen webadresse i den"},
    {&Tekster::kBookmarksTooDeepFolder, "kBookmarksTooDeepFolder", u"folders nested too deep",
     u"mapper indlejret for dybt"},
    {&Tekster::kBookmarksCannotRead, "kBookmarksCannotRead", u"The file could not be read.",
     u"Filen kunne ikke læses."},
    {&Tekster::kBookmarksTooLarge, "kBookmarksTooLarge",
     u"The file is larger than any bookmark file Pindlo reads.",
     u"Filen er større end nogen bogmærkefil, Pindlo læser."},
    {&Tekster::kBookmarksTooLittleMemory, "kBookmarksTooLittleMemory",
     u"The file is larger than the memory this computer has free can read; close other programs and try "
     u"again.",
     u"Filen er større, end den ledige hukommelse på denne computer kan læse; luk andre programmer, og prøv "
     u"igen."},
    {&Tekster::kBookmarksNotBookmarks, "kBookmarksNotBookmarks",
     u"The file is no bookmark file Pindlo knows: a browser's bookmarks export (HTML), Chromium's Bookmarks "
     u"file or a Firefox backup (.json, .jsonlz4).",
     u"Filen er ikke en bogmærkefil, Pindlo kender: en browsers bogmærkeeksport (HTML), Chromiums "
     u"Bookmarks-fil eller en Firefox-sikkerhedskopi (.json, .jsonlz4)."},
    {&Tekster::kBookmarksDamaged, "kBookmarksDamaged", u"The file is damaged; nothing was made.",
     u"Filen er beskadiget; intet blev lavet."},
    {&Tekster::kBookmarksTooDeep, "kBookmarksTooDeep",
     u"Its folders are nested deeper than ^ levels; nothing was made.",
     u"Dens mapper er indlejret dybere end ^ niveauer; intet blev lavet."},
    {&Tekster::kBookmarksCannotMakeFolder, "kBookmarksCannotMakeFolder", u"The folder could not be made: ^",
     u"Mappen kunne ikke laves: ^"},
    {&Tekster::kBookmarksNotAFolder, "kBookmarksNotAFolder", u"It is not a folder.",
     u"Det er ikke en mappe."},
    {&Tekster::kBookmarksFileExists, "kBookmarksFileExists", u"It exists already; nothing was written.",
     u"Den findes allerede; intet blev skrevet."},
    {&Tekster::kBookmarksCannotWrite, "kBookmarksCannotWrite", u"The bookmark file could not be written: ^",
     u"Bogmærkefilen kunne ikke skrives: ^"},
    {&Tekster::kCommandLineImportBookmarks, "kCommandLineImportBookmarks",
     u"Makes a folder tree of link documents in DIR from the bookmarks of FILE, and ends.",
     u"Laver et mappetræ af henvisningsdokumenter i DIR ud fra bogmærkerne i FILE, og slutter."},
    {&Tekster::kCommandLineExportBookmarks, "kCommandLineExportBookmarks",
     u"Writes the link files of the folder tree DIR as one bookmark file FILE, and ends.",
     u"Skriver henvisningsfilerne i mappetræet DIR som én bogmærkefil FILE, og slutter."},
    {&Tekster::kCommandLineBrowse, "kCommandLineBrowse",
     u"Opens the web address each link file holds in the web browser, without a window.",
     u"Åbner webadressen i hver henvisningsfil i webbrowseren, uden et vindue."},
    {&Tekster::kBrowseNoFiles, "kBrowseNoFiles", u"--browse needs the link files whose addresses to open.",
     u"--browse skal have de henvisningsfiler, hvis adresser skal åbnes."},
    {&Tekster::kBrowseNoBrowser, "kBrowseNoBrowser", u"No web browser could be started for ^.",
     u"Der kunne ikke startes en webbrowser til ^."},
    {&Tekster::kErrorReasonNoWebAddress, "kErrorReasonNoWebAddress", u"It holds no web address.",
     u"Den indeholder ingen webadresse."},
    {&Tekster::kCommandLineVersion, "kCommandLineVersion", u"Shows the version and ends.",
     u"Viser versionen og slutter."},
    {&Tekster::kCommandLineUsage, "kCommandLineUsage", u"Usage:", u"Brug:"},
    {&Tekster::kCommandLineOptionsMark, "kCommandLineOptionsMark", u"[options]", u"[valgmuligheder]"},
    {&Tekster::kCommandLineOptionsHeading, "kCommandLineOptionsHeading", u"Options:", u"Valgmuligheder:"},
    {&Tekster::kCommandLineArgumentsHeading, "kCommandLineArgumentsHeading", u"Arguments:", u"Argumenter:"},
    {&Tekster::kCommandLineArgumentName, "kCommandLineArgumentName", u"FILE|ADDRESS", u"FIL|ADRESSE"},
    {&Tekster::kAboutCopyright, "kAboutCopyright", u"Copyright © 2026 The Pindlo developers",
     u"Ophavsret © 2026 Pindlos udviklere"},
    {&Tekster::kCheckVerdictOk, "kCheckVerdictOk", u"OK", u"OK"},
    {&Tekster::kCheckVerdictMoved, "kCheckVerdictMoved", u"Moved", u"Flyttet"},
    {&Tekster::kCheckVerdictSecure, "kCheckVerdictSecure", u"Secure", u"Sikker"},
    {&Tekster::kCheckVerdictRedirected, "kCheckVerdictRedirected", u"Redirected", u"Omdirigeret"},
    {&Tekster::kCheckVerdictDead, "kCheckVerdictDead", u"Dead", u"Død"},
    {&Tekster::kCheckVerdictUnknown, "kCheckVerdictUnknown", u"Unknown", u"Ukendt"},
    {&Tekster::kCheckVerdictChanged, "kCheckVerdictChanged", u"Changed", u"Ændret"},
    {&Tekster::kCheckVerdictNotChecked, "kCheckVerdictNotChecked", u"Not checked", u"Ikke tjekket"},
    {&Tekster::kCheckFailureTimeout, "kCheckFailureTimeout", u"time-out", u"tiden løb ud"},
    {&Tekster::kCheckFailureRefused, "kCheckFailureRefused", u"connection refused",
     u"forbindelsen blev afvist"},
    {&Tekster::kCheckFailureBroken, "kCheckFailureBroken", u"connection broken off",
     u"forbindelsen blev afbrudt"},
    {&Tekster::kCheckFailureSecure, "kCheckFailureSecure", u"secure connection failed",
     u"sikker forbindelse mislykkedes"},
    {&Tekster::kCheckFailureOther, "kCheckFailureOther", u"network error ^", u"netværksfejl ^"},
    {&Tekster::kCheckFailureNoSuchName, "kCheckFailureNoSuchName", u"no such host", u"ukendt vært"},
    {&Tekster::kCheckFailureLoop, "kCheckFailureLoop", u"too many redirections", u"for mange omdirigeringer"},
    {&Tekster::kCheckReasonNotFetched, "kCheckReasonNotFetched",
     u"Not an http or https address that can be checked.",
     u"Ikke en http- eller https-adresse, der kan tjekkes."},
    {&Tekster::kCheckReasonNoSuchName, "kCheckReasonNoSuchName",
     u"The host name does not exist (asked twice).", u"Værtsnavnet findes ikke (spurgt to gange)."},
    {&Tekster::kCheckReasonGone, "kCheckReasonGone", u"The server answers ^: the page is gone (asked twice).",
     u"Serveren svarer ^: siden findes ikke længere (spurgt to gange)."},
    {&Tekster::kCheckReasonNoAnswer, "kCheckReasonNoAnswer",
     u"No answer: ^. That does not make the link dead.", u"Intet svar: ^. Det gør ikke henvisningen død."},
    {&Tekster::kCheckReasonUnclear, "kCheckReasonUnclear",
     u"The server answers ^, which does not tell whether the page exists.",
     u"Serveren svarer ^, hvilket ikke siger, om siden findes."},
    {&Tekster::kCheckReasonRetryAfter, "kCheckReasonRetryAfter", u"It asks to wait ^ before asking again.",
     u"Den beder om at vente ^, før der spørges igen."},
    {&Tekster::kCheckReasonParked, "kCheckReasonParked",
     u"The page is titled “^”, as parked domains and domains for sale are.",
     u"Siden hedder “^”, som parkerede domæner og domæner til salg gør."},
    {&Tekster::kCheckReasonFrontPage, "kCheckReasonFrontPage",
     u"The redirections end on the site’s front page, ^, while the link pointed deeper.",
     u"Omdirigeringerne ender på webstedets forside, ^, mens henvisningen pegede dybere."},
    {&Tekster::kCheckReasonAnswersAnything, "kCheckReasonAnswersAnything",
     u"The host answers an address that cannot exist with the same page: the page is not there any more.",
     u"Værten svarer en adresse, der ikke kan findes, med den samme side: siden er der ikke længere."},
    {&Tekster::kCheckReasonOk, "kCheckReasonOk", u"The page answers ^.", u"Siden svarer ^."},
    {&Tekster::kCheckReasonSecure, "kCheckReasonSecure", u"The same page is now at ^ (https).",
     u"Den samme side ligger nu på ^ (https)."},
    {&Tekster::kCheckReasonMoved, "kCheckReasonMoved", u"The page has moved for good to ^.",
     u"Siden er flyttet for altid til ^."},
    {&Tekster::kCheckReasonRedirected, "kCheckReasonRedirected",
     u"The page is sent on to ^ for now; the address is kept.",
     u"Siden sendes indtil videre videre til ^; adressen beholdes."},
    {&Tekster::kCheckSummary, "kCheckSummary", u"^1 links in ^2 files:", u"^1 henvisninger i ^2 filer:"},
    {&Tekster::kCheckNoLinkFiles, "kCheckNoLinkFiles", u"No link files found in ^.",
     u"Ingen henvisningsfiler fundet i ^."},
    {&Tekster::kCheckCannotRead, "kCheckCannotRead", u"Cannot read ^.", u"Kan ikke læse ^."},
    {&Tekster::kCheckOptionDescription, "kCheckOptionDescription",
     u"Checks every link file in the folders and files given, prints one line per link and ends (exit status "
     u"1 when a link is dead, moved or changed).",
     u"Tjekker hver henvisningsfil i de angivne mapper og filer, skriver en linje pr. henvisning og slutter "
     u"(afslutningsstatus 1, når en henvisning er død, flyttet eller ændret)."},
    {&Tekster::kCheckJsonDescription, "kCheckJsonDescription",
     u"With --check: prints one JSON object per line.", u"Med --check: skriver ét JSON-objekt pr. linje."},
    {&Tekster::kCheckPerHostDescription, "kCheckPerHostDescription",
     u"With --check: at most N connections to one host (2).",
     u"Med --check: højst N forbindelser til én vært (2)."},
    {&Tekster::kCheckJobsDescription, "kCheckJobsDescription",
     u"With --check: at most N requests at once (16).",
     u"Med --check: højst N forespørgsler på én gang (16)."},
    {&Tekster::kCheckBadNumber, "kCheckBadNumber", u"^1 needs a whole number from 1 to ^2.",
     u"^1 kræver et helt tal fra 1 til ^2."},
    {&Tekster::kMenuFileCheckLinks, "kMenuFileCheckLinks", u"Check &Links…", u"Tjek &henvisninger…"},
    {&Tekster::kCheckWindowTitle, "kCheckWindowTitle", u"Link Check – ^", u"Tjek af henvisninger – ^"},
    {&Tekster::kCheckFolderDialogTitle, "kCheckFolderDialogTitle", u"Check the Links in a Folder",
     u"Tjek henvisningerne i en mappe"},
    {&Tekster::kCheckColumnVerdict, "kCheckColumnVerdict", u"Verdict", u"Dom"},
    {&Tekster::kCheckColumnTitle, "kCheckColumnTitle", u"Title", u"Titel"},
    {&Tekster::kCheckColumnAddress, "kCheckColumnAddress", u"Address", u"Adresse"},
    {&Tekster::kCheckColumnAnswer, "kCheckColumnAnswer", u"Answer", u"Svar"},
    {&Tekster::kCheckColumnEndsAt, "kCheckColumnEndsAt", u"Ends at", u"Ender på"},
    {&Tekster::kCheckColumnPageTitle, "kCheckColumnPageTitle", u"Page title now", u"Sidens titel nu"},
    {&Tekster::kCheckColumnFile, "kCheckColumnFile", u"File", u"Fil"},
    {&Tekster::kCheckFilterAll, "kCheckFilterAll", u"All verdicts", u"Alle domme"},
    {&Tekster::kCheckSearchPlaceholder, "kCheckSearchPlaceholder", u"Search", u"Søg"},
    {&Tekster::kCheckStop, "kCheckStop", u"Stop", u"Stop"},
    {&Tekster::kCheckFinding, "kCheckFinding", u"Looking for link files: ^ found",
     u"Leder efter henvisningsfiler: ^ fundet"},
    {&Tekster::kCheckProgress, "kCheckProgress", u"^1 of ^2 checked, about ^3 s left",
     u"^1 af ^2 tjekket, omkring ^3 s tilbage"},
    {&Tekster::kCheckDone, "kCheckDone", u"^1 of ^2 checked", u"^1 af ^2 tjekket"},
    {&Tekster::kCheckStopped, "kCheckStopped", u"Stopped: ^1 of ^2 checked", u"Stoppet: ^1 af ^2 tjekket"},
    {&Tekster::kCheckMoveToTrash, "kCheckMoveToTrash", u"Move to Trash", u"Flyt til papirkurven"},
    {&Tekster::kCheckOpen, "kCheckOpen", u"Open", u"Åbn"},
    {&Tekster::kCheckOpenInBrowser, "kCheckOpenInBrowser", u"Open in Browser", u"Åbn i browser"},
    {&Tekster::kCheckUpdateAddress, "kCheckUpdateAddress", u"Update Address", u"Opdater adresse"},
    {&Tekster::kCheckSaveReport, "kCheckSaveReport", u"Save Report…", u"Gem rapport…"},
    {&Tekster::kCheckFileChanged, "kCheckFileChanged",
     u"^ has changed since it was read and was not touched.",
     u"^ er ændret, siden den blev læst, og blev ikke rørt."},
    {&Tekster::kCheckTrashFailed, "kCheckTrashFailed", u"^ could not be moved to the trash.",
     u"^ kunne ikke flyttes til papirkurven."},
    {&Tekster::kCheckTrashConfirm, "kCheckTrashConfirm", u"Move ^ files to the trash?",
     u"Flyt ^ filer til papirkurven?"},
    {&Tekster::kCheckReportSaveFailed, "kCheckReportSaveFailed", u"The report could not be saved to ^.",
     u"Rapporten kunne ikke gemmes i ^."},
    {&Tekster::kErrorReasonAlreadyExists, "kErrorReasonAlreadyExists", u"A file of that name already exists.",
     u"Der findes allerede en fil med det navn."},
    {&Tekster::kErrorReasonCannotUpdateWithoutLoss, "kErrorReasonCannotUpdateWithoutLoss",
     u"Pindlo cannot write the new address into this file without losing some of what it holds.",
     u"Pindlo kan ikke skrive den nye adresse i denne fil uden at miste noget af det, den indeholder."},
    {&Tekster::kCommandLineConvert, "kCommandLineConvert",
     u"Writes each FILE beside itself as a link file in FORMAT: html, url, webloc, webloc-binary, website or "
     u"desktop.",
     u"Skriver hver FIL ved siden af sig selv som en henvisningsfil i FORMAT: html, url, webloc, "
     u"webloc-binary, website eller desktop."},
    {&Tekster::kConvertUnknownFormat, "kConvertUnknownFormat",
     u"^ is no format Pindlo writes; choose html, url, webloc, webloc-binary, website or desktop.",
     u"^ er ikke et format, Pindlo skriver; vælg html, url, webloc, webloc-binary, website eller desktop."},
    {&Tekster::kConvertNoFiles, "kConvertNoFiles", u"--convert needs the files to convert.",
     u"--convert skal have de filer, der skal konverteres."},
    {&Tekster::kConvertNoFile, "kConvertNoFile", u"There is no such file.", u"Der findes ingen sådan fil."},
    {&Tekster::kConvertNoAddress, "kConvertNoAddress", u"It holds no web address.",
     u"Den indeholder ingen webadresse."},
    {&Tekster::kSaveTypeUrl, "kSaveTypeUrl", u"Internet shortcut", u"Internetgenvej"},
    {&Tekster::kSaveTypeWebloc, "kSaveTypeWebloc", u"Web location", u"Webplacering"},
    {&Tekster::kSaveTypeWeblocBinary, "kSaveTypeWeblocBinary", u"Web location, binary",
     u"Webplacering, binær"},
    {&Tekster::kSaveTypeWebsite, "kSaveTypeWebsite", u"Website shortcut", u"Webstedsgenvej"},
    {&Tekster::kSaveTypeDesktop, "kSaveTypeDesktop", u"Desktop link", u"Skrivebordshenvisning"},
    {&Tekster::kCheckAddressUpdated, "kCheckAddressUpdated", u"The address was updated; it was ^.",
     u"Adressen blev opdateret; den var ^."},
    {&Tekster::kCheckUpdateFailed, "kCheckUpdateFailed", u"The address in ^ was not updated.",
     u"Adressen i ^ blev ikke opdateret."},
    {&Tekster::kCheckFileChangedDuringCheck, "kCheckFileChangedDuringCheck",
     u"The file was changed or removed while its link was checked.",
     u"Filen blev ændret eller fjernet, mens dens henvisning blev tjekket."},
    {&Tekster::kImportFormatDescription, "kImportFormatDescription",
     u"With --import-bookmarks: the format of the link files made, named as for --convert (html when not "
     u"given).",
     u"Med --import-bookmarks: formatet for de henvisningsfiler, der laves, navngivet som ved --convert "
     u"(html, når det ikke er angivet)."},
    {&Tekster::kBookmarksChooseFormat, "kBookmarksChooseFormat", u"Make each bookmark a:",
     u"Gør hvert bogmærke til:"},
    {&Tekster::kFormatHtml, "kFormatHtml", u"Link document (.html)", u"Henvisningsdokument (.html)"},
    {&Tekster::kFormatUrl, "kFormatUrl", u"Internet shortcut (.url)", u"Internetgenvej (.url)"},
    {&Tekster::kFormatWebloc, "kFormatWebloc", u"Web location, XML (.webloc)",
     u"Webplacering, XML (.webloc)"},
    {&Tekster::kFormatWeblocBinary, "kFormatWeblocBinary", u"Web location, binary (.webloc)",
     u"Webplacering, binær (.webloc)"},
    {&Tekster::kFormatWebsite, "kFormatWebsite", u"Pinned site shortcut (.website)",
     u"Fastgjort webstedsgenvej (.website)"},
    {&Tekster::kFormatDesktop, "kFormatDesktop", u"Desktop link entry (.desktop)",
     u"Skrivebordshenvisning (.desktop)"},
    {&Tekster::kBookmarksCheckLinks, "kBookmarksCheckLinks", u"Check Links", u"Tjek henvisninger"},
    {&Tekster::kWindowDragIconName, "kWindowDragIconName", u"Link file", u"Henvisningsfil"},
    {&Tekster::kWindowDragIconDescription, "kWindowDragIconDescription",
     u"Drag this to a folder or the desktop to make a link file there, or to a browser for the page",
     u"Træk denne til en mappe eller skrivebordet for at lave en henvisningsfil der, eller til en browser "
     u"for "
     u"siden"},
    {&Tekster::kCheckFailureNoNetwork, "kCheckFailureNoNetwork", u"no network", u"intet netværk"},
    {&Tekster::kCheckFailureNoSuchNameAlone, "kCheckFailureNoSuchNameAlone",
     u"no such host, the name server says, but no other host name could be looked up either",
     u"ukendt vært, siger navneserveren, men intet andet værtsnavn kunne heller slås op"},
    {&Tekster::kCheckFailureNameLookup, "kCheckFailureNameLookup",
     u"the name server failed or did not answer", u"navneserveren fejlede eller svarede ikke"},
    {&Tekster::kCheckNoNetwork, "kCheckNoNetwork", u"No network: ^ links not checked.",
     u"Intet netværk: ^ henvisninger ikke tjekket."},
    {&Tekster::kCheckReasonComeBackLater, "kCheckReasonComeBackLater",
     u"The server asks to come back in ^; the check did not wait that long.",
     u"Serveren beder om at komme igen om ^; tjekket ventede ikke så længe."},
    {&Tekster::kCheckFailureRedirectionLoop, "kCheckFailureRedirectionLoop", u"redirection loop",
     u"omdirigeringsløkke"},
    {&Tekster::kCheckNoSuchPath, "kCheckNoSuchPath", u"There is no file or folder ^.",
     u"Der er ingen fil eller mappe ^."},
};

// Texts whose Danish words are the same as the English ones.
const std::set<std::string> kSameInDanish = {"kFileQuitShortcut",       "kApplicationName",
                                             "kSaveErrorButtonCaption", "kOkCaption",
                                             "kCheckVerdictOk",         "kCheckStop"};

int Count(const QString& text, QStringView part) {
    return int(text.count(part));
}

TEST(Tekster, EveryTextHasItsEnglishDefaultWithoutCatalogue) {
    ASSERT_EQ(std::size(kRows), 55u + 21u + 30u + 11u + 62u + 7u + 5u + 3u + 9u + 2u + 7u);
    for (const Row& row : kRows) {
        const QString english = QString::fromUtf16(row.english);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(u"en"_s), english);
        EXPECT_EQ(row.read(u"xx"_s), english); // no such catalogue
        EXPECT_EQ(Tekster::Default(QString::fromLatin1(row.name)), english);
        EXPECT_EQ(Tekster::Text(QString::fromLatin1(row.name), u"en"_s), english);
    }
}

TEST(Tekster, SpecialCharactersAreKeptByteForByte) {
    EXPECT_EQ(Tekster::kSaveDialogDontSaveButtonCaption(u"en"_s).toUtf8(),
              QByteArray("Don\xE2\x80\x99t Save"));
    EXPECT_EQ(Tekster::kSaveDialogPromptTextWithDocument(u"en"_s).toUtf8(),
              QByteArray("Save Link to \xE2\x80\x9C^\xE2\x80\x9D"));
    EXPECT_EQ(Tekster::kCheckUrlRedirectionLabel(u"en"_s).toUtf8(),
              QByteArray("Checking url for redirection\xE2\x80\xA6"));
    EXPECT_EQ(Tekster::kGetTitleLabel(u"en"_s), u"Gets Title..."_s);
    EXPECT_EQ(Tekster::kCheckUrlDialogExplanation(u"en"_s).toUtf8(),
              QByteArray("The entered url is redirected to another url.\rEntered url: ^1\rRedirects to: "
                         "^2\rYou can now choose to use the url that is redicted to or to use the entered "
                         "url."));
    EXPECT_EQ(Tekster::kCheckUrlNameResolutionError(u"en"_s).toUtf8(),
              QByteArray("Name resolution error: A mistyped IP address, or a domain name of an unknown or "
                         "unreachable host.\r"));
}

TEST(Tekster, KeysAreTheModulesOrder) {
    QStringList expected;
    for (const Row& row : kRows)
        expected.append(QLatin1StringView(row.name));
    EXPECT_EQ(Tekster::Keys(), expected);
}

TEST(Tekster, KeyNamesMayCarryTheModulePrefix) {
    EXPECT_EQ(Tekster::Text(u"Tekster.kMenuFile", u"en"_s), u"&File"_s);
    EXPECT_EQ(Tekster::Text(u"Tekster.kMenuFile", u"da"_s), u"&Filer"_s);
    EXPECT_EQ(Tekster::Text(u"kNoSuchText", u"en"_s), QString());
    EXPECT_EQ(Tekster::Text(u"Tekster.", u"en"_s), QString());
    EXPECT_EQ(Tekster::Text(u"kmenufile", u"en"_s), QString()); // key names count case
    EXPECT_EQ(Tekster::Default(u"kNoSuchText"), QString());
}

TEST(Tekster, DanishCatalogueAnswersEveryKey) {
    for (const Row& row : kRows) {
        const QString english = QString::fromUtf16(row.english);
        const QString danish = row.read(u"da"_s);
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(danish.isEmpty());
        EXPECT_EQ(danish, QString::fromUtf16(row.danish));
        if (kSameInDanish.count(row.name))
            EXPECT_EQ(danish, english);
        else
            EXPECT_NE(danish, english);
        // Callers fill the placeholders and the menus read the mnemonics, so both must survive.
        EXPECT_EQ(Count(danish, u"^1"), Count(english, u"^1"));
        EXPECT_EQ(Count(danish, u"^2"), Count(english, u"^2"));
        EXPECT_EQ(Count(danish, u"^"), Count(english, u"^"));
        EXPECT_EQ(Count(danish, u"&"), Count(english, u"&"));
        EXPECT_EQ(Count(danish, u"\r"), Count(english, u"\r"));
        EXPECT_EQ(danish.endsWith(u'\r'), english.endsWith(u'\r'));
        EXPECT_EQ(danish.endsWith(u"..."), english.endsWith(u"..."));
    }
}

TEST(Tekster, ACatalogueTranslatingOneTextLeavesTheOthersAtTheirDefaults) {
    // pindlo_fo.ts, compiled into this test program only, translates "&File" and nothing else.
    for (const Row& row : kRows) {
        const bool translated = std::string_view(row.name) == "kMenuFile";
        EXPECT_EQ(row.read(u"fo"_s), translated ? u"&Fíla"_s : QString::fromUtf16(row.english)) << row.name;
    }
}

TEST(Tekster, DanishIsFoundForRegionalCodes) {
    for (const QString& code : {u"da"_s, u"da_DK"_s, u"da-DK"_s}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(Tekster::kWindowTitleUntitledLink(code), u"Unavngiven henvisning"_s);
        EXPECT_EQ(Tekster::kMenuFile(code), u"&Filer"_s);
    }
}

TEST(Tekster, EmptyCodeFollowsTheUsersLanguage) {
    const QString users = QLocale::system().name();
    for (const Row& row : kRows)
        EXPECT_EQ(row.read({}), row.read(users)) << row.name;
    if (QLocale::system().language() != QLocale::Danish)
        GTEST_SKIP() << "the user's language is not Danish here (ctest sets LC_ALL=da_DK.UTF-8)";
    EXPECT_EQ(Tekster::kMenuEdit(), u"R&ediger"_s);
}

TEST(Tekster, PlaceholdersAreFilledAsCallersNeed) {
    const QString name = Tekster::kApplicationName(u"en"_s);
    EXPECT_EQ(Tekster::ReplaceAll(Tekster::kWindowAbout(u"en"_s), u"^", name), u"About Pindlo..."_s);
    EXPECT_EQ(Tekster::ReplaceFirst(Tekster::kAboutText(u"en"_s), u"^", name),
              u"Pindlo is an application to create link documents. A link document contains a link to an "
              "internet page (or another internet ressource)."_s);
    EXPECT_EQ(Tekster::ReplaceFirst(u"^ and ^"_s, u"^", u"x"_s), u"x and ^"_s);
    EXPECT_EQ(Tekster::ReplaceAll(u"^ and ^"_s, u"^", u"x"_s), u"x and x"_s);
    EXPECT_EQ(Tekster::ReplaceFirst(u"none"_s, u"^", u"x"_s), u"none"_s);
    const QString explanation = Tekster::ReplaceFirst(
        Tekster::ReplaceFirst(Tekster::kCheckUrlDialogExplanation(u"en"_s), u"^1", u"a.example"_s), u"^2",
        u"https://b.example/"_s);
    EXPECT_TRUE(explanation.contains(u"\rEntered url: a.example\rRedirects to: https://b.example/\r"_s));
}

TEST(Tekster, LookupFromManyThreadsAtOnce) {
    // Each test runs in a process of its own, so the threads also race to load the catalogues.
    const QStringList languages = {u"da"_s, u"de"_s, u"da_DK"_s, u"fr"_s};
    QStringList danish, english;
    for (const Row& row : kRows) {
        english.append(QString::fromUtf16(row.english));
        danish.append(QString::fromUtf16(row.danish));
    }
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                const int l = (t + round) % languages.size();
                const QStringList& want = (l % 2 == 0) ? danish : english;
                for (int i = 0; i < int(std::size(kRows)); ++i) {
                    if (kRows[i].read(languages[l]) != want[i])
                        ++failures[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

} // namespace
} // namespace pindlo
