# obl_add_program_icon(<target> <app id>): the program's icon built into its resources under
# :/icons, every size packaging/icons holds for that id, so that the window has its icon where
# the theme icon is not installed.
function(obl_add_program_icon target app_id)
  file(GLOB icon_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons/*/${app_id}.png)
  foreach(file IN LISTS icon_files)
    cmake_path(GET file PARENT_PATH size_dir)
    cmake_path(GET size_dir FILENAME size) # 16x16
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS icons/${size}.png)
  endforeach()
  qt_add_resources(${target} icons PREFIX / FILES ${icon_files})
  if(WIN32)
    obl_add_windows_icon(${target} ${app_id})
  endif()
endfunction()

# obl_add_windows_icon(<target> <app id>): on Windows the same sizes as the executable's own icon,
# which the desktop, the Start menu and the installer show. icotool (icoutils) packs the PNGs.
function(obl_add_windows_icon target app_id)
  find_program(ICOTOOL icotool REQUIRED)
  file(GLOB icon_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons/*/${app_id}.png)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.ico)
  add_custom_command(OUTPUT ${ico} COMMAND ${ICOTOOL} -c -o ${ico} ${icon_files}
                     DEPENDS ${icon_files} VERBATIM)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${app_id}.rc)
  file(WRITE ${rc} "1 ICON \"${ico}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
endfunction()
