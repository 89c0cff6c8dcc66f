# Installs the build into a scratch prefix and checks that the desktop gets everything it needs
# to show the programs in its menu (executables, entries, icons, metainfo), that each program has
# its manual page, and that no program, built or installed, searches a library path of its own.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected ${DOCDIR}/copyright ${DOCDIR}/changelog.gz)
foreach(program IN LISTS PROGRAMS)
  list(APPEND expected ${BINDIR}/${program} ${MANDIR}/man1/${program}.1.gz)
endforeach()
foreach(app_id IN LISTS APP_IDS)
  list(APPEND expected
       ${DATADIR}/applications/${app_id}.desktop
       ${DATADIR}/metainfo/${app_id}.metainfo.xml
       ${DATADIR}/icons/hicolor/scalable/apps/${app_id}.svg)
  foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${app_id}.png)
  endforeach()
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(SEND_ERROR "not installed: ${path}")
  endif()
endforeach()

# Each entry must start its installed executable and name its installed icon.
foreach(app_id program IN ZIP_LISTS APP_IDS WINDOW_PROGRAMS)
  file(STRINGS ${PREFIX}/${DATADIR}/applications/${app_id}.desktop entry)
  list(FILTER entry INCLUDE REGEX "^(Exec|Icon)=")
  list(TRANSFORM entry REPLACE " %[fFuU]$" "")
  foreach(line "Exec=${program}" "Icon=${app_id}")
    if(NOT line IN_LIST entry)
      message(SEND_ERROR "${app_id}.desktop lacks ${line}")
    endif()
  endforeach()
endforeach()

# The programs link only system libraries: an RPATH or RUNPATH could only add places to search,
# and an empty entry in one searches the current directory.
list(TRANSFORM PROGRAMS PREPEND ${PREFIX}/${BINDIR}/ OUTPUT_VARIABLE installed)
foreach(binary IN LISTS installed BUILT_PROGRAMS)
  unset(rpath) # READ_ELF leaves the variable of a missing entry as it was
  unset(runpath)
  file(READ_ELF ${binary} RPATH rpath RUNPATH runpath)
  if(DEFINED rpath OR DEFINED runpath)
    message(SEND_ERROR "${binary} carries a library search path: '${rpath}${runpath}'")
  endif()
endforeach()
