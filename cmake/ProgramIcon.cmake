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
endfunction()
