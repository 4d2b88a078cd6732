// The layout check: what overlaps, what is cut, which caption does not fit,
// and that a parent holding its children or hidden controls count for nothing.
#include "standins/shell/app/LayoutCheck.h"

#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kqxr::shell {
namespace {

// Builds small forms and compares the layout check's list of problems with the expected one. Each
// case places its controls through this helper, which makes the form the owner, and so responsible
// for freeing them, while the parent decides whose coordinates the rectangle is in. The rectangle
// gives edges, not a size: {10, 40, 60, 60} becomes 50 wide and 20 high.
template <class T> T* Make(vcl::TForm& form, vcl::TWinControl& parent, const char* name, vcl::TRect r) {
    auto* c = new T(&form);
    c->SetName(name);
    c->SetParent(&parent);
    c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return c;
}

TEST(LayoutCheckTest, OverlapsCutsAndCaptionsThatDoNotFit) {
    vcl::RegisterStandardControls();
    struct Case {
        const char* What;
        std::function<void(vcl::TForm&)> Build;
        // Compared whole, so wording, order and numbers all count. The caption case reports 65
        // because 8 letters of 6 pixels plus 17 for the mark exceed the width of 40.
        std::vector<std::string> Problems;
    };
    const Case cases[] = {
        {"apart, inside, fitting", [](vcl::TForm& f) {
             auto* box = Make<vcl::TGroupBox>(f, f, "grpA", {10, 10, 210, 110});
             box->SetCaption("时间");
             // Placed in the box's own coordinates; the two check boxes cover rows 20 to 36 and 40
             // to 56, so they stay apart.
             Make<vcl::TCheckBox>(f, *box, "chkA", {5, 20, 105, 37})->SetCaption("每天");
             Make<vcl::TCheckBox>(f, *box, "chkB", {5, 40, 105, 57})->SetCaption("每周");
         }, {}},
        {"siblings sharing a pixel", [](vcl::TForm& f) {
             Make<vcl::TPanel>(f, f, "pnlA", {0, 0, 50, 21});
             // The bottom edge is exclusive: pnlA ends with row 20 and pnlB starts on it, an
             // overlap of one row.
             Make<vcl::TPanel>(f, f, "pnlB", {0, 20, 50, 41});
         }, {"pnlA overlaps pnlB"}},
        {"a hidden sibling", [](vcl::TForm& f) {
             Make<vcl::TPanel>(f, f, "pnlA", {0, 0, 50, 21});
             // These two share rows 10 to 20, so only the hidden state keeps the list empty.
             Make<vcl::TPanel>(f, f, "pnlB", {0, 10, 50, 31})->SetVisible(false);
         }, {}},
        {"a child out of its parent", [](vcl::TForm& f) {
             auto* panel = Make<vcl::TPanel>(f, f, "pnlA", {0, 0, 100, 50});
             Make<vcl::TPanel>(f, *panel, "pnlB", {10, 40, 60, 60});
         }, {"pnlB is cut by pnlA (10,40 50x20 in 100x50)"}},
        {"a caption wider than its check box", [](vcl::TForm& f) {
             // The headless rule: 6 pixels a letter, 13 + 4 for the mark.
             Make<vcl::TCheckBox>(f, f, "chkA", {0, 0, 40, 17})->SetCaption("abcdefgh");
         }, {"chkA: caption 65 > 40"}},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps one case's controls from overlapping those of the next.
        std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        c.Build(*form);
        form->Show();
        EXPECT_EQ(LayoutProblems(*form), c.Problems) << c.What;
    }
}

} // namespace
} // namespace kqxr::shell
