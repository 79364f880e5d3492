# Installs the build into a scratch prefix and checks that the programs, their
# data, the desktop entries, the icons and the documents land where the FHS and
# Debian's games policy want them.
file(REMOVE_RECURSE "${DEST}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DEST}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path
    games/quillane
    games/quillane-editor
    share/doc/quillane/copyright
    share/doc/quillane/changelog.gz
    share/man/man6/quillane-editor.6.gz
    share/applications/quillane.desktop
    share/applications/quillane-editor.desktop
    share/icons/hicolor/48x48/apps/quillane.png
    share/icons/hicolor/256x256/apps/quillane.png
    share/icons/hicolor/48x48/mimetypes/application-x-quillane-replay.png
    share/metainfo/org.example.quillane.metainfo.xml
    share/mime/packages/quillane.xml
    share/man/man6/quillane.6.gz)
  if(NOT EXISTS "${DEST}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
file(GLOB_RECURSE everything "${DEST}/share/games/quillane/*")
set(stages ${everything})
list(FILTER stages INCLUDE REGEX "/system/stages/[0-9][0-9][0-9]\\.qst$")
set(demos ${everything})
list(FILTER demos INCLUDE REGEX "/system/demos/[1-5]\\.QRP$")
set(help ${everything})
list(FILTER help INCLUDE REGEX "/help/help(-ja)?\\.htm$")
list(LENGTH help nhelp)
set(sounds ${everything})
list(FILTER sounds INCLUDE REGEX "/rivuzi\\.wav$")
list(LENGTH stages nstages)
list(LENGTH demos ndemos)
if(NOT nstages EQUAL 30 OR NOT ndemos EQUAL 5 OR NOT nhelp EQUAL 2 OR NOT sounds)
  message(FATAL_ERROR "data not laid out: ${nstages} stages, ${ndemos} demos, help '${help}', sounds '${sounds}'")
endif()
if(EXISTS "${DEST}/bin" OR EXISTS "${DEST}/lib")
  message(FATAL_ERROR "something installed in bin/ or lib/: programs go to games/, data to share/games/quillane/")
endif()
