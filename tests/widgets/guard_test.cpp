/*
 * Runs callbacks through RunGuarded and checks that a throw becomes a false result plus one report
 * to the handler set by SetEventErrorHandler, or just false when no handler is set.
 */
#include "widgets/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

struct GuardCase {
    const char *name;
    std::function<void()> fn;
    bool returns;
    const char *reported; // nullptr: nothing reported
};

TEST(RunGuarded, PassesWhatFnThrowsToTheErrorHandler)
{
    const GuardCase cases[] = {
        {"no throw", [] {}, true, nullptr},
        {"std exception", [] { throw std::invalid_argument("zły tekst"); }, false, "zły tekst"},
        {"anything else", [] { throw 42; }, false, "Nieznany błąd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string reported;
        int reports = 0;
        SetEventErrorHandler([&](const std::exception &e) {
            reported = e.what();
            ++reports;
        });
        EXPECT_EQ(RunGuarded(c.fn), c.returns);
        EXPECT_EQ(reports, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(reported, c.reported);
        }
    }
    // The last handler captures reported and reports, which died with their loop pass, so it must
    // not stay installed for later tests.
    SetEventErrorHandler(nullptr);
}

TEST(RunGuarded, SwallowsWithoutAHandler)
{
    SetEventErrorHandler(nullptr);
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("x"); }));
}

} // namespace
