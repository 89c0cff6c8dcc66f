# Checks that every tracked C++ source is formatted as .clang-format says (clang-format 14, the
# version Debian 12 ships: another version may format differently).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${GIT} ls-files -- *.cpp *.h
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result
                OUTPUT_VARIABLE files ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message("format check skipped: ${SOURCE_DIR} is no git work tree")
  return()
endif()
string(REPLACE "\n" ";" files "${files}")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not formatted: run clang-format -i on the files above")
endif()
