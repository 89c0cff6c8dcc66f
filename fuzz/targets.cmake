# The fuzz targets: their sources in this folder and the libraries they exercise. Read both by the
# libFuzzer build here and by the corpus replay test (tests/fuzz), which compile the same sources.
set(OBL_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(OBL_FUZZ_TARGETS read_number format_fixed batch_csv line_json line_table landxml)

set(OBL_FUZZ_read_number_SOURCES read_number_fuzz.cpp number_syntax.h number_syntax.cpp)
set(OBL_FUZZ_read_number_LIBS numtext)
set(OBL_FUZZ_format_fixed_SOURCES format_fixed_fuzz.cpp)
set(OBL_FUZZ_format_fixed_LIBS numtext)
set(OBL_FUZZ_batch_csv_SOURCES batch_csv_fuzz.cpp)
set(OBL_FUZZ_batch_csv_LIBS batch_lib)
set(OBL_FUZZ_line_json_SOURCES line_json_fuzz.cpp)
set(OBL_FUZZ_line_json_LIBS line)
set(OBL_FUZZ_line_table_SOURCES line_table_fuzz.cpp)
set(OBL_FUZZ_line_table_LIBS line)
set(OBL_FUZZ_landxml_SOURCES landxml_fuzz.cpp)
set(OBL_FUZZ_landxml_LIBS landxml)

# Gives `target` the property code and libraries of the fuzz target `name`.
function(obl_fuzz_target_sources target name)
  list(TRANSFORM OBL_FUZZ_${name}_SOURCES PREPEND ${OBL_FUZZ_DIR}/ OUTPUT_VARIABLE sources)
  target_sources(${target} PRIVATE ${OBL_FUZZ_DIR}/fuzz_target.h ${sources})
  target_include_directories(${target} PRIVATE ${OBL_FUZZ_DIR})
  target_link_libraries(${target} PRIVATE ${OBL_FUZZ_${name}_LIBS})
endfunction()
