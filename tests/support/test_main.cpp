// Entry of every test executable without a window: GoogleTest under the environment's locale.
#include "test_locale.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    FollowTestLocale();
    return RUN_ALL_TESTS();
}
