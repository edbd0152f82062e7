// The guard that switches a setting for a stretch of work: back on every
// way out, and a failure switching back never replaces the error that is
// already leaving.

#include "scoped_switch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(ScopedSwitch, SwitchesForItsLifetimeEitherWay)
{
    for (const bool during : {true, false}) {
        std::vector<bool> calls;
        {
            const ui::ScopedSwitch guard([&calls](bool on) { calls.push_back(on); }, during);
            EXPECT_EQ(calls, std::vector<bool>({during}));
        }
        EXPECT_EQ(calls, std::vector<bool>({during, !during}));
    }
}

TEST(ScopedSwitch, SwitchesBackWhenAnErrorLeaves)
{
    bool on = false;
    try {
        const ui::ScopedSwitch guard([&on](bool value) { on = value; }, true);
        ASSERT_TRUE(on);
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(on);
}

TEST(ScopedSwitch, AFailureSwitchingBackIsSwallowed)
{
    int calls = 0;
    auto leave = [&calls] {
        const ui::ScopedSwitch guard(
            [&calls](bool on) {
                ++calls;
                if (!on)
                    throw std::runtime_error("the window is gone");
            },
            true);
    };
    EXPECT_NO_THROW(leave());
    EXPECT_EQ(calls, 2);
}

} // namespace
