# `cpack -G DEB` in a release build folder: a Debian package of what `cmake --install` puts in
# place (the game in /usr/bin, its files in /usr/share/polylink, the launcher entry, the icons and
# the AppStream metadata), versioned after the project.
#
# The package declares what the game needs at run time instead of carrying it: dpkg-shlibdeps reads
# the binary for its libraries (SDL2 and its mixer, ttf and image libraries, librsvg, Box2D, pugixml,
# the C++ runtime), and the two font packages are named here. Its fonts folder holds links to the
# font packages' files where a plain install holds copies, so the game finds its fonts in the same
# place either way and the package does not ship a second copy of them.

set(CPACK_PACKAGE_NAME polylink)
set(CPACK_PACKAGE_VENDOR "The Polylink developers")
set(CPACK_PACKAGE_CONTACT "The Polylink developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle: join dots with lines of fixed length")
# The long description as Debian lays it out: lines under 80 columns, below the summary line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Polylink is a puzzle game played on a small physics board. Each level lays out\n"
  "dots of three kinds, positive, negative and neutral. Drag them about and join\n"
  "them with lines of a fixed length, without stretching or crossing a line. The\n"
  "game speaks English, Spanish and Chinese and comes with a level editor.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")

# Read by the pre-build script, which runs inside CPack where only CPACK_ variables are known.
set(CPACK_POLYLINK_FONT_FILES ${POLYLINK_FONT_FILES})
set(CPACK_POLYLINK_FONT_DIR ${CMAKE_INSTALL_DATADIR}/polylink/fonts)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFonts.cmake)

include(CPack)
