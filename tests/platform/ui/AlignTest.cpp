// Alignment of children (top, bottom, left, right, client in one table),
// the order inside a group, anchors when the parent grows, and the
// turn of a control switched between a band and a column.
#include "tests/platform/ui/UiTestSupport.h"

#include <memory>

namespace ui_test {
namespace {

class AlignTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form.reset(CreateForm<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    TTestPanel* Add(TAlign align, int left, int top, int width, int height) {
        auto* p = new TTestPanel(form.get());
        p->SetBounds(left, top, width, height);
        p->SetAlign(align);
        p->SetParent(form.get());
        return p;
    }
    std::unique_ptr<TForm> form;
};

TEST_F(AlignTest, ChildrenAreAlignedTopBottomLeftRightClientInTurn) {
    struct Case {
        TAlign Align;
        TRect Before; // left, top, width, height as given
        TRect After;  // left, top, right, bottom once aligned
    };
    // Added in an order unlike the alignment order.
    const Case cases[] = {
        {alClient, {5, 5, 10, 10}, {30, 40, 350, 250}},
        {alLeft, {0, 0, 30, 10}, {0, 40, 30, 250}},
        {alBottom, {0, 0, 10, 50}, {0, 250, 400, 300}},
        {alTop, {0, 0, 10, 40}, {0, 0, 400, 40}},
        {alRight, {0, 0, 50, 10}, {350, 40, 400, 250}},
        {alNone, {7, 8, 9, 10}, {7, 8, 16, 18}},
    };
    std::vector<TTestPanel*> panels;
    for (const Case& c : cases)
        panels.push_back(Add(c.Align, c.Before.Left, c.Before.Top, c.Before.Right, c.Before.Bottom));
    // Nothing moves before the form has a window ...
    EXPECT_EQ(panels[0]->BoundsRect(), (TRect{5, 5, 15, 15}));
    form->Show(); // ... then everything is aligned at once
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->BoundsRect(), cases[i].After) << GetEnumName(cases[i].Align);
    // Growing the form realigns the children.
    form->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(panels[0]->BoundsRect(), (TRect{30, 40, 450, 350}));
    EXPECT_EQ(panels[2]->BoundsRect(), (TRect{0, 350, 500, 400}));
    // Hiding one gives its room to the others.
    panels[3]->SetVisible(false);
    EXPECT_EQ(panels[1]->BoundsRect(), (TRect{0, 0, 30, 350}));
}

TEST_F(AlignTest, AGroupIsOrderedByPositionWithTheMovedControlFirstAmongEquals) {
    form->Show();
    TTestPanel* a = Add(alTop, 0, 0, 10, 20);
    TTestPanel* b = Add(alTop, 0, 0, 10, 30); // the one added last goes first
    EXPECT_EQ(b->Top(), 0);
    EXPECT_EQ(a->Top(), 30);
    a->SetTop(0); // asked to move up: it goes first
    EXPECT_EQ(a->Top(), 0);
    EXPECT_EQ(b->Top(), 20);
    // The others are sorted around it: the one at the bottom edge stays there.
    TTestPanel* c = Add(alBottom, 0, 0, 10, 15);
    TTestPanel* d = Add(alBottom, 0, 0, 10, 25);
    EXPECT_EQ(c->Top(), 285);
    EXPECT_EQ(d->Top(), 260);
}

TEST_F(AlignTest, AnchoredControlsKeepTheirDistancesWhenTheParentGrows) {
    form->Show();
    struct Case {
        TAnchors Anchors;
        TRect After; // the parent grows from 400x300 to 500x400
    };
    const Case cases[] = {
        {{akLeft, akTop}, {100, 100, 150, 130}},
        {{akRight, akBottom}, {200, 200, 250, 230}},
        // Without an anchor on either side of an axis the centre keeps its proportion.
        {{akLeft, akRight}, {100, 138, 250, 168}},
        {{akTop, akBottom}, {131, 100, 181, 230}},
        {{akLeft, akTop, akRight, akBottom}, {100, 100, 250, 230}},
        {{}, {131, 138, 181, 168}},
    };
    std::vector<TTestPanel*> panels;
    for (const Case& c : cases) {
        TTestPanel* p = Add(alNone, 100, 100, 50, 30);
        p->SetAnchors(c.Anchors);
        panels.push_back(p);
    }
    form->SetBounds(0, 0, 500, 400);
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->BoundsRect(), cases[i].After) << i;
}

TEST_F(AlignTest, SwitchingBetweenABandAndAColumnTurnsTheControl) {
    TTestPanel* p = Add(alNone, 0, 0, 120, 40);
    p->SetAlign(alTop);
    EXPECT_EQ(p->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    p->SetAlign(alLeft);
    EXPECT_EQ(p->Width(), 40);
    EXPECT_EQ(p->Height(), 120);
    p->SetAlign(alClient); // no turn to or from client
    EXPECT_EQ(p->Width(), 40);
}

TEST_F(AlignTest, NestedContainersAlignInTheirOwnClientArea) {
    TTestPanel* outer = Add(alClient, 0, 0, 10, 10);
    auto* inner = new TTestPanel(form.get());
    inner->SetParent(outer);
    inner->SetBounds(0, 0, 10, 25);
    inner->SetAlign(alBottom);
    form->Show();
    EXPECT_EQ(outer->BoundsRect(), (TRect{0, 0, 400, 300}));
    EXPECT_EQ(inner->BoundsRect(), (TRect{0, 275, 400, 300}));
}

} // namespace
} // namespace ui_test
