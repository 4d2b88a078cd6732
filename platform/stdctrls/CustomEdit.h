// TCustomEdit: a one-line text field (the base of TEdit, TMaskEdit,
// TSpinEdit and TMemo).
//
// Text, caret and selection are kept in characters (code points), so a
// Chinese character is one position and MaxLength counts characters. The
// user's keys: typed characters replace the selection (refused when
// ReadOnly or at MaxLength; CharCase shifts them), Backspace and Delete,
// Left/Right/Home/End (with Shift they extend the selection). Characters
// below a blank (Enter, Tab, Escape, Ctrl+letter) type nothing in a
// one-line edit. Every change of Text, typed or set, runs Change()
// (OnChange), except while the form is loading.
//
// A text wider than the edit scrolls sideways: whenever the caret leaves
// the part shown (typing, the keys, a drag past an edge), the text moves
// so that it shows again, a quarter of the edit further when there is text
// beyond; a click puts the caret at the nearest character (Shift extends
// the selection), a double click selects the word under it (WordAt) and a
// drag selects; held still past an edge, the drag goes on scrolling a
// character every TDragScroll::IntervalMs by the process clock. Losing the focus shows the text's
// start again. Widths come from the installed text metrics (the real fonts
// when the rendering layer runs).
#pragma once

#include "platform/stdctrls/DragScroll.h"
#include "platform/stdctrls/EditLine.h"
#include "platform/stdctrls/StdEnums.h"
#include "platform/stdctrls/TextBuffer.h"
#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"

#include <string>

namespace vcl {

class TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit, TWinControl)

public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;

    int MaxLength() const { return FMaxLength; }
    // 0: no limit. A longer text already there is kept.
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TEditCharCase CharCase() const { return FCharCase; }
    // Shifting the case also converts the text already there.
    void SetCharCase(TEditCharCase value);
    char16_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char16_t value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    int SelStart() const { return FBuffer.SelStart(); }
    void SetSelStart(int value);
    int SelLength() const { return FBuffer.SelLength(); }
    void SetSelLength(int value);
    std::string SelText() const { return CharsToUtf8(FBuffer.SelChars()); }
    // Replaces the selection (ReadOnly does not stop code).
    virtual void SetSelText(const std::string& text);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    void Clear() { SetText(""); }

    // The text as shown: PasswordChar in place of every character.
    std::string DisplayText() const;

    // The pixels of text scrolled out at the left; 0 without the focus.
    int ScrollX() const;
    // Where the text stands, in client coordinates.
    virtual TRect LineArea() const;
    // The caret position nearest to x (client coordinates), as scrolled now.
    int CharAtX(int x) const { return CharAt(x, ScrollX()); }

    TNotifyEvent OnChange;

protected:
    // Draws the control (rendering layer), then its windowless children.
    void WMPaint(TMessage& message) override;
    // The stored characters; descendants that show more (masks) override
    // the text accessors instead.
    const TTextBuffer& Buffer() const { return FBuffer; }
    TTextBuffer& Buffer() { return FBuffer; }
    // Stores new characters: returns when unchanged, assigns, invalidates,
    // runs Change().
    void SetChars(std::u32string chars, bool keepSelection = false);
    std::string GetTextValue() const override;
    void SetTextValue(const std::string& text) override;

    // OnChange, unless the form is loading.
    virtual void Change();
    // The user typed ch (one character, after OnKeyPress and the form's
    // preview): insert it, or handle Backspace.
    virtual void TypeChar(char32_t ch);
    // The user pressed a key that moves or deletes (after OnKeyDown).
    virtual void EditKey(Word key, TShiftState shift);
    // True when ch may be typed at all (a one-line edit takes no control
    // characters).
    virtual bool AcceptsChar(char32_t ch) const;
    // Takes the user's edit: the buffer as edited; when its text differs,
    // Modified is set and Change() runs.
    void Commit(const TTextBuffer& edited);
    char32_t ApplyCharCase(char32_t ch) const;

    // False for a memo, which lays out and scrolls its lines itself.
    virtual bool SingleLine() const { return true; }

    bool TakesFocusOnClick() const override { return true; }
    void DefaultHandler(TMessage& message) override;
    void WMGetDlgCode(TMessage& message) override;
    void CMEnter(TMessage& message) override;
    void CMExit(TMessage& message) override;
    void WMLButtonDown(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    std::u32string ShownChars() const;
    int CharAt(int x, int scroll) const;
    // Moves the scroll so that the caret shows (see above).
    void FollowCaret() const;
    // The caret dragged to x (one character beyond the part shown past an
    // edge), extending the selection.
    void DragCaretTo(int x);

    TTextBuffer FBuffer;
    // Follows the caret wherever it is read (the painting, ScrollX), so
    // every change of the caret, by any descendant, is seen.
    mutable TLineScroll FScroll;
    // The scroll the user saw when pressing: the start when the press
    // brings the focus, even though entering selects (and shows) all.
    int FPressScroll = 0;
    bool FSelecting = false;
    TDragScroll FDragScroll;
    int FMaxLength = 0;
    bool FReadOnly = false;
    TEditCharCase FCharCase = ecNormal;
    char16_t FPasswordChar = 0;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FModified = false;
    char16_t FPendingSurrogate = 0;
};

} // namespace vcl
