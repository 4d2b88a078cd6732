/*
 * Checks two helpers for window controls, one that simulates a mouse click and one that moves the
 * focus. A recording control stores the button messages that reach its window procedure, so the
 * click test can read back their order and parameters. The focus test needs controls parented to a
 * form that is showing.
 */
#include "services/ControlUtils.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace vcl;

// Records the mouse messages it is sent; takes the focus.
class TProbe : public TWinControl {
    VCL_CLASS(TProbe, TWinControl)

public:
    using TWinControl::TWinControl;
    std::vector<TMessage> Seen;

protected:
    void WndProc(TMessage& message) override {
        // Stored before the base class handles the message, so the test sees it as it was sent.
        // Other messages are left out, or the expected count of two would not hold.
        if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONUP) Seen.push_back(message);
        TWinControl::WndProc(message);
    }
};

const TClassInfo& TProbe::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TProbe>("TProbe").Build();
    return info;
}

TEST(ControlUtils, SimulateMouseClickSendsDownThenUpWithTheParameters) {
    TProbe probe(nullptr);
    // LParam packs y into the high word and x into the low one: 5 * 65536 + 7 = 327687.
    kqxr::SimulateMouseClick(&probe, 1, (5 << 16) | 7);
    ASSERT_EQ(probe.Seen.size(), 2u);
    EXPECT_EQ(probe.Seen[0].Msg, WM_LBUTTONDOWN);
    EXPECT_EQ(probe.Seen[1].Msg, WM_LBUTTONUP);
    for (const TMessage& m : probe.Seen) {
        EXPECT_EQ(m.WParam, 1u);
        EXPECT_EQ(m.LParam, (5 << 16) | 7);
    }
    kqxr::SimulateMouseClick(nullptr, 0, 0); // tolerated
}

TEST(ControlUtils, FocusIfPossibleFocusesOnlyAControlThatCanTakeIt) {
    std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
    auto* first = new TProbe(form.get());
    first->SetParent(form.get());
    auto* disabled = new TProbe(form.get());
    disabled->SetParent(form.get());
    disabled->SetEnabled(false);
    form->Show();

    kqxr::FocusIfPossible(nullptr);
    kqxr::FocusIfPossible(disabled);
    EXPECT_FALSE(disabled->Focused());
    kqxr::FocusIfPossible(first);
    EXPECT_TRUE(first->Focused());
}

} // namespace
