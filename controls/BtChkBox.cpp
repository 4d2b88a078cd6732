/*
 * Draws and runs a check box that keeps one bitmap for each state in an array indexed by the state
 * value. Setters and the handlers for enabling, font, text and focus changes end in Invalidate,
 * and painting then works everything out afresh from the fields. Clicks and Space go through
 * Click, while the accelerator calls Toggle directly; both change the state through SetState. The
 * constructor creates all three bitmaps, because painting and the glyph methods use them without a
 * null test.
 */
#include "controls/BtChkBox.h"

#include "controls/GlyphLibrary.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Publish.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

// The unchecked state leaves the switch for the last return, which also serves a value outside the
// enumeration.
const char* ResourceName(TCheckBoxState state) {
    switch (state) {
    case cbChecked: return "CHECKED";
    case cbGrayed: return "GRAYED";
    case cbUnchecked: break;
    }
    return "UNCHECKED";
}

} // namespace

const TClassInfo& TBitCheckBox::StaticClassInfo() {
    using C = TBitCheckBox;
    static const TClassInfo info = [] {
        TClassBuilder<C> b("TBitCheckBox");
        PublishGroups(b, pgWinControl | pgCaption);
        b.Property<&C::Alignment, &C::SetAlignment>("Alignment")
            .Property<&C::AllowGrayed, &C::SetAllowGrayed>("AllowGrayed")
            .Property<&C::Checked, &C::SetChecked>("Checked")
            .Property<&C::CheckedNumGlyphs, &C::SetCheckedNumGlyphs>("CheckedNumGlyphs")
            .Property<&C::Ctl3D, &C::SetCtl3D>("Ctl3D")
            .Property<&C::GrayedNumGlyphs, &C::SetGrayedNumGlyphs>("GrayedNumGlyphs")
            .Property<&C::State, &C::SetState>("State")
            .Property<&C::UncheckedNumGlyphs, &C::SetUncheckedNumGlyphs>("UncheckedNumGlyphs");
        return b.Build();
    }();
    return info;
}

TBitCheckBox::TBitCheckBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(TControlStyle{csSetCaption, csClickEvents, csCaptureMouse});
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    for (TCheckBoxState state : {cbUnchecked, cbChecked, cbGrayed}) {
        FGlyphs[state].Bitmap = std::make_unique<TBitmap>();
        LoadDefaultGlyph(state);
    }
}

TBitCheckBox::~TBitCheckBox() = default;

