<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da" sourcelanguage="en">
<context>
    <name>Tekster</name>
    <message>
        <source>kEditClear</source>
        <extracomment>&amp;Delete</extracomment>
        <translation>Sl&amp;et</translation>
    </message>
    <message>
        <source>kFileQuit</source>
        <extracomment>&amp;Quit</extracomment>
        <translation>&amp;Afslut</translation>
    </message>
    <message>
        <source>kFileQuitShortcut</source>
        <extracomment>Cmd+Q</extracomment>
        <translation>Cmd+Q</translation>
    </message>
    <message>
        <source>kApplicationName</source>
        <extracomment>Pindlo</extracomment>
        <translation>Pindlo</translation>
    </message>
    <message>
        <source>kMenuFile</source>
        <extracomment>&amp;File</extracomment>
        <translation>&amp;Filer</translation>
    </message>
    <message>
        <source>kMenuEdit</source>
        <extracomment>&amp;Edit</extracomment>
        <translation>R&amp;ediger</translation>
    </message>
    <message>
        <source>kMenuUndo</source>
        <extracomment>&amp;Undo</extracomment>
        <translation>&amp;Fortryd</translation>
    </message>
    <message>
        <source>kMenuFileSave</source>
        <extracomment>&amp;Save</extracomment>
        <translation>&amp;Gem</translation>
    </message>
    <message>
        <source>kMenuCut</source>
        <extracomment>Cu&amp;t</extracomment>
        <translation>&amp;Klip</translation>
    </message>
    <message>
        <source>kMenuCopy</source>
        <extracomment>&amp;Copy</extracomment>
        <translation>K&amp;opier</translation>
    </message>
    <message>
        <source>kMenuPaste</source>
        <extracomment>&amp;Paste</extracomment>
        <translation>&amp;Sæt ind</translation>
    </message>
    <message>
        <source>kEditSelectAll</source>
        <extracomment>Select &amp;All</extracomment>
        <translation>Vælg &amp;alt</translation>
    </message>
    <message>
        <source>kMenuFileOpen</source>
        <extracomment>&amp;Open...</extracomment>
        <translation>&amp;Åbn...</translation>
    </message>
    <message>
        <source>kMenuFileNew</source>
        <extracomment>&amp;New</extracomment>
        <translation>&amp;Ny</translation>
    </message>
    <message>
        <source>kWindowLabelUrl</source>
        <extracomment>Url:</extracomment>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>kMenuFileClose</source>
        <extracomment>Close</extracomment>
        <translation>Luk</translation>
    </message>
    <message>
        <source>kOpenDialogText</source>
        <extracomment>Open a link document</extracomment>
        <translation>Åbn et henvisningsdokument</translation>
    </message>
    <message>
        <source>kErrorFileOpen</source>
        <extracomment>Error opening file.</extracomment>
        <translation>Filen kunne ikke åbnes.</translation>
    </message>
    <message>
        <source>kMenuFileSaveAs</source>
        <extracomment>Save As...</extracomment>
        <translation>Gem som...</translation>
    </message>
    <message>
        <source>kSaveDialogCancelButtonCaption</source>
        <extracomment>Cancel</extracomment>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>kSaveDialogDontSaveButtonCaption</source>
        <extracomment>Don’t Save</extracomment>
        <translation>Gem ikke</translation>
    </message>
    <message>
        <source>kSaveDialogMessage</source>
        <extracomment>Save link document?</extracomment>
        <translation>Vil du gemme henvisningsdokumentet?</translation>
    </message>
    <message>
        <source>kSaveDialogExplanationExistingDocument</source>
        <extracomment>If you don’t save the link document, you loose all changes made since the link was saved last time.</extracomment>
        <translation>Hvis du ikke gemmer henvisningsdokumentet, mister du alle ændringer, der er foretaget, siden henvisningen sidst blev gemt.</translation>
    </message>
    <message>
        <source>kSaveDialogExplanationNoDocument</source>
        <extracomment>If you don’t save the pattern, you loose all changes.</extracomment>
        <translation>Hvis du ikke gemmer henvisningen, mister du alle ændringer.</translation>
    </message>
    <message>
        <source>kSaveDialogSaveButtonCaption</source>
        <extracomment>Save</extracomment>
        <translation>Gem</translation>
    </message>
    <message>
        <source>kSaveError</source>
        <extracomment>The link cannot be saved</extracomment>
        <translation>Henvisningen kan ikke gemmes</translation>
    </message>
    <message>
        <source>kSaveErrorButtonCaption</source>
        <extracomment>OK</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>kSaveErrorWrongUrl</source>
        <extracomment>The url must start with http:// or https://. Please check the URL to save the link.</extracomment>
        <translation>Adressen skal begynde med http:// eller https://. Kontrollér adressen for at gemme henvisningen.</translation>
    </message>
    <message>
        <source>kErrorFileSave</source>
        <extracomment>Error saving file.</extracomment>
        <translation>Filen kunne ikke gemmes.</translation>
    </message>
    <message>
        <source>kSaveDialogPromptTextWithDocument</source>
        <extracomment>Save Link to “^”</extracomment>
        <translation>Gem henvisningen som »^«</translation>
    </message>
    <message>
        <source>kSaveDialogTitle</source>
        <extracomment>Save Link</extracomment>
        <translation>Gem henvisning</translation>
    </message>
    <message>
        <source>kMenuWindow</source>
        <extracomment>&amp;Window</extracomment>
        <translation>&amp;Vindue</translation>
    </message>
    <message>
        <source>kSaveDialogPromptTextWithoutDocument</source>
        <extracomment>Save Link</extracomment>
        <translation>Gem henvisningen</translation>
    </message>
    <message>
        <source>kGetTitleLabel</source>
        <extracomment>Gets Title...</extracomment>
        <translation>Henter titel...</translation>
    </message>
    <message>
        <source>kWindowTitleUntitledLink</source>
        <extracomment>Untitled Link</extracomment>
        <translation>Unavngiven henvisning</translation>
    </message>
    <message>
        <source>kEditGetTitle</source>
        <extracomment>Get Title</extracomment>
        <translation>Hent titel</translation>
    </message>
    <message>
        <source>kTitleCouldNotBeFoundMessage</source>
        <extracomment>The Title Could Not Be Found</extracomment>
        <translation>Titlen blev ikke fundet</translation>
    </message>
    <message>
        <source>kWindowAbout</source>
        <extracomment>About ^...</extracomment>
        <translation>Om ^...</translation>
    </message>
    <message>
        <source>kCheckUrlServiceUnavailable</source>
        <extracomment>The server is currently unavailable.</extracomment>
        <translation>Serveren er ikke tilgængelig i øjeblikket.</translation>
    </message>
    <message>
        <source>kCheckUrlDialogMessage</source>
        <extracomment>Use redirected URL?</extracomment>
        <translation>Vil du bruge den viderestillede adresse?</translation>
    </message>
    <message>
        <source>kCheckUrlDialogExplanation</source>
        <extracomment>The entered url is redirected to another url.&#13;Entered url: ^1&#13;Redirects to: ^2&#13;You can now choose to use the url that is redicted to or to use the entered url.</extracomment>
        <translation>Den indtastede adresse viderestilles til en anden adresse.&#13;Indtastet adresse: ^1&#13;Viderestilles til: ^2&#13;Du kan nu vælge at bruge den adresse, der viderestilles til, eller den adresse, du har indtastet.</translation>
    </message>
    <message>
        <source>kCheckUrlDialogUseRedirectedCaption</source>
        <extracomment>Use Redirected</extracomment>
        <translation>Brug viderestillet</translation>
    </message>
    <message>
        <source>kCheckUrlDialogCancelCaption</source>
        <extracomment>Cancel</extracomment>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>kCheckUrlDialogUseEnteredCaption</source>
        <extracomment>Use Entered</extracomment>
        <translation>Brug indtastet</translation>
    </message>
    <message>
        <source>kOkCaption</source>
        <extracomment>OK</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>kCheckUrlTitleCouldNotBeFound</source>
        <extracomment>The document contains no title.</extracomment>
        <translation>Dokumentet har ingen titel.</translation>
    </message>
    <message>
        <source>kEditOpenInBrowser</source>
        <extracomment>Open In Browser</extracomment>
        <translation>Åbn i browser</translation>
    </message>
    <message>
        <source>kWindowButtonSaveAndClose</source>
        <extracomment>Save and Close</extracomment>
        <translation>Gem og luk</translation>
    </message>
    <message>
        <source>kAboutText</source>
        <extracomment>^ is an application to create link documents. A link document contains a link to an internet page (or another internet ressource).</extracomment>
        <translation>^ er et program til at lave henvisningsdokumenter. Et henvisningsdokument indeholder en henvisning til en side på internettet (eller en anden ressource på internettet).</translation>
    </message>
    <message>
        <source>kCheckUrlFileCouldNotBeLoaded</source>
        <extracomment>Unable to get the file on the internet.</extracomment>
        <translation>Filen kunne ikke hentes fra internettet.</translation>
    </message>
    <message>
        <source>kCheckUrlNameResolutionError</source>
        <extracomment>Name resolution error: A mistyped IP address, or a domain name of an unknown or unreachable host.&#13;</extracomment>
        <translation>Fejl ved navneopslag: En forkert indtastet IP-adresse eller et domænenavn på en ukendt eller utilgængelig vært.&#13;</translation>
    </message>
    <message>
        <source>kCheckUrlInvalidPortError</source>
        <extracomment>The port you specified is invalid.</extracomment>
        <translation>Den angivne port er ugyldig.</translation>
    </message>
    <message>
        <source>kCheckUrlOnInternetIncorrectUrl</source>
        <extracomment>The url is not a valid url.</extracomment>
        <translation>Adressen er ikke en gyldig adresse.</translation>
    </message>
    <message>
        <source>kCheckUrlRedirectionLabel</source>
        <extracomment>Checking url for redirection…</extracomment>
        <translation>Undersøger om adressen viderestilles…</translation>
    </message>
    <message>
        <source>kCheckUrlNoContent</source>
        <extracomment>The fetched page is empty.</extracomment>
        <translation>Den hentede side er tom.</translation>
    </message>
    <message>
        <source>kWindowLabelUrlDescription</source>
        <extracomment>Names the field for the web address</extracomment>
        <translation>Navngiver feltet til webadressen</translation>
    </message>
    <message>
        <source>kWindowFieldUrlDescription</source>
        <extracomment>The web address the link document sends a browser to</extracomment>
        <translation>Webadressen som henvisningsdokumentet sender en browser videre til</translation>
    </message>
    <message>
        <source>kWindowButtonSaveAndCloseDescription</source>
        <extracomment>Saves the link document and closes the window</extracomment>
        <translation>Gemmer henvisningsdokumentet og lukker vinduet</translation>
    </message>
    <message>
        <source>kWindowInfoName</source>
        <extracomment>Information</extracomment>
        <translation>Oplysning</translation>
    </message>
    <message>
        <source>kWindowInfoDescription</source>
        <extracomment>What the check is doing, or the address where the page was found</extracomment>
        <translation>Hvad tjekket er i gang med, eller adressen hvor siden blev fundet</translation>
    </message>
    <message>
        <source>kWindowWheelName</source>
        <extracomment>Checking</extracomment>
        <translation>Tjekker</translation>
    </message>
    <message>
        <source>kWindowWheelDescription</source>
        <extracomment>Turns while the address is checked on the internet</extracomment>
        <translation>Drejer mens adressen tjekkes på internettet</translation>
    </message>
    <message>
        <source>kCommandLineDescription</source>
        <extracomment>Makes link documents: small HTML files that hold one web address and send a browser on to it.</extracomment>
        <translation>Laver henvisningsdokumenter: små HTML-filer som indeholder én webadresse og sender en browser videre til den.</translation>
    </message>
    <message>
        <source>kCommandLineHelp</source>
        <extracomment>Shows this help and ends.</extracomment>
        <translation>Viser denne hjælp og slutter.</translation>
    </message>
    <message>
        <source>kCommandLineArguments</source>
        <extracomment>Link documents to open, or web addresses to make new links of.</extracomment>
        <translation>Henvisningsdokumenter som skal åbnes, eller webadresser som skal blive til nye henvisninger.</translation>
    </message>
    <message>
        <source>kOpenAllFiles</source>
        <extracomment>All files</extracomment>
        <translation>Alle filer</translation>
    </message>
    <message>
        <source>kErrorReasonNotAFile</source>
        <extracomment>It is not an ordinary file.</extracomment>
        <translation>Det er ikke en almindelig fil.</translation>
    </message>
    <message>
        <source>kErrorReasonTooLarge</source>
        <extracomment>It is larger than any link file Pindlo reads.</extracomment>
        <translation>Den er større end nogen henvisningsfil, Pindlo læser.</translation>
    </message>
    <message>
        <source>kErrorReasonNotALinkEntry</source>
        <extracomment>It is a desktop entry of another type than Link, which Pindlo never opens.</extracomment>
        <translation>Det er en skrivebordsfil af en anden type end Link, og sådan en åbner Pindlo aldrig.</translation>
    </message>
    <message>
        <source>kLaunchNoAnswer</source>
        <extracomment>The running Pindlo does not answer; nothing was opened.</extracomment>
        <translation>Den kørende Pindlo svarer ikke; intet blev åbnet.</translation>
    </message>
    <message>
        <source>kLaunchTooMany</source>
        <extracomment>^1 files and addresses are more than Pindlo opens at once (at most ^2); nothing was opened.</extracomment>
        <translation>^1 filer og adresser er flere end Pindlo åbner på én gang (højst ^2); intet blev åbnet.</translation>
    </message>
    <message>
        <source>kLaunchTooLong</source>
        <extracomment>The files and addresses given are too long to hand over at once; nothing was opened.</extracomment>
        <translation>De angivne filer og adresser er for lange til at blive givet videre på én gang; intet blev åbnet.</translation>
    </message>
    <message>
        <source>kOpenManyMessage</source>
        <extracomment>Open ^ windows?</extracomment>
        <translation>Åbn ^ vinduer?</translation>
    </message>
    <message>
        <source>kOpenManyExplanation</source>
        <extracomment>^ files and addresses were given at once. Each opens in a window of its own.</extracomment>
        <translation>Der blev givet ^ filer og adresser på én gang. Hver åbnes i sit eget vindue.</translation>
    </message>
    <message>
        <source>kOpenManyOpenCaption</source>
        <extracomment>Open</extracomment>
        <translation>Åbn</translation>
    </message>
    <message>
        <source>kOpenManyCancelCaption</source>
        <extracomment>Cancel</extracomment>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>kMenuFileImportBookmarks</source>
        <extracomment>Import Bookmarks...</extracomment>
        <translation>Importér bogmærker...</translation>
    </message>
    <message>
        <source>kMenuFileExportBookmarks</source>
        <extracomment>Export Bookmarks...</extracomment>
        <translation>Eksportér bogmærker...</translation>
    </message>
    <message>
        <source>kBookmarksChooseFile</source>
        <extracomment>Import Bookmarks From</extracomment>
        <translation>Importér bogmærker fra</translation>
    </message>
    <message>
        <source>kBookmarksFileFilter</source>
        <extracomment>Bookmark files (*.html *.htm *.json *.jsonlz4 Bookmarks)</extracomment>
        <translation>Bogmærkefiler (*.html *.htm *.json *.jsonlz4 Bookmarks)</translation>
    </message>
    <message>
        <source>kBookmarksChooseTarget</source>
        <extracomment>Make the Bookmarks&apos; Folders In</extracomment>
        <translation>Lav bogmærkernes mapper i</translation>
    </message>
    <message>
        <source>kBookmarksChooseSource</source>
        <extracomment>Export the Link Files Of</extracomment>
        <translation>Eksportér henvisningsfilerne i</translation>
    </message>
    <message>
        <source>kBookmarksSaveTitle</source>
        <extracomment>Save Bookmarks As</extracomment>
        <translation>Gem bogmærker som</translation>
    </message>
    <message>
        <source>kBookmarksImportProgress</source>
        <extracomment>Importing bookmarks…</extracomment>
        <translation>Importerer bogmærker…</translation>
    </message>
    <message>
        <source>kBookmarksExportProgress</source>
        <extracomment>Exporting bookmarks…</extracomment>
        <translation>Eksporterer bogmærker…</translation>
    </message>
    <message>
        <source>kBookmarksImported</source>
        <extracomment>^1 bookmarks in ^2 folders were made in ^3.</extracomment>
        <translation>^1 bogmærker i ^2 mapper blev lavet i ^3.</translation>
    </message>
    <message>
        <source>kBookmarksExported</source>
        <extracomment>^1 bookmarks in ^2 folders were written to ^3.</extracomment>
        <translation>^1 bogmærker i ^2 mapper blev skrevet til ^3.</translation>
    </message>
    <message>
        <source>kBookmarksSkipped</source>
        <extracomment>^ skipped:</extracomment>
        <translation>^ sprunget over:</translation>
    </message>
    <message>
        <source>kBookmarksStopped</source>
        <extracomment>Stopped before the end; what was made is whole.</extracomment>
        <translation>Stoppet før enden; det lavede er helt.</translation>
    </message>
    <message>
        <source>kBookmarksUntitledFolder</source>
        <extracomment>Untitled Folder</extracomment>
        <translation>Unavngivet mappe</translation>
    </message>
    <message>
        <source>kBookmarksUnsafeAddress</source>
        <extracomment>not a web address Pindlo writes</extracomment>
        <translation>ikke en webadresse, Pindlo skriver</translation>
    </message>
    <message>
        <source>kBookmarksFolderNotMade</source>
        <extracomment>its folder could not be made</extracomment>
        <translation>dens mappe kunne ikke laves</translation>
    </message>
    <message>
        <source>kBookmarksNoAddress</source>
        <extracomment>no web address in it</extracomment>
        <translation>ingen webadresse i den</translation>
    </message>
    <message>
        <source>kBookmarksTooDeepFolder</source>
        <extracomment>folders nested too deep</extracomment>
        <translation>mapper indlejret for dybt</translation>
    </message>
    <message>
        <source>kBookmarksCannotRead</source>
        <extracomment>The file could not be read.</extracomment>
        <translation>Filen kunne ikke læses.</translation>
    </message>
    <message>
        <source>kBookmarksTooLarge</source>
        <extracomment>The file is larger than any bookmark file Pindlo reads.</extracomment>
        <translation>Filen er større end nogen bogmærkefil, Pindlo læser.</translation>
    </message>
    <message>
        <source>kBookmarksTooLittleMemory</source>
        <extracomment>The file is larger than the memory this computer has free can read; close other programs and try again.</extracomment>
        <translation>Filen er større, end den ledige hukommelse på denne computer kan læse; luk andre programmer, og prøv igen.</translation>
    </message>
    <message>
        <source>kBookmarksNotBookmarks</source>
        <extracomment>The file is no bookmark file Pindlo knows: a browser&apos;s bookmarks export (HTML), Chromium&apos;s Bookmarks file or a Firefox backup (.json, .jsonlz4).</extracomment>
        <translation>Filen er ikke en bogmærkefil, Pindlo kender: en browsers bogmærkeeksport (HTML), Chromiums Bookmarks-fil eller en Firefox-sikkerhedskopi (.json, .jsonlz4).</translation>
    </message>
    <message>
        <source>kBookmarksDamaged</source>
        <extracomment>The file is damaged; nothing was made.</extracomment>
        <translation>Filen er beskadiget; intet blev lavet.</translation>
    </message>
    <message>
        <source>kBookmarksTooDeep</source>
        <extracomment>Its folders are nested deeper than ^ levels; nothing was made.</extracomment>
        <translation>Dens mapper er indlejret dybere end ^ niveauer; intet blev lavet.</translation>
    </message>
    <message>
        <source>kBookmarksCannotMakeFolder</source>
        <extracomment>The folder could not be made: ^</extracomment>
        <translation>Mappen kunne ikke laves: ^</translation>
    </message>
    <message>
        <source>kBookmarksNotAFolder</source>
        <extracomment>It is not a folder.</extracomment>
        <translation>Det er ikke en mappe.</translation>
    </message>
    <message>
        <source>kBookmarksFileExists</source>
        <extracomment>It exists already; nothing was written.</extracomment>
        <translation>Den findes allerede; intet blev skrevet.</translation>
    </message>
    <message>
        <source>kBookmarksCannotWrite</source>
        <extracomment>The bookmark file could not be written: ^</extracomment>
        <translation>Bogmærkefilen kunne ikke skrives: ^</translation>
    </message>
    <message>
        <source>kCommandLineImportBookmarks</source>
        <extracomment>Makes a folder tree of link documents in DIR from the bookmarks of FILE, and ends.</extracomment>
        <translation>Laver et mappetræ af henvisningsdokumenter i DIR ud fra bogmærkerne i FILE, og slutter.</translation>
    </message>
    <message>
        <source>kCommandLineExportBookmarks</source>
        <extracomment>Writes the link files of the folder tree DIR as one bookmark file FILE, and ends.</extracomment>
        <translation>Skriver henvisningsfilerne i mappetræet DIR som én bogmærkefil FILE, og slutter.</translation>
    </message>
    <message>
        <source>kCommandLineBrowse</source>
        <extracomment>Opens the web address each link file holds in the web browser, without a window.</extracomment>
        <translation>Åbner webadressen i hver henvisningsfil i webbrowseren, uden et vindue.</translation>
    </message>
    <message>
        <source>kBrowseNoFiles</source>
        <extracomment>--browse needs the link files whose addresses to open.</extracomment>
        <translation>--browse skal have de henvisningsfiler, hvis adresser skal åbnes.</translation>
    </message>
    <message>
        <source>kBrowseNoBrowser</source>
        <extracomment>No web browser could be started for ^.</extracomment>
        <translation>Der kunne ikke startes en webbrowser til ^.</translation>
    </message>
    <message>
        <source>kErrorReasonNoWebAddress</source>
        <extracomment>It holds no web address.</extracomment>
        <translation>Den indeholder ingen webadresse.</translation>
    </message>
    <message>
        <source>kCommandLineVersion</source>
        <extracomment>Shows the version and ends.</extracomment>
        <translation>Viser versionen og slutter.</translation>
    </message>
    <message>
        <source>kCommandLineUsage</source>
        <extracomment>Usage:</extracomment>
        <translation>Brug:</translation>
    </message>
    <message>
        <source>kCommandLineOptionsMark</source>
        <extracomment>[options]</extracomment>
        <translation>[valgmuligheder]</translation>
    </message>
    <message>
        <source>kCommandLineOptionsHeading</source>
        <extracomment>Options:</extracomment>
        <translation>Valgmuligheder:</translation>
    </message>
    <message>
        <source>kCommandLineArgumentsHeading</source>
        <extracomment>Arguments:</extracomment>
        <translation>Argumenter:</translation>
    </message>
    <message>
        <source>kCommandLineArgumentName</source>
        <extracomment>FILE|ADDRESS</extracomment>
        <translation>FIL|ADRESSE</translation>
    </message>
    <message>
        <source>kAboutCopyright</source>
        <extracomment>Copyright © 2026 The Pindlo developers</extracomment>
        <translation>Ophavsret © 2026 Pindlos udviklere</translation>
    </message>
    <message>
        <source>kCheckVerdictOk</source>
        <extracomment>OK</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>kCheckVerdictMoved</source>
        <extracomment>Moved</extracomment>
        <translation>Flyttet</translation>
    </message>
    <message>
        <source>kCheckVerdictSecure</source>
        <extracomment>Secure</extracomment>
        <translation>Sikker</translation>
    </message>
    <message>
        <source>kCheckVerdictRedirected</source>
        <extracomment>Redirected</extracomment>
        <translation>Omdirigeret</translation>
    </message>
    <message>
        <source>kCheckVerdictDead</source>
        <extracomment>Dead</extracomment>
        <translation>Død</translation>
    </message>
    <message>
        <source>kCheckVerdictUnknown</source>
        <extracomment>Unknown</extracomment>
        <translation>Ukendt</translation>
    </message>
    <message>
        <source>kCheckVerdictChanged</source>
        <extracomment>Changed</extracomment>
        <translation>Ændret</translation>
    </message>
    <message>
        <source>kCheckVerdictNotChecked</source>
        <extracomment>Not checked</extracomment>
        <translation>Ikke tjekket</translation>
    </message>
    <message>
        <source>kCheckFailureTimeout</source>
        <extracomment>time-out</extracomment>
        <translation>tiden løb ud</translation>
    </message>
    <message>
        <source>kCheckFailureRefused</source>
        <extracomment>connection refused</extracomment>
        <translation>forbindelsen blev afvist</translation>
    </message>
    <message>
        <source>kCheckFailureBroken</source>
        <extracomment>connection broken off</extracomment>
        <translation>forbindelsen blev afbrudt</translation>
    </message>
    <message>
        <source>kCheckFailureSecure</source>
        <extracomment>secure connection failed</extracomment>
        <translation>sikker forbindelse mislykkedes</translation>
    </message>
    <message>
        <source>kCheckFailureOther</source>
        <extracomment>network error ^</extracomment>
        <translation>netværksfejl ^</translation>
    </message>
    <message>
        <source>kCheckFailureNoSuchName</source>
        <extracomment>no such host</extracomment>
        <translation>ukendt vært</translation>
    </message>
    <message>
        <source>kCheckFailureLoop</source>
        <extracomment>too many redirections</extracomment>
        <translation>for mange omdirigeringer</translation>
    </message>
    <message>
        <source>kCheckReasonNotFetched</source>
        <extracomment>Not an http or https address that can be checked.</extracomment>
        <translation>Ikke en http- eller https-adresse, der kan tjekkes.</translation>
    </message>
    <message>
        <source>kCheckReasonNoSuchName</source>
        <extracomment>The host name does not exist (asked twice).</extracomment>
        <translation>Værtsnavnet findes ikke (spurgt to gange).</translation>
    </message>
    <message>
        <source>kCheckReasonGone</source>
        <extracomment>The server answers ^: the page is gone (asked twice).</extracomment>
        <translation>Serveren svarer ^: siden findes ikke længere (spurgt to gange).</translation>
    </message>
    <message>
        <source>kCheckReasonNoAnswer</source>
        <extracomment>No answer: ^. That does not make the link dead.</extracomment>
        <translation>Intet svar: ^. Det gør ikke henvisningen død.</translation>
    </message>
    <message>
        <source>kCheckReasonUnclear</source>
        <extracomment>The server answers ^, which does not tell whether the page exists.</extracomment>
        <translation>Serveren svarer ^, hvilket ikke siger, om siden findes.</translation>
    </message>
    <message>
        <source>kCheckReasonRetryAfter</source>
        <extracomment>It asks to wait ^ before asking again.</extracomment>
        <translation>Den beder om at vente ^, før der spørges igen.</translation>
    </message>
    <message>
        <source>kCheckReasonParked</source>
        <extracomment>The page is titled “^”, as parked domains and domains for sale are.</extracomment>
        <translation>Siden hedder “^”, som parkerede domæner og domæner til salg gør.</translation>
    </message>
    <message>
        <source>kCheckReasonFrontPage</source>
        <extracomment>The redirections end on the site’s front page, ^, while the link pointed deeper.</extracomment>
        <translation>Omdirigeringerne ender på webstedets forside, ^, mens henvisningen pegede dybere.</translation>
    </message>
    <message>
        <source>kCheckReasonAnswersAnything</source>
        <extracomment>The host answers an address that cannot exist with the same page: the page is not there any more.</extracomment>
        <translation>Værten svarer en adresse, der ikke kan findes, med den samme side: siden er der ikke længere.</translation>
    </message>
    <message>
        <source>kCheckReasonOk</source>
        <extracomment>The page answers ^.</extracomment>
        <translation>Siden svarer ^.</translation>
    </message>
    <message>
        <source>kCheckReasonSecure</source>
        <extracomment>The same page is now at ^ (https).</extracomment>
        <translation>Den samme side ligger nu på ^ (https).</translation>
    </message>
    <message>
        <source>kCheckReasonMoved</source>
        <extracomment>The page has moved for good to ^.</extracomment>
        <translation>Siden er flyttet for altid til ^.</translation>
    </message>
    <message>
        <source>kCheckReasonRedirected</source>
        <extracomment>The page is sent on to ^ for now; the address is kept.</extracomment>
        <translation>Siden sendes indtil videre videre til ^; adressen beholdes.</translation>
    </message>
    <message numerus="yes">
        <source>kCheckSummary</source>
        <extracomment>^ in %n files:</extracomment>
        <translation>
            <numerusform>^ i %n fil:</numerusform>
            <numerusform>^ i %n filer:</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckNoLinkFiles</source>
        <extracomment>No link files found in ^.</extracomment>
        <translation>Ingen henvisningsfiler fundet i ^.</translation>
    </message>
    <message>
        <source>kCheckCannotRead</source>
        <extracomment>Cannot read ^.</extracomment>
        <translation>Kan ikke læse ^.</translation>
    </message>
    <message>
        <source>kCheckOptionDescription</source>
        <extracomment>Checks every link file in the folders and files given, prints one line per link and ends (exit status 1 when a link is dead, moved or changed).</extracomment>
        <translation>Tjekker hver henvisningsfil i de angivne mapper og filer, skriver en linje pr. henvisning og slutter (afslutningsstatus 1, når en henvisning er død, flyttet eller ændret).</translation>
    </message>
    <message>
        <source>kCheckJsonDescription</source>
        <extracomment>With --check: prints one JSON object per line.</extracomment>
        <translation>Med --check: skriver ét JSON-objekt pr. linje.</translation>
    </message>
    <message>
        <source>kCheckPerHostDescription</source>
        <extracomment>With --check: at most N connections to one host (2).</extracomment>
        <translation>Med --check: højst N forbindelser til én vært (2).</translation>
    </message>
    <message>
        <source>kCheckJobsDescription</source>
        <extracomment>With --check: at most N requests at once (16).</extracomment>
        <translation>Med --check: højst N forespørgsler på én gang (16).</translation>
    </message>
    <message>
        <source>kCheckBadNumber</source>
        <extracomment>^1 needs a whole number from 1 to ^2.</extracomment>
        <translation>^1 kræver et helt tal fra 1 til ^2.</translation>
    </message>
    <message>
        <source>kMenuFileCheckLinks</source>
        <extracomment>Check &amp;Links…</extracomment>
        <translation>Tjek &amp;henvisninger…</translation>
    </message>
    <message>
        <source>kCheckWindowTitle</source>
        <extracomment>Link Check – ^</extracomment>
        <translation>Tjek af henvisninger – ^</translation>
    </message>
    <message>
        <source>kCheckFolderDialogTitle</source>
        <extracomment>Check the Links in a Folder</extracomment>
        <translation>Tjek henvisningerne i en mappe</translation>
    </message>
    <message>
        <source>kCheckColumnVerdict</source>
        <extracomment>Verdict</extracomment>
        <translation>Dom</translation>
    </message>
    <message>
        <source>kCheckColumnTitle</source>
        <extracomment>Title</extracomment>
        <translation>Titel</translation>
    </message>
    <message>
        <source>kCheckColumnAddress</source>
        <extracomment>Address</extracomment>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>kCheckColumnAnswer</source>
        <extracomment>Answer</extracomment>
        <translation>Svar</translation>
    </message>
    <message>
        <source>kCheckColumnEndsAt</source>
        <extracomment>Ends at</extracomment>
        <translation>Ender på</translation>
    </message>
    <message>
        <source>kCheckColumnPageTitle</source>
        <extracomment>Page title now</extracomment>
        <translation>Sidens titel nu</translation>
    </message>
    <message>
        <source>kCheckColumnFile</source>
        <extracomment>File</extracomment>
        <translation>Fil</translation>
    </message>
    <message>
        <source>kCheckFilterAll</source>
        <extracomment>All verdicts</extracomment>
        <translation>Alle domme</translation>
    </message>
    <message>
        <source>kCheckSearchPlaceholder</source>
        <extracomment>Search</extracomment>
        <translation>Søg</translation>
    </message>
    <message>
        <source>kCheckStop</source>
        <extracomment>&amp;Stop</extracomment>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>kCheckFinding</source>
        <extracomment>Looking for link files: ^ found</extracomment>
        <translation>Leder efter henvisningsfiler: ^ fundet</translation>
    </message>
    <message>
        <source>kCheckProgress</source>
        <extracomment>^1 of ^2 checked, about ^3 s left</extracomment>
        <translation>^1 af ^2 tjekket, omkring ^3 s tilbage</translation>
    </message>
    <message>
        <source>kCheckDone</source>
        <extracomment>^1 of ^2 checked</extracomment>
        <translation>^1 af ^2 tjekket</translation>
    </message>
    <message>
        <source>kCheckStopped</source>
        <extracomment>Stopped: ^1 of ^2 checked</extracomment>
        <translation>Stoppet: ^1 af ^2 tjekket</translation>
    </message>
    <message>
        <source>kCheckMoveToTrash</source>
        <extracomment>Move to &amp;Trash</extracomment>
        <translation>Flyt til &amp;papirkurven</translation>
    </message>
    <message>
        <source>kCheckOpen</source>
        <extracomment>&amp;Open</extracomment>
        <translation>Å&amp;bn</translation>
    </message>
    <message>
        <source>kCheckOpenInBrowser</source>
        <extracomment>Open in &amp;Browser</extracomment>
        <translation>Åbn i b&amp;rowser</translation>
    </message>
    <message>
        <source>kCheckUpdateAddress</source>
        <extracomment>&amp;Update Address</extracomment>
        <translation>&amp;Opdater adresse</translation>
    </message>
    <message>
        <source>kCheckSaveReport</source>
        <extracomment>Save &amp;Report…</extracomment>
        <translation>&amp;Gem rapport…</translation>
    </message>
    <message>
        <source>kCheckFileChanged</source>
        <extracomment>^ has changed since it was read and was not touched.</extracomment>
        <translation>^ er ændret, siden den blev læst, og blev ikke rørt.</translation>
    </message>
    <message>
        <source>kCheckTrashFailed</source>
        <extracomment>^ could not be moved to the trash.</extracomment>
        <translation>^ kunne ikke flyttes til papirkurven.</translation>
    </message>
    <message numerus="yes">
        <source>kCheckTrashConfirm</source>
        <extracomment>Move %n files to the trash?</extracomment>
        <translation>
            <numerusform>Flyt %n fil til papirkurven?</numerusform>
            <numerusform>Flyt %n filer til papirkurven?</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckReportSaveFailed</source>
        <extracomment>The report could not be saved to ^.</extracomment>
        <translation>Rapporten kunne ikke gemmes i ^.</translation>
    </message>
    <message>
        <source>kErrorReasonAlreadyExists</source>
        <extracomment>A file of that name already exists.</extracomment>
        <translation>Der findes allerede en fil med det navn.</translation>
    </message>
    <message>
        <source>kErrorReasonCannotUpdateWithoutLoss</source>
        <extracomment>Pindlo cannot write the new address into this file without losing some of what it holds.</extracomment>
        <translation>Pindlo kan ikke skrive den nye adresse i denne fil uden at miste noget af det, den indeholder.</translation>
    </message>
    <message>
        <source>kCommandLineConvert</source>
        <extracomment>Writes each FILE beside itself as a link file in FORMAT: html, url, webloc, webloc-binary, website or desktop.</extracomment>
        <translation>Skriver hver FIL ved siden af sig selv som en henvisningsfil i FORMAT: html, url, webloc, webloc-binary, website eller desktop.</translation>
    </message>
    <message>
        <source>kConvertUnknownFormat</source>
        <extracomment>^ is no format Pindlo writes; choose html, url, webloc, webloc-binary, website or desktop.</extracomment>
        <translation>^ er ikke et format, Pindlo skriver; vælg html, url, webloc, webloc-binary, website eller desktop.</translation>
    </message>
    <message>
        <source>kConvertNoFiles</source>
        <extracomment>--convert needs the files to convert.</extracomment>
        <translation>--convert skal have de filer, der skal konverteres.</translation>
    </message>
    <message>
        <source>kConvertNoFile</source>
        <extracomment>There is no such file.</extracomment>
        <translation>Der findes ingen sådan fil.</translation>
    </message>
    <message>
        <source>kConvertNoAddress</source>
        <extracomment>It holds no web address.</extracomment>
        <translation>Den indeholder ingen webadresse.</translation>
    </message>
    <message>
        <source>kSaveTypeUrl</source>
        <extracomment>Internet shortcut</extracomment>
        <translation>Internetgenvej</translation>
    </message>
    <message>
        <source>kSaveTypeWebloc</source>
        <extracomment>Web location</extracomment>
        <translation>Webplacering</translation>
    </message>
    <message>
        <source>kSaveTypeWeblocBinary</source>
        <extracomment>Web location, binary</extracomment>
        <translation>Webplacering, binær</translation>
    </message>
    <message>
        <source>kSaveTypeWebsite</source>
        <extracomment>Website shortcut</extracomment>
        <translation>Webstedsgenvej</translation>
    </message>
    <message>
        <source>kSaveTypeDesktop</source>
        <extracomment>Desktop link</extracomment>
        <translation>Skrivebordshenvisning</translation>
    </message>
    <message>
        <source>kCheckAddressUpdated</source>
        <extracomment>The address was updated; it was ^.</extracomment>
        <translation>Adressen blev opdateret; den var ^.</translation>
    </message>
    <message>
        <source>kCheckUpdateFailed</source>
        <extracomment>The address in ^ was not updated.</extracomment>
        <translation>Adressen i ^ blev ikke opdateret.</translation>
    </message>
    <message>
        <source>kCheckFileChangedDuringCheck</source>
        <extracomment>The file was changed or removed while its link was checked.</extracomment>
        <translation>Filen blev ændret eller fjernet, mens dens henvisning blev tjekket.</translation>
    </message>
    <message>
        <source>kImportFormatDescription</source>
        <extracomment>With --import-bookmarks: the format of the link files made, named as for --convert (html when not given).</extracomment>
        <translation>Med --import-bookmarks: formatet for de henvisningsfiler, der laves, navngivet som ved --convert (html, når det ikke er angivet).</translation>
    </message>
    <message>
        <source>kBookmarksChooseFormat</source>
        <extracomment>Make each bookmark a:</extracomment>
        <translation>Gør hvert bogmærke til:</translation>
    </message>
    <message>
        <source>kBookmarksCheckLinks</source>
        <extracomment>Check Links</extracomment>
        <translation>Tjek henvisninger</translation>
    </message>
    <message>
        <source>kWindowDragIconName</source>
        <extracomment>Link file</extracomment>
        <translation>Henvisningsfil</translation>
    </message>
    <message>
        <source>kWindowDragIconDescription</source>
        <extracomment>Drag this to a folder or the desktop to make a link file there, or to a browser for the page</extracomment>
        <translation>Træk denne til en mappe eller skrivebordet for at lave en henvisningsfil der, eller til en browser for siden</translation>
    </message>
    <message>
        <source>kCheckReasonParkedWords</source>
        <extracomment>The page reads “^”, as parked domains and domains for sale do.</extracomment>
        <translation>Siden skriver “^”, som parkerede domæner og domæner til salg gør.</translation>
    </message>
    <message>
        <source>kCheckReasonNotFoundTitle</source>
        <extracomment>The page answers, but is titled “^”: it is not there any more.</extracomment>
        <translation>Siden svarer, men hedder “^”: den findes ikke længere.</translation>
    </message>
    <message>
        <source>kCheckReasonErrorPage</source>
        <extracomment>The redirections end on an error page, ^: the page is not there any more.</extracomment>
        <translation>Omdirigeringerne ender på en fejlside, ^: siden findes ikke længere.</translation>
    </message>
    <message>
        <source>kCheckReasonSearchPage</source>
        <extracomment>The redirections end on a search page, ^: the page is not there any more.</extracomment>
        <translation>Omdirigeringerne ender på en søgeside, ^: siden findes ikke længere.</translation>
    </message>
    <message>
        <source>kCheckReasonLander</source>
        <extracomment>Every address on ^1 is sent on to ^2: the domain has no pages of its own any more.</extracomment>
        <translation>Alle adresser på ^1 sendes videre til ^2: domænet har ikke længere sine egne sider.</translation>
    </message>
    <message>
        <source>kSaveTypeHtml</source>
        <extracomment>Link document</extracomment>
        <translation>Henvisningsdokument</translation>
    </message>
    <message>
        <source>kSaveTypeWeblocXml</source>
        <extracomment>Web location, XML</extracomment>
        <translation>Webplacering, XML</translation>
    </message>
    <message>
        <source>kCheckFailureNoNetwork</source>
        <extracomment>no network</extracomment>
        <translation>intet netværk</translation>
    </message>
    <message>
        <source>kCheckFailureNoSuchNameAlone</source>
        <extracomment>no such host, the name server says, but no other host name could be looked up either</extracomment>
        <translation>ukendt vært, siger navneserveren, men intet andet værtsnavn kunne heller slås op</translation>
    </message>
    <message>
        <source>kCheckFailureNameLookup</source>
        <extracomment>the name server failed or did not answer</extracomment>
        <translation>navneserveren fejlede eller svarede ikke</translation>
    </message>
    <message numerus="yes">
        <source>kCheckNoNetwork</source>
        <extracomment>No network: %n links not checked.</extracomment>
        <translation>
            <numerusform>Intet netværk: %n henvisning ikke tjekket.</numerusform>
            <numerusform>Intet netværk: %n henvisninger ikke tjekket.</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckReasonComeBackLater</source>
        <extracomment>The server asks to come back in ^; the check did not wait that long.</extracomment>
        <translation>Serveren beder om at komme igen om ^; tjekket ventede ikke så længe.</translation>
    </message>
    <message>
        <source>kCheckFailureRedirectionLoop</source>
        <extracomment>redirection loop</extracomment>
        <translation>omdirigeringsløkke</translation>
    </message>
    <message>
        <source>kCheckNoSuchPath</source>
        <extracomment>There is no file or folder ^.</extracomment>
        <translation>Der er ingen fil eller mappe ^.</translation>
    </message>
    <message>
        <source>kCheckFilterLabel</source>
        <extracomment>&amp;Verdict:</extracomment>
        <translation>&amp;Dom:</translation>
    </message>
    <message>
        <source>kCheckSearchLabel</source>
        <extracomment>Se&amp;arch:</extracomment>
        <translation>S&amp;øg:</translation>
    </message>
    <message>
        <source>kCheckSearchDescription</source>
        <extracomment>Shows only the rows whose texts hold these words</extracomment>
        <translation>Viser kun de rækker, hvis tekster indeholder disse ord</translation>
    </message>
    <message>
        <source>kCheckTableName</source>
        <extracomment>Links</extracomment>
        <translation>Henvisninger</translation>
    </message>
    <message>
        <source>kCheckTableDescription</source>
        <extracomment>The link files found, one row each with its verdict; Enter opens the link, the Menu key lists what can be done with it</extracomment>
        <translation>De fundne henvisningsfiler, én række for hver med dens dom; Enter åbner henvisningen, menutasten viser, hvad der kan gøres med den</translation>
    </message>
    <message>
        <source>kCheckProgressName</source>
        <extracomment>Check progress</extracomment>
        <translation>Tjekkets fremskridt</translation>
    </message>
    <message numerus="yes">
        <source>kCheckUndoUpdate</source>
        <extracomment>&amp;Undo Update Address (%n files)</extracomment>
        <translation>
            <numerusform>&amp;Fortryd Opdater adresse (%n fil)</numerusform>
            <numerusform>&amp;Fortryd Opdater adresse (%n filer)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>kCheckUntouched</source>
        <extracomment>%n files were left as they were.</extracomment>
        <translation>
            <numerusform>%n fil blev ikke ændret.</numerusform>
            <numerusform>%n filer blev ikke ændret.</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckAgain</source>
        <extracomment>C&amp;heck Again</extracomment>
        <translation>Tjek &amp;igen</translation>
    </message>
    <message>
        <source>kBookmarksUndoImport</source>
        <extracomment>Undo Import</extracomment>
        <translation>Fortryd import</translation>
    </message>
    <message>
        <source>kBookmarksImportUndone</source>
        <extracomment>The import was taken back: what it made is in the trash.</extracomment>
        <translation>Importen blev taget tilbage: det, den lavede, ligger i papirkurven.</translation>
    </message>
    <message>
        <source>kBookmarksUndoIncomplete</source>
        <extracomment>Not everything the import made could be moved to the trash:</extracomment>
        <translation>Ikke alt, hvad importen lavede, kunne flyttes til papirkurven:</translation>
    </message>
    <message>
        <source>kWindowMenuTitleAndFile</source>
        <extracomment>^1 — ^2</extracomment>
        <translation>^1 — ^2</translation>
    </message>
    <message>
        <source>kWindowMenuTitleAndNumber</source>
        <extracomment>^1 (^2)</extracomment>
        <translation>^1 (^2)</translation>
    </message>
    <message numerus="yes">
        <source>kBookmarksUndoImportCount</source>
        <extracomment>&amp;Undo Import (%n files)</extracomment>
        <translation>
            <numerusform>&amp;Fortryd import (%n fil)</numerusform>
            <numerusform>&amp;Fortryd import (%n filer)</numerusform>
        </translation>
    </message>
    <message>
        <source>kArchiveCopy</source>
        <extracomment>archived copy of ^1: ^2</extracomment>
        <translation>arkiveret kopi fra ^1: ^2</translation>
    </message>
    <message>
        <source>kArchiveNoCopy</source>
        <extracomment>no archived copy: ^</extracomment>
        <translation>ingen arkiveret kopi: ^</translation>
    </message>
    <message>
        <source>kArchiveNeverArchived</source>
        <extracomment>never archived</extracomment>
        <translation>aldrig arkiveret</translation>
    </message>
    <message>
        <source>kArchiveUnreachable</source>
        <extracomment>archive unreachable</extracomment>
        <translation>arkivet kan ikke nås</translation>
    </message>
    <message>
        <source>kArchiveOnlyAfterDeath</source>
        <extracomment>only copies after the page died</extracomment>
        <translation>kun kopier fra efter sidens død</translation>
    </message>
    <message>
        <source>kArchiveComeBackLater</source>
        <extracomment>the archive asks to come back in ^</extracomment>
        <translation>arkivet beder om at komme igen om ^</translation>
    </message>
    <message>
        <source>kArchiveNoAnswerInTime</source>
        <extracomment>archive unreachable: no answer within ^ s</extracomment>
        <translation>arkivet kan ikke nås: intet svar inden for ^ s</translation>
    </message>
    <message>
        <source>kArchiveAnswered</source>
        <extracomment>archive unreachable: it answered HTTP ^</extracomment>
        <translation>arkivet kan ikke nås: det svarede HTTP ^</translation>
    </message>
    <message>
        <source>kArchiveEndlessRedirections</source>
        <extracomment>the archive&apos;s redirections go round in a loop</extracomment>
        <translation>arkivets omdirigeringer går i ring</translation>
    </message>
    <message>
        <source>kArchiveLeftTheArchive</source>
        <extracomment>the archive sent the lookup to ^, which is not an archive</extracomment>
        <translation>arkivet sendte opslaget videre til ^, som ikke er et arkiv</translation>
    </message>
    <message>
        <source>kArchiveNotWebAddress</source>
        <extracomment>the archive named an address that is not a web address: ^</extracomment>
        <translation>arkivet angav en adresse, der ikke er en webadresse: ^</translation>
    </message>
    <message>
        <source>kArchiveBadDate</source>
        <extracomment>the archive&apos;s copy has a malformed date: ^</extracomment>
        <translation>arkivets kopi har en fejlformet dato: ^</translation>
    </message>
    <message>
        <source>kArchiveNoCopyAnswer</source>
        <extracomment>the archive&apos;s answer is not an archived copy</extracomment>
        <translation>arkivets svar er ikke en arkiveret kopi</translation>
    </message>
    <message>
        <source>kArchiveNoOriginal</source>
        <extracomment>the archive&apos;s copy does not name the page it copied</extracomment>
        <translation>arkivets kopi angiver ikke, hvilken side den er en kopi af</translation>
    </message>
    <message>
        <source>kArchiveBadTimeGate</source>
        <extracomment>^ is not the web address of an archive.</extracomment>
        <translation>^ er ikke webadressen på et arkiv.</translation>
    </message>
    <message>
        <source>kArchivedDescription</source>
        <extracomment>With --check: looks up the archived copy of each dead or changed link as it was on the day the link file was saved. The archive learns every address looked up.</extracomment>
        <translation>Med --check: slår den arkiverede kopi op for hvert dødt eller ændret link, som siden så ud den dag, linkfilen blev gemt. Arkivet får hver adresse, der slås op, at vide.</translation>
    </message>
    <message>
        <source>kArchiveDescription</source>
        <extracomment>With --archived: the Memento TimeGate to ask (else PINDLO_ARCHIVE, else https://web.archive.org/web/).</extracomment>
        <translation>Med --archived: den Memento-TimeGate, der spørges (ellers PINDLO_ARCHIVE, ellers https://web.archive.org/web/).</translation>
    </message>
    <message numerus="yes">
        <source>kArchiveLookingUp</source>
        <extracomment>Looking up archived copies of %n links…</extracomment>
        <translation>
            <numerusform>Slår den arkiverede kopi op for %n link…</numerusform>
            <numerusform>Slår arkiverede kopier op for %n links…</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckContinue</source>
        <extracomment>Co&amp;ntinue</extracomment>
        <translation>For&amp;tsæt</translation>
    </message>
    <message>
        <source>kCheckSelectedAgain</source>
        <extracomment>Check &amp;Selected Again</extracomment>
        <translation>Tjek de &amp;valgte igen</translation>
    </message>
    <message>
        <source>kCheckFailuresAgain</source>
        <extracomment>Check &amp;Failures Again</extracomment>
        <translation>Tjek &amp;fejlene igen</translation>
    </message>
    <message numerus="yes">
        <source>kCheckRowsSummary</source>
        <extracomment>%n links:</extracomment>
        <translation>
            <numerusform>%n henvisning:</numerusform>
            <numerusform>%n henvisninger:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>kCheckLinkCount</source>
        <extracomment>%n links</extracomment>
        <translation>
            <numerusform>%n henvisning</numerusform>
            <numerusform>%n henvisninger</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>kCheckUndoTrash</source>
        <extracomment>&amp;Undo Move to Trash (%n files)</extracomment>
        <translation>
            <numerusform>&amp;Fortryd Flyt til papirkurven (%n fil)</numerusform>
            <numerusform>&amp;Fortryd Flyt til papirkurven (%n filer)</numerusform>
        </translation>
    </message>
    <message>
        <source>kCheckRestoreOccupied</source>
        <extracomment>^ was not taken back from the trash: another file is there now.</extracomment>
        <translation>^ blev ikke hentet tilbage fra papirkurven: en anden fil ligger der nu.</translation>
    </message>
    <message>
        <source>kCheckRestoreFailed</source>
        <extracomment>^ could not be taken back from the trash.</extracomment>
        <translation>^ kunne ikke hentes tilbage fra papirkurven.</translation>
    </message>
    <message>
        <source>kCheckShowInFolder</source>
        <extracomment>Show in Fo&amp;lder</extracomment>
        <translation>Vis i &amp;mappe</translation>
    </message>
</context>
</TS>
