# The Debian package, built by CPack from what `cmake --install` puts in place (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pindlo)
set(CPACK_PACKAGE_VENDOR "The Pindlo developers")
set(CPACK_PACKAGE_CONTACT "The Pindlo developers <developers@pindlo.dk>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make link documents that send a browser to one web address")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pindlo makes link documents: small HTML files that hold one web address and,\n"
    "opened in a browser, send the reader on to it. While an address is typed,\n"
    "Pindlo fetches the page in the background, shows its title, offers the\n"
    "address a server redirects to and suggests a file name from the title.\n"
    "It also opens web location files (.webloc) and internet shortcuts\n"
    "(.website, .url).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pindlo.dk/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The libraries the binary links come from dpkg-shlibdeps. libcurl is opened only when a page is
# first fetched, so no scan sees it; Qt's platform plugins (X11 and Wayland) and its SVG icon
# support are loaded by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.83.0), qt6-qpa-plugins, qt6-wayland, libqt6svg6")
# Qt's own texts (file dialogs, context menus) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
