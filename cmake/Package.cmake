# The Debian package of the game: `cpack -G DEB` in a build folder where the
# game has been built makes quillane_VERSION_ARCH.deb, installing under /usr as
# cmake/Install.cmake lays it out (programs in /usr/games, data in
# /usr/share/games/quillane, copyright and changelog in /usr/share/doc/quillane).
# lintian --pedantic finds nothing to say about it but what
# packaging/lintian-overrides answers, with a reason for each.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Wexley")
set(CPACK_PACKAGE_CONTACT "Wexley <support@quillane.example.org>")
# The synopsis is the Description's first line; the body below follows it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "panel action puzzle with arrows, symbols and enemies")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small creature walks over a field of panels by itself and follows the
arrows it steps on. Turn the arrows with the mouse so that it collects the
four symbols and reaches the goal before the time runs out, while enemies
walk the same arrows.
.
Thirty stages, replays that play back frame for frame, demonstrations on
the title screen, and a stage editor that checks and proves new stages.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillane.example.org/")
# The libraries come from dpkg-shlibdeps; the window system plugins and a
# Japanese font (the menus are Japanese) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is loaded by the program when it opens the sound stream, so the
# library scan does not see it: it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk")
# Qt's own Japanese texts, for the buttons of the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Files under /usr only, owned by root, with the modes Debian expects.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
