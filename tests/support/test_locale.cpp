/*
 * Puts the C library under the environment's locale and ends the process if its decimal point is
 * not the requested one.
 */
#include "test_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void FollowTestLocale()
{
    std::setlocale(LC_ALL, "");
    const char *expected = std::getenv("OBL_TEST_DECIMAL_POINT");
    // With the variable unset, any decimal point is accepted.
    if (!expected || std::strcmp(std::localeconv()->decimal_point, expected) == 0)
        return;
    std::fprintf(stderr,
                 "The locale %s is not installed here (the C library's decimal point is '%s', "
                 "not '%s'); scripts/install-deps.sh generates it.\n",
                 std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "(unset)",
                 std::localeconv()->decimal_point, expected);
    std::exit(2);
}
