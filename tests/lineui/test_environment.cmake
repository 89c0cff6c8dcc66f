# Read by ctest after the discovered line window tests: offscreen platform and the Polish
# decimal comma.
set_tests_properties(${lineui_tests_TESTS} PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=pl_PL.UTF-8;OBL_TEST_DECIMAL_POINT=,")
