// The double-click rule of the window layer: the second press must come in
// time, at the same place, with the same button in the same window, and
// neither press with Shift or Ctrl.
#include "platform/window/DoubleClick.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(DoubleClickRule, SecondPressCountsOnlyAtTheSamePlaceInTimeWithoutModifiers) {
    struct Case {
        const char* What;
        TShiftState FirstShift;
        std::uint32_t Window;
        int Button;
        TPoint Pos;
        TShiftState Shift;
        std::uint32_t At;
        bool Double;
    };
    const TPoint first{100, 50};
    const Case cases[] = {
        {"same place, in time", {}, 1, 1, {100, 50}, {}, 300, true},
        {"two pixels off", {}, 1, 1, {102, 48}, {}, 300, true},
        {"at the time limit", {}, 1, 1, {100, 50}, {}, 500, true},
        {"too late", {}, 1, 1, {100, 50}, {}, 501, false},
        {"three pixels off (next row)", {}, 1, 1, {100, 53}, {}, 100, false},
        {"other button", {}, 1, 3, {100, 50}, {}, 100, false},
        {"other window", {}, 2, 1, {100, 50}, {}, 100, false},
        {"Ctrl+click after a click", {}, 1, 1, {100, 50}, {ssCtrl}, 100, false},
        {"Shift+click after a click", {}, 1, 1, {100, 50}, {ssShift}, 100, false},
        {"click after a Ctrl+click", {ssCtrl}, 1, 1, {100, 50}, {}, 100, false},
    };
    for (const Case& c : cases) {
        TDoubleClickRule rule;
        EXPECT_FALSE(rule.Press(1, 1, first, c.FirstShift, 0)) << c.What;
        EXPECT_EQ(rule.Press(c.Window, c.Button, c.Pos, c.Shift, c.At), c.Double) << c.What;
    }
}

TEST(DoubleClickRule, AThirdPressStartsOverAndAFailedSecondStartsANewPair) {
    TDoubleClickRule rule;
    EXPECT_FALSE(rule.Press(1, 1, {10, 10}, {}, 0));
    EXPECT_TRUE(rule.Press(1, 1, {10, 10}, {}, 100));
    EXPECT_FALSE(rule.Press(1, 1, {10, 10}, {}, 200)) << "a third press is a new first one";
    EXPECT_TRUE(rule.Press(1, 1, {10, 10}, {}, 300));
    // A press far away is the first of a new pair.
    EXPECT_FALSE(rule.Press(1, 1, {80, 80}, {}, 400));
    EXPECT_TRUE(rule.Press(1, 1, {80, 81}, {}, 500));
    // The time stamps may wrap around.
    EXPECT_FALSE(rule.Press(1, 1, {5, 5}, {}, 0xFFFFFF00u));
    EXPECT_TRUE(rule.Press(1, 1, {5, 5}, {}, 0x00000010u));
}

} // namespace
