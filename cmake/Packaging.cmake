# One Debian package of both programs and their data:
#   cmake -B build-package -DCMAKE_BUILD_TYPE=Release && cmake --build build-package
#   (cd build-package && cpack -G DEB)
# Its dependencies are read off the shared libraries the programs link.

set(CPACK_PACKAGE_NAME lotwright)
set(CPACK_PACKAGE_VENDOR "The Lotwright developers")
set(CPACK_PACKAGE_CONTACT "The Lotwright developers <lotwright@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw a land parcel from its boundary bearings into Plandra")
set(CPACK_PACKAGE_DESCRIPTION
    "Lotwright is a small add-on for the drawing program Plandra. The boundary
of a land parcel is typed into a table, one line per row (bearing and
distance); Lotwright draws the parcel's outline into Plandra's active
drawing and shows its area.
.
The package also holds plandra-standin, a small drawing program that offers
Plandra's automation interface on the D-Bus session bus, so that Lotwright
can be used and tested where Plandra is not installed.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no shared library tells: the session bus both programs meet on (every
# desktop session has one), and Qt's own translations for the texts of its
# standard buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-dbus-session-bus | dbus-session-bus, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
