# Installs the build into a scratch prefix and checks that the desktop gets everything it needs
# to show the program in its menu: the executable, the entry, the icons and the metainfo.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    ${BINDIR}/obliczenia
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(SEND_ERROR "not installed: ${path}")
  endif()
endforeach()

# The entry must start the installed executable and name the installed icon.
file(STRINGS ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop entry)
foreach(line "Exec=obliczenia" "Icon=${APP_ID}")
  if(NOT line IN_LIST entry)
    message(SEND_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
