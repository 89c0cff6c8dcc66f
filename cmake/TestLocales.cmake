# The locale our users have. The discovered tests of the suites that read or write numbers run
# under C.UTF-8, and each such suite once more as a whole under this one. A run under a
# locale the machine lacks stops with a message (tests/support) instead of passing unseen.
set(OBL_POLISH_LOCALE "LC_ALL=pl_PL.UTF-8;OBL_TEST_DECIMAL_POINT=,")

# obl_run_whole_suite(<name> ENVIRONMENT <NAME=value...> COMMAND <command> <args...>): one more
# test running a whole suite under the given environment.
function(obl_run_whole_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 RUN "" "" "ENVIRONMENT;COMMAND")
  add_test(NAME ${name} COMMAND ${RUN_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${RUN_ENVIRONMENT}")
endfunction()
