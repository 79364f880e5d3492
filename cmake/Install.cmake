# Where an installed Quillane lives, laid out as the FHS and Debian's games
# policy want it:
#   <prefix>/games/quillane, quillane-editor        the programs
#   <prefix>/share/games/quillane/                  stages, demonstrations, help,
#                                                   sounds, the editor's translation
#   <prefix>/share/man/man6/                        the manual pages
#   <prefix>/share/doc/quillane/                    copyright and changelog
# and the desktop entries, icons, AppStream data and file types under
# <prefix>/share. The installed programs find their data relative to their own
# folder, so the same build installs under /usr, /usr/local or a scratch root.
include(GNUInstallDirs)
set(QUILLANE_INSTALL_GAMESDIR "games")
set(QUILLANE_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/quillane")
file(RELATIVE_PATH QUILLANE_DATA_FROM_PROGRAM "/prefix/${QUILLANE_INSTALL_GAMESDIR}"
     "/prefix/${QUILLANE_INSTALL_GAMEDATADIR}")

# Installs a program into <prefix>/games. A stripped install (cpack, or
# cmake --install --strip) also drops the compiler's .comment and .note
# sections, as Debian's dh_strip does.
function(quillane_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION "${QUILLANE_INSTALL_GAMESDIR}")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUILLANE_INSTALL_GAMESDIR}/${target}\"
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"could not strip ${target}\")
      endif()
    endif()
  ")
endfunction()

install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${QUILLANE_INSTALL_GAMEDATADIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/help/" DESTINATION "${QUILLANE_INSTALL_GAMEDATADIR}/help")
file(GLOB QUILLANE_SOUND_FILES "${CMAKE_SOURCE_DIR}/assets/sounds/*.wav")
install(FILES ${QUILLANE_SOUND_FILES} DESTINATION "${QUILLANE_INSTALL_GAMEDATADIR}")

# The desktop entries start the programs by their full installed path:
# /usr/games is not on every desktop session's PATH.
foreach(entry quillane quillane-editor)
  install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/packaging/${entry}.desktop\" text)
    string(REPLACE \"Exec=${entry} \" \"Exec=\${CMAKE_INSTALL_PREFIX}/${QUILLANE_INSTALL_GAMESDIR}/${entry} \" text \"\${text}\")
    set(to \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${entry}.desktop\")
    message(STATUS \"Installing: \${to}\")
    file(WRITE \"\${to}\" \"\${text}\")
  ")
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/icons/hicolor/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor"
        FILES_MATCHING PATTERN "quillane.png" PATTERN "quillane.svg"
                       PATTERN "application-x-quillane-*.png")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/org.example.quillane.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/quillane-mime.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME "quillane.xml")

# Manual pages and the changelog are compressed as Debian wants them: gzip -9n,
# so that the same source makes the same bytes.
set(QUILLANE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/quillane")
set(QUILLANE_GZIPPED
    "packaging/quillane.6|${CMAKE_INSTALL_MANDIR}/man6/quillane.6.gz"
    "packaging/quillane-editor.6|${CMAKE_INSTALL_MANDIR}/man6/quillane-editor.6.gz"
    "packaging/changelog|${QUILLANE_DOCDIR}/changelog.gz")
foreach(entry IN LISTS QUILLANE_GZIPPED)
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  install(CODE "
    set(to \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${to}\")
    get_filename_component(folder \"\${to}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    message(STATUS \"Installing: \${to}\")
    execute_process(COMMAND gzip -9 -n -c \"${CMAKE_SOURCE_DIR}/${from}\"
                    OUTPUT_FILE \"\${to}\" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"could not compress ${from}\")
    endif()
    file(CHMOD \"\${to}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  ")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION "${QUILLANE_DOCDIR}")
# lintian's tags that do not fit a package made by CPack, each with its reason.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME "quillane")
