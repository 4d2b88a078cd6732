// The shipped English texts in the forms' fixed layout: under an English
// user interface (code page 437) every caption of every page fits its
// control, measured with the fonts the forms draw with, and no label runs
// under a neighbouring control. Each page is also pictured
// (kqxr_english_<page>.png in the test's temporary folder) to be looked at.
#include "FormsTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ButtonControl.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/Keyboard.h"
#include "platform/window/PaintManager.h"
#include "platform/window/Snapshot.h"

using namespace forms_test;

namespace {

// The drop-down button and the edit part's margins of a combo box.
constexpr int ComboButton = 22;

// Room a control gives its caption, by the way it paints it; -1 when the
// control does not draw a caption within its own width (labels grow).
int CaptionRoom(const vcl::TControl& c) {
    if (dynamic_cast<const vcl::TCheckBox*>(&c) || dynamic_cast<const vcl::TRadioButton*>(&c))
        return c.ClientWidth() - (vcl::CheckBoxSize + 1) - 4;
    if (auto* b = dynamic_cast<const kqxr::TBitCheckBox*>(&c)) {
        // The mark's picture on one side, the caption 4 pixels past it.
        const vcl::TBitmap* mark = b->UncheckedGlyph();
        const int frame = mark && !mark->Empty() ? mark->Width() / std::max(b->UncheckedNumGlyphs(), 1) : 0;
        return c.ClientWidth() - frame - 4;
    }
    if (dynamic_cast<const vcl::TGroupBox*>(&c)) return c.ClientWidth() - 10; // 8 left, 2 right
    if (auto* b = dynamic_cast<const vcl::TBitBtn*>(&c)) {
        const int glyph = vcl::GlyphWidth(b->Glyph(), b->NumGlyphs());
        return c.ClientWidth() - 8 - (glyph > 0 ? glyph + std::max(b->Spacing(), 0) : 0);
    }
    if (auto* s = dynamic_cast<const vcl::TSpeedButton*>(&c)) {
        const int glyph = vcl::GlyphWidth(s->Glyph(), s->NumGlyphs());
        // No inset: the caption may touch the raised edge.
        return c.ClientWidth() - 2 - (glyph > 0 ? glyph + std::max(s->Spacing(), 0) : 0);
    }
    if (auto* l = dynamic_cast<const vcl::TLabel*>(&c)) return l->AutoSize() ? -1 : c.ClientWidth();
    return -1;
}

// A visible control whose bounds meet the label's text (same parent).
const vcl::TControl* Covering(const vcl::TControl& label, int textWidth) {
    const vcl::TWinControl* parent = label.Parent();
    const vcl::TRect text = vcl::TRect::FromBounds(label.Left(), label.Top(), textWidth, label.Height());
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const vcl::TControl* other = parent->Controls(i);
        if (other == &label || !other->Visible()) continue;
        if (!other->BoundsRect().Intersect(text).IsEmpty()) return other;
    }
    return nullptr;
}

void CheckCaptions(const vcl::TWinControl& parent, const std::string& page, std::vector<std::string>& cut) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const vcl::TControl* c = parent.Controls(i);
        if (!c->Visible()) continue;
        const std::string caption = vcl::StripHotkey(c->Caption());
        if (!caption.empty() && c->Font() != nullptr && !dynamic_cast<const vcl::TTabSheet*>(c)) {
            const int width = vcl::TextWidth(*c->Font(), caption);
            const int room = CaptionRoom(*c);
            const std::string where = page + ": " + c->Name() + " \"" + caption + "\" ";
            if (room >= 0 && width > room)
                cut.push_back(where + std::to_string(width) + " px in " + std::to_string(room));
            if (dynamic_cast<const vcl::TLabel*>(c) != nullptr) {
                if (const vcl::TControl* other = Covering(*c, width))
                    cut.push_back(where + "runs under " + other->Name());
                if (c->Left() < 0 || c->Left() + width > parent.ClientWidth())
                    cut.push_back(where + "leaves " + parent.Name());
            }
        }
        // The items a drop-down list shows in its edit part.
        if (auto* combo = dynamic_cast<const vcl::TComboBox*>(c))
            for (int item = 0; item < combo->Items()->Count(); ++item) {
                const std::string text = combo->Items()->Strings(item);
                const int width = vcl::TextWidth(*c->Font(), text);
                if (width > c->ClientWidth() - ComboButton)
                    cut.push_back(page + ": " + c->Name() + " item \"" + text + "\" " + std::to_string(width) +
                                  " px in " + std::to_string(c->ClientWidth() - ComboButton));
            }
        if (auto* child = dynamic_cast<const vcl::TWinControl*>(c)) CheckCaptions(*child, page, cut);
    }
}

class EnglishLayout : public TFormUnderCodePage {
protected:
    EnglishLayout() : TFormUnderCodePage("437", true) {}
    void SetUp() override {
        TFormUnderCodePage::SetUp();
        UseRealFonts(437);
    }
    void TearDown() override {
        vcl::render::TFontSystem::SetUICodePage(936);
        TFormUnderCodePage::TearDown();
    }
};

TEST_F(EnglishLayout, EveryCaptionOfEveryPageFits) {
    ASSERT_TRUE(Start());
    Form->Show();
    ASSERT_EQ(Form->btnQuery->Caption(), "Query") << "the English files were not applied";
    std::vector<std::string> cut;
    // Every page, also the periodic one the user brings up.
    EveryPage(*Form, "kqxr_english_", [&](vcl::TTabSheet& sheet) { CheckCaptions(*Form, sheet.Name(), cut); });
    EXPECT_TRUE(cut.empty()) << [&] {
        std::string s;
        for (const std::string& line : cut) s += line + "\n";
        return s;
    }();
}

} // namespace
