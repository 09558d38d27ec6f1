// The kept moment of the last tick: written and read back, and nothing taken from a file that
// holds something else.
#include "last_tick.h"

#include <gtest/gtest.h>

namespace todo {
namespace {

TEST(LastTick, WrittenAndReadBackAndJunkIsNoMoment) {
    const common::Instant moment = common::instant_of_local({2026, 3, 10, 8, 5, 9});
    const std::vector<std::string> lines = last_tick_lines(moment);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "10-03-2026 08:05:09");
    EXPECT_EQ(last_tick_from(lines), moment);
    for (const std::vector<std::string>& junk : std::vector<std::vector<std::string>>{
             {}, {""}, {"12ab"}, {"-5"}, {" 17731"}, {std::string(30, '9')}}) {
        EXPECT_EQ(last_tick_from(junk), std::nullopt) << (junk.empty() ? "" : junk[0]);
    }
}

}  // namespace
}  // namespace todo
