# Read by ctest after the discovered ui tests: offscreen platform and the Polish decimal comma
# (Qt takes the separator from LC_ALL and needs no generated system locale for it).
set_tests_properties(${ui_tests_TESTS} PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=pl_PL.UTF-8;OBL_TEST_DECIMAL_POINT=,")
