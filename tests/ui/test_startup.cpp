#include "fixture.h"

TEST_F(WindowTest, StartsWithDefaultResults)
{
    EXPECT_EQ(Text("EWyn_Gsum"), u"104,50");
}
