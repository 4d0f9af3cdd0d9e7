# The Debian package: cpack -G DEB in the build folder makes
# lexiscan_<version>_<arch>.deb from the installation (cmake/Install.cmake).
# Its run-time libraries are found by dpkg-shlibdeps from the installed
# binaries; only what no binary links to is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexiscan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lexiscan")
set(CPACK_PACKAGE_CONTACT "Lexiscan <lexiscan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French word search: rhymes, Scrabble racks, crossword patterns")
set(CPACK_PACKAGE_DESCRIPTION
  "Lexiscan looks up French words for people who write verse and people who
play word games: rhymes by sound or by spelling, words that begin, end with or
contain a text, Scrabble racks with their score, crossword patterns, and each
word's definition, etymology, synonyms and quotations. The dictionary runs on
a database server embedded in the program and is shared read-only by all
users; each user's settings are kept in their own configuration folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LEXISCAN_SITE_LOGICIEL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by the toolkit at run time, so no binary names them: the X11
# platform plug-in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# French texts of the toolkit's buttons and dialogs; the faces that stand in
# for the window's Arial; the client library that reaches a shared dictionary
# server (loaded only when the settings name one, so no binary names it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation, libmariadb3")
include(CPack)
