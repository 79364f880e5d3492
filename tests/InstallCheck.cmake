# Installs the build into a scratch prefix and checks that the program, its data,
# the desktop entry and the icons land where a desktop expects them.
file(REMOVE_RECURSE "${DEST}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DEST}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path
    bin/quillane
    bin/quillane-editor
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
file(GLOB_RECURSE everything "${DEST}/*")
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
  message(FATAL_ERROR "data not laid beside the program: ${nstages} stages, ${ndemos} demos, help '${help}', sounds '${sounds}'")
endif()
