/*
 * Gives a push button a preset caption, modal result and default/cancel role when its kind is set,
 * and adds form closing or a help request to the normal click. The setters store a value, ignore
 * an unchanged one and ask for a repaint; layout, spacing, margin and glyph have no effect until
 * the button is next painted. The kind matters twice: once when it is set, for the preset, and
 * again on each click, for the extra action.
 */
#include "platform/stdctrls/BitBtn.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomForm.h"

#include <algorithm>

namespace vcl {

namespace {
struct TKindDefaults {
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
};

// Indexed by TBitBtnKind; bkCustom is not used.
constexpr TKindDefaults kKinds[] = {
    {"", mrNone, false, false},        {"OK", mrOk, true, false},
    {"Cancel", mrCancel, false, true}, {"&Help", mrNone, false, false},
    {"&Yes", mrYes, true, false},      {"&No", mrNo, false, true},
    {"&Close", mrNone, false, false},  {"Abort", mrAbort, false, false},
    {"&Retry", mrRetry, false, false}, {"&Ignore", mrIgnore, false, false},
    {"&All", mrAll, false, false},
};
} // namespace

const TClassInfo& TBitBtn::StaticClassInfo() {
    using C = TBitBtn;
    static const TClassInfo info = TClassBuilder<C>("TBitBtn")
                                       .Property<&C::Kind, &C::SetKind>("Kind")
                                       .Property<&C::HelpContext, &C::SetHelpContext>("HelpContext")
                                       .Property<&C::Layout, &C::SetLayout>("Layout")
                                       .Property<&C::Margin, &C::SetMargin>("Margin")
                                       .Property<&C::NumGlyphs, &C::SetNumGlyphs>("NumGlyphs")
                                       .Property<&C::Spacing, &C::SetSpacing>("Spacing")
                                       .Build();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    if (kind != bkCustom) {
        // The enum value is the row number, so the table must keep the order of the enum:
        // bkCancel, third in the enum, takes the third row.
        const TKindDefaults& d = kKinds[kind];
        // A form file may have set some of these before Kind: while reading,
        // only values still at a new button's defaults take the kind's.
        bool reading = ComponentState().Contains(csReading);
        if (!reading || Caption().empty()) SetCaption(d.Caption);
        if (!reading || ModalResult() == mrNone) SetModalResult(d.Result);
        // Outside reading the role is overwritten in both directions, so going from bkOK to
        // bkCancel clears Default and sets Cancel.
        if (!reading || !Default()) SetDefault(d.Default);
        if (!reading || !Cancel()) SetCancel(d.Cancel);
    }
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetSpacing(int value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value) {
    if (value < -1) value = -1;
    // Compared after the clamp, so SetMargin(-5) on a button still at -1 changes nothing and does
    // not repaint.
    if (value == FMargin) return;
    FMargin = value;
    Invalidate();
}

void TBitBtn::SetGlyph(const render::TPixmap& glyph) {
    FGlyph = glyph;
    // A width that is a whole multiple of the height is taken as a row of square frames: 32 by 16
    // gives 2, 96 by 16 gives 6, clamped to 4. Other sizes keep the current count. Empty is tested
    // first because the remainder divides by the height.
    if (!glyph.Empty() && glyph.Width() % glyph.Height() == 0)
        SetNumGlyphs(std::clamp(glyph.Width() / glyph.Height(), 1, 4));
    // Needed even after SetNumGlyphs, which does not repaint when the new picture has the same
    // number of frames.
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs) return;
    FNumGlyphs = value;
    Invalidate();
}

void TBitBtn::Click() {
    // The inherited click comes before the kind's own action. A button without a parent form
    // closes nothing, and a help context of 0 asks for no help.
    TButton::Click();
    if (FKind == bkClose) {
        if (TCustomForm* form = GetParentForm(this)) form->Close();
    } else if (FKind == bkHelp && FHelpContext != 0) {
        Application->HelpContext(FHelpContext);
    }
}

} // namespace vcl
