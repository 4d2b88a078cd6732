/*
 * Walks a tree of controls and returns its layout faults as text lines. LayoutProblems starts an
 * empty list and Check fills it, calling itself for shown children that can hold controls. Within
 * one parent, Check compares siblings with each other, then with the parent's client area, then
 * their widths with what CaptionNeed asks for.
 */
#include "standins/shell/app/LayoutCheck.h"

#include "platform/graphics/Font.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/WinControl.h"

namespace kqxr::shell {

namespace {

// Its name, or for an unnamed part its named container's and its class.
std::string NameOf(const vcl::TControl& c) {
    // Climbs until it meets a named control or the top, so an unnamed label in pnlE reads
    // "pnlE/TLabel".
    if (!c.Name().empty()) return c.Name();
    std::string name = c.ClassName();
    return c.Parent() != nullptr ? NameOf(*c.Parent()) + "/" + name : name;
}

// The pixels a caption needs in its control, 0 when the control does not
// show a caption of its own or sizes itself.
int CaptionNeed(const vcl::TControl& c) {
    // The hotkey mark is taken out first, since it is not drawn as a character and would make the
    // caption measure too wide.
    const std::string text = vcl::StripHotkey(c.Caption());
    if (text.empty()) return 0;
    const int width = vcl::TextWidth(*c.Font(), text);
    if (auto* label = dynamic_cast<const vcl::TLabel*>(&c)) return label->AutoSize() || label->WordWrap() ? 0 : width;
    // A text of 60 pixels needs 77 here, 70 in a group box and 64 on a button.
    if (dynamic_cast<const vcl::TCheckBox*>(&c) != nullptr || dynamic_cast<const vcl::TRadioButton*>(&c) != nullptr)
        return 13 + 4 + width; // the mark, the gap, the text
    if (dynamic_cast<const vcl::TGroupBox*>(&c) != nullptr) return 8 + width + 2; // from the frame's start
    if (dynamic_cast<const vcl::TButton*>(&c) != nullptr) return width + 4;
    return 0;
}

void Check(vcl::TWinControl& parent, std::vector<std::string>& problems) {
    std::vector<vcl::TControl*> shown;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        vcl::TControl* c = parent.Controls(i);
        // Hidden or zero-sized controls take part in no test, and their children are not visited
        // either.
        if (c->Showing() && c->Width() > 0 && c->Height() > 0) shown.push_back(c);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        vcl::TControl& a = *shown[i];
        // Starting at i + 1 reports a pair once and never compares a control with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!a.BoundsRect().Intersect(shown[j]->BoundsRect()).IsEmpty())
                problems.push_back(NameOf(a) + " overlaps " + NameOf(*shown[j]));
        const vcl::TRect inside = parent.ClientRect();
        const vcl::TRect r = a.BoundsRect();
        // A control that ends exactly on the client edge passes.
        if (r.Left < inside.Left || r.Top < inside.Top || r.Right > inside.Right || r.Bottom > inside.Bottom)
            problems.push_back(NameOf(a) + " is cut by " + NameOf(parent) + " (" + std::to_string(r.Left) + "," +
                               std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
                               std::to_string(r.Height()) + " in " + std::to_string(inside.Width()) + "x" +
                               std::to_string(inside.Height()) + ")");
        if (int need = CaptionNeed(a); need > a.Width())
            problems.push_back(NameOf(a) + ": caption " + std::to_string(need) + " > " + std::to_string(a.Width()));
        if (auto* inner = dynamic_cast<vcl::TWinControl*>(&a)) Check(*inner, problems);
    }
}

} // namespace

std::vector<std::string> LayoutProblems(vcl::TWinControl& container) {
    std::vector<std::string> problems;
    Check(container, problems);
    return problems;
}

} // namespace kqxr::shell
