// The shell's phrase picker, answered headless by the modal responder as a
// user would answer it on a display, and installed as the lookup service's
// phrase chooser with the other pick windows.
#include "standins/shell/app/PhrasePickForm.h"
#include "standins/shell/app/PickWindows.h"

#include "tests/standins/shell/ShellFixture.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kqxr::shell {
namespace {

// Chosen for the filter cases: three phrases contain "月", two contain "vip" in different case, and
// the last matches none of the searches typed below.
const std::vector<std::string> kPhrases = {"请于月底前完成对账", "月结客户 VIP", "本月暂停出货",
                                           "vip 优先处理", "其他"};

// Reads the list box itself, so a comparison sees what the filter left and in which order.
std::vector<std::string> Shown(const TPhrasePickForm& form) {
    std::vector<std::string> shown;
    for (int i = 0; i < form.Phrases()->Items()->Count(); ++i) shown.push_back(form.Phrases()->Items()->Strings(i));
    return shown;
}

class PhrasePickTest : public ::testing::Test {
protected:
    void SetUp() override { vcl::RegisterStandardControls(); }

    // Shows the picker; act plays the user inside it.
    std::string Pick(const std::vector<std::string>& phrases, std::function<void(TPhrasePickForm&)> act) {
        // The scope must be alive while Choose runs, because Choose returns only after the form
        // closes. The first callback plays the user inside the open form; the second counts a form
        // that the first left open.
        vcl::TModalResponderScope scope(
            [&](vcl::TCustomForm& f) {
                auto* form = dynamic_cast<TPhrasePickForm*>(&f);
                // ASSERT_NE returns from this callback only, so after a failure the form is still
                // open and goes to the second callback.
                ASSERT_NE(form, nullptr) << f.ClassName();
                act(*form);
            },
            [this](vcl::TCustomForm&) { ++Unanswered; });
        return TPhrasePickForm::Choose("DEMO", phrases);
    }
    int Unanswered = 0;
};

TEST_F(PhrasePickTest, ThePhrasesAreShownInOrderTheFirstChosen) {
    const std::string answer = Pick(kPhrases, [](TPhrasePickForm& form) {
        EXPECT_EQ(Shown(form), kPhrases);
        // Either sign is accepted: the real focus, or the form's active control.
        EXPECT_TRUE(form.SearchEdit()->Focused() || form.ActiveControl() == form.SearchEdit());
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    EXPECT_EQ(answer, kPhrases[0]);
    EXPECT_EQ(Unanswered, 0);
}

TEST_F(PhrasePickTest, TypingFilters) {
    struct TCase {
        const char* Typed;
        std::vector<std::string> Shown;
    } cases[] = {
        {"", kPhrases},
        {"月", {"请于月底前完成对账", "月结客户 VIP", "本月暂停出货"}},
        {"vip", {"月结客户 VIP", "vip 优先处理"}}, // letters in either case
        {"VIP 优", {"vip 优先处理"}},
        {"没有", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        const std::string answer = Pick(kPhrases, [&](TPhrasePickForm& form) {
            // Setting the text from code runs the filter just as typing does, so the list can be
            // read on the next line.
            form.SearchEdit()->SetText(c.Typed);
            EXPECT_EQ(Shown(form), c.Shown);
            auto* count = dynamic_cast<vcl::TLabel*>(form.FindComponent("lblCount"));
            ASSERT_NE(count, nullptr);
            // The label counts the phrases found, so it reads "共 0 条" when the list is empty.
            EXPECT_EQ(count->Caption(), "共 " + std::to_string(c.Shown.size()) + " 条");
            EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
        });
        // OK takes the first phrase found; nothing found, nothing chosen.
        EXPECT_EQ(answer, c.Shown.empty() ? "" : c.Shown[0]);
    }
}

TEST_F(PhrasePickTest, TheKeysOfTheSearchBoxMoveTheChoice) {
    const std::string answer = Pick(kPhrases, [](TPhrasePickForm& form) {
        form.SearchEdit()->SetFocus();
        vcl::SimulateText("月");
        // The search leaves indexes 0 to 2 with the first chosen. Down goes to 1, then 2, and the
        // third press has nowhere to go; Up returns to 1, which is "月结客户 VIP".
        ASSERT_EQ(form.FoundCount(), 3u);
        vcl::SimulateKeyStroke(vcl::VK_DOWN);
        vcl::SimulateKeyStroke(vcl::VK_DOWN);
        vcl::SimulateKeyStroke(vcl::VK_DOWN); // stays on the last
        vcl::SimulateKeyStroke(vcl::VK_UP);
        EXPECT_TRUE(form.SearchEdit()->Focused()); // typing goes on in the box
        vcl::SimulateKeyStroke(vcl::VK_RETURN);    // Enter is OK
    });
    EXPECT_EQ(answer, "月结客户 VIP");
}

TEST_F(PhrasePickTest, TheChoiceStaysInViewInALongList) {
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i) many.push_back("常用语 " + std::to_string(i));
    const std::string answer = Pick(many, [](TPhrasePickForm& form) {
        form.SearchEdit()->SetFocus();
        vcl::TListBox* list = form.Phrases();
        for (int i = 0; i < 40; ++i) vcl::SimulateKeyStroke(vcl::VK_DOWN);
        // Starting from index 0, forty presses land on index 40 of 59, well short of the end, so
        // no clamping hides a miscount.
        EXPECT_EQ(list->ItemIndex(), 40);
        // Only whole rows count. The number depends on the list's height, so the expectations are
        // computed from it and not written as constants.
        const int rows = list->ClientHeight() / list->ItemHeight();
        EXPECT_LE(list->TopIndex(), 40);
        // Together with the check above, this says that row 40 lies between the top row and the
        // last whole row shown.
        EXPECT_GT(list->TopIndex() + rows, 40);
        vcl::SimulateKeyStroke(vcl::VK_PRIOR);
        // Page Up moves the choice by one screenful and puts it at the top: with 10 rows, both
        // indexes would be 30.
        EXPECT_EQ(list->ItemIndex(), 40 - rows);
        EXPECT_EQ(list->TopIndex(), 40 - rows);
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    // Which phrase comes back depends on the rows that fit, so only the common prefix is checked.
    EXPECT_NE(answer.find("常用语 "), std::string::npos);
}

TEST_F(PhrasePickTest, AClickChoosesADoubleClickTakes) {
    const std::string answer = Pick(kPhrases, [](TPhrasePickForm& form) {
        form.Phrases()->ClickItem(2);
        // The handler is called directly, without pressing OK: a double click alone must close the
        // form with the phrase chosen by the click before it.
        form.Phrases()->OnDblClick(form.Phrases());
    });
    EXPECT_EQ(answer, "本月暂停出货");
}

TEST_F(PhrasePickTest, CancelEscapeNoAnswerAndNoPhrasesGiveNothing) {
    const std::function<void(TPhrasePickForm&)> ways[] = {
        [](TPhrasePickForm& form) { EXPECT_TRUE(vcl::PressButton(form, "btnCancel")); },
        [](TPhrasePickForm&) { vcl::SimulateKeyStroke(vcl::VK_ESCAPE); },
        [](TPhrasePickForm&) {}, // closed unanswered
    };
    for (const auto& way : ways) EXPECT_EQ(Pick(kPhrases, way), "");
    // Cancel and Escape close the form themselves; only the way that does nothing reaches the
    // second callback.
    EXPECT_EQ(Unanswered, 1);
    // OK still works on an empty list and gives the empty answer, the same as cancelling.
    EXPECT_EQ(Pick({}, [](TPhrasePickForm& form) { EXPECT_TRUE(vcl::PressButton(form, "btnOK")); }), "");
}

// Turned on with the other pick windows, the picker answers "GetPhrase"
// with the service's phrases of the user; turned off, the rule does again.
class PhrasePickService : public kqxr::testing::ShellTest {
protected:
    void SetUp() override {
        // Host and Service come from the base fixture, so its setup runs first.
        kqxr::testing::ShellTest::SetUp();
        vcl::RegisterStandardControls();
    }
    std::string Ask() {
        vcl::Variant user = "LINA", db = "VKRDEMO", window = 0;
        return Service("Com_F2Window").CallRef("GetPhrase", user, db, window).AsString();
    }
};

TEST_F(PhrasePickService, ThePickWindowsIncludeThePhrasePicker) {
    std::vector<std::string> offered;
    vcl::TModalResponderScope scope([&](vcl::TCustomForm& f) {
        auto* form = dynamic_cast<TPhrasePickForm*>(&f);
        ASSERT_NE(form, nullptr) << f.ClassName();
        offered = Shown(*form);
        // The last phrase is taken because the rule without a window gives the first; the answer
        // then shows which of the two replied.
        form->Phrases()->ClickItem(static_cast<int>(offered.size()) - 1);
        EXPECT_TRUE(vcl::PressButton(*form, "btnOK"));
    });
    UsePickWindows(Host->Lookup(), true);
    const std::string picked = Ask();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(picked, offered.back());
    UsePickWindows(Host->Lookup(), false);
    // The responder is still installed here. If a window opened after all, it would pick the last
    // of the two phrases and this comparison would fail.
    EXPECT_EQ(Ask(), offered.front()); // the first phrase, no window
}

} // namespace
} // namespace kqxr::shell