void TBitCheckBox::SetAlignment(TLeftRight value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TBitCheckBox::SetAllowGrayed(bool value) {
    if (value == FAllowGrayed) return;
    FAllowGrayed = value;
    Invalidate();
}

// Checked and Toggle end here as well, so this one comparison spares them a needless repaint.
void TBitCheckBox::SetState(TCheckBoxState value) {
    if (value == FState) return;
    FState = value;
    Invalidate();
}

void TBitCheckBox::SetCtl3D(bool value) {
    if (value == FCtl3D) return;
    FCtl3D = value;
    Invalidate();
}

// Refills the existing bitmap object, so a pointer got from CheckedGlyph stays valid. A picture
// that cannot be loaded raises EInvalidOperation, out of the constructor too.
void TBitCheckBox::LoadDefaultGlyph(TCheckBoxState state) {
    const char* name = ResourceName(state);
    TBitmap& bitmap = *FGlyphs[state].Bitmap;
    const TGlyphLibrary& library = GlyphLibrary();
    if (!bitmap.LoadFromLibrary([&](VclBitmap* target) { return library.LoadBmpByName(target, name); }))
        throw EInvalidOperation(std::string("The check-box picture ") + name + " is missing");
    FGlyphs[state].NumGlyphs = 1;
}

void TBitCheckBox::SetGlyph(TCheckBoxState state, TBitmap* value) {
    TGlyph& glyph = FGlyphs[state];
    if (value == nullptr || value->Empty()) {
        LoadDefaultGlyph(state);
    } else {
        // The caller's pointer is not kept: the contents go into the bitmap this box owns.
        glyph.Bitmap->Assign(value);
        int w = glyph.Bitmap->Width(), h = glyph.Bitmap->Height();
        // A 26 by 13 picture gives 2 frames, 13 by 13 gives 1, and 39 by 13 gives 3, clamped to 2.
        // At 20 by 13 the previous count stays. Testing h first avoids a modulo by zero.
        if (h > 0 && w % h == 0) glyph.NumGlyphs = std::clamp(w / h, 1, 2);
    }
    Invalidate();
}

void TBitCheckBox::SetNumGlyphs(TCheckBoxState state, int value) {
    // Clamped before the comparison, so writing 5 over 2 changes nothing. The lower bound matters
    // because PaintTo divides by this count.
    value = std::clamp(value, 1, 2);
    if (value == FGlyphs[state].NumGlyphs) return;
    FGlyphs[state].NumGlyphs = value;
    Invalidate();
}

void TBitCheckBox::SetName(const std::string& name) {
    // Asked before the base class takes the new name; afterwards the old caption would no longer
    // match.
    bool follow = Caption() == Name();
    TCustomControl::SetName(name);
    if (follow) SetCaption(name);
}

// With AllowGrayed the cycle is unchecked, grayed, checked. A grayed state set from code moves on
// to checked even when AllowGrayed is off.
void TBitCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

// The state changes first, so an OnClick handler reads the new one. Focus is tested last because
// the handler may have hidden or disabled the box.
void TBitCheckBox::Click() {
    Toggle();
    TCustomControl::Click();
    if (Showing() && CanFocus()) SetFocus();
}

int TBitCheckBox::GlyphFrame() const {
    return !Enabled() && FGlyphs[FState].NumGlyphs == 2 ? 1 : 0;
}

void TBitCheckBox::PaintTo(TCanvas& canvas) {
    TRect client = ClientRect();
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);

    const TGlyph& glyph = FGlyphs[FState];
    const TBitmap& bitmap = *glyph.Bitmap;
    // A bitmap 26 wide with 2 frames gives 13.
    int frameWidth = bitmap.Width() / glyph.NumGlyphs;

    std::string caption = Caption();
    // An empty caption is measured as "W", so the text rectangle and the focus frame keep a line's
    // height.
    int textHeight = canvas.TextHeight(caption.empty() ? std::string("W") : caption);
    TRect text;
    // With taRightJustify the glyph is at the left edge and the caption follows it, at 17 for a 13
    // pixel frame. Otherwise the caption starts at 1 and the glyph goes to the right edge.
    text.Left = FAlignment == taRightJustify ? frameWidth + 4 : 1;
    int width = canvas.TextWidth(caption);
    // DrawText shows the accelerator's ampersand as an underline, so its width is taken off.
    if (caption.find('&') != std::string::npos) width -= canvas.TextWidth("&");
    text.Right = text.Left + width;
    // In a client height of 17 with text 13 high, Top is 2 - 2 = 0 and Bottom is 16.
    text.Top = (client.Height() - textHeight) / 2 - 2;
    text.Bottom = text.Top + textHeight + 3;
    text = text.Intersect(client);

    // A solid brush would fill behind the text, and the gray caption would then wipe out the
    // highlight drawn under it.
    canvas.Brush()->SetStyle(bsClear);
    unsigned format = DT_SINGLELINE | DT_VCENTER;
    if (Enabled()) {
        canvas.Font()->SetColor(Font()->Color());
        TRect r = text;
        canvas.DrawText(caption, r, format);
    } else {
        // The highlight goes down first, one pixel right and down, so that the gray text covers
        // all but its edge and looks engraved.
        if (FCtl3D) {
            canvas.Font()->SetColor(clBtnHighlight);
            TRect r = text.Offset(1, 1);
            canvas.DrawText(caption, r, format);
        }
        canvas.Font()->SetColor(clGrayText);
        TRect r = text;
        canvas.DrawText(caption, r, format);
    }

    if (Focused()) {
        TRect focus = text;
        // The frame lies one pixel outside the text, but Left and Top stop at 0 and Bottom at the
        // control's height.
        if (focus.Left > 0) --focus.Left;
        if (focus.Top > 0) --focus.Top;
        ++focus.Right;
        if (focus.Bottom < Height()) ++focus.Bottom;
        canvas.DrawFocusRect(focus);
    }

    // Tested only here, so a box without a usable picture still shows its caption and focus.
    if (bitmap.Empty() || frameWidth <= 0) return;
    int x = FAlignment == taRightJustify ? 0 : client.Width() - frameWidth;
    int y = (client.Height() - bitmap.Height()) / 2;
    int frame = GlyphFrame();
    // The source rectangle selects the frame: with 13 pixel frames, frame 1 is columns 13 to 26.
    canvas.DrawPicture(TRect{x, y, x + frameWidth, y + bitmap.Height()}, bitmap.Pixmap(),
                       TRect{frame * frameWidth, 0, (frame + 1) * frameWidth, bitmap.Height()},
                       bitmap.TransparentColor());
}

void TBitCheckBox::Paint() {
    if (TCanvas* canvas = Canvas()) PaintTo(*canvas);
}

void TBitCheckBox::KeyUp(Word& key, TShiftState shift) {
    TCustomControl::KeyUp(key, shift);
    // The base class runs first and gets key by reference, so a handler that changes it prevents
    // the click.
    if (key == VK_SPACE && shift.Empty()) Click();
}

void TBitCheckBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // SetFocus may not succeed, for instance when another control holds on to the focus; the
        // state then stays, but the key still counts as handled.
        if (Focused()) Toggle();
        message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(message);
}

void TBitCheckBox::CMEnabledChanged(TMessage& message) {
    TCustomControl::CMEnabledChanged(message);
    Invalidate();
}

void TBitCheckBox::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    Invalidate();
}

void TBitCheckBox::CMTextChanged(TMessage& message) {
    TCustomControl::CMTextChanged(message);
    Invalidate();
}

void TBitCheckBox::CMFocusChanged(TMessage& message) {
    TCustomControl::CMFocusChanged(message);
    Invalidate();
}

} // namespace kqxr
