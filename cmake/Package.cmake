# The Debian package of the game: `cpack -G DEB` in a build folder where the
# game has been built makes quillane_VERSION_ARCH.deb, installing under /usr:
# the program and its data in /usr/lib/quillane, /usr/bin/quillane, the desktop
# entry, the icons, the AppStream data, the file types and the manual page.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Wexley")
set(CPACK_PACKAGE_CONTACT "Wexley <support@quillane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "panel action puzzle: turn the arrows and guide the creature to the goal")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillane.example.org/")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"panel action puzzle: turn the arrows and guide the creature to the goal
 A small creature walks over a field of panels by itself and follows the
 arrows it steps on. Turn the arrows with the mouse so that it collects the
 four symbols and reaches the goal before the time runs out, while enemies
 walk the same arrows. Thirty stages, replays that play back frame for frame,
 and demonstrations on the title screen.")
# The libraries come from dpkg-shlibdeps; the window system plugins, the
# sound back end and a Japanese font (the menus are Japanese) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk")
# Qt's own Japanese texts, for the buttons of the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
