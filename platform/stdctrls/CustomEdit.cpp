/*
 * Holds the text, caret and selection of an edit control in one buffer and passes changes to it
 * along two paths. Text set by code goes through SetChars; typing, editing keys and SetSelText
 * change a copy of the buffer and hand it to Commit, which also sets FModified. Both paths bring
 * the caret into view, repaint, and send CM_TEXTCHANGED before Change when the characters differ.
 * CharCase is applied to the characters before they enter the buffer.
 */
#include "platform/stdctrls/CustomEdit.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Keyboard.h"

namespace vcl {

const TClassInfo& TCustomEdit::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TCustomEdit>("TCustomEdit").Build();
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                  csFixedHeight});
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    // The control's own colour (the new colour equals the default, so
    // SetColor alone would keep taking the parent's).
    SetParentColor(false);
    SetTabStop(true);
}

TCustomEdit::~TCustomEdit() = default;

// ---------------------------------------------------------------- properties

void TCustomEdit::SetMaxLength(int value) {
    // Negative values mean 0, no limit. Text already present is not cut; TypeChar checks the limit
    // as characters are typed.
    if (value < 0) value = 0;
    if (value == FMaxLength) return;
    FMaxLength = value;
}

void TCustomEdit::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (value == FCharCase) return;
    FCharCase = value;
    // The present text is converted too, "Ab" becoming "AB" under ecUpperCase. Conversion is one
    // character for one, so the old selection still fits and is kept. If the text really changes,
    // SetChars runs Change.
    std::u32string chars = FBuffer.Chars();
    for (char32_t& ch : chars) ch = ApplyCharCase(ch);
    SetChars(std::move(chars), true);
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char16_t value) {
    if (value == FPasswordChar) return;
    FPasswordChar = value;
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    Invalidate();
}

char32_t TCustomEdit::ApplyCharCase(char32_t ch) const {
    switch (FCharCase) {
    case ecUpperCase: return UnicodeUpper(ch);
    case ecLowerCase: return UnicodeLower(ch);
    default: return ch;
    }
}

// ---------------------------------------------------------------- text and selection

std::string TCustomEdit::GetTextValue() const { return FBuffer.Text(); }

void TCustomEdit::SetTextValue(const std::string& text) {
    std::u32string chars = Utf8ToChars(text);
    for (char32_t& ch : chars) ch = ApplyCharCase(ch);
    SetChars(std::move(chars));
}

// Equal text returns early, so setting the same text again neither moves the caret nor runs
// OnChange. FModified is left as it was.
void TCustomEdit::SetChars(std::u32string chars, bool keepSelection) {
    if (chars == FBuffer.Chars()) return;
    // Read before the buffer takes the new text, since the old selection is wanted afterwards.
    int start = FBuffer.SelStart();
    int length = FBuffer.SelLength();
    FBuffer.SetChars(std::move(chars));
    if (keepSelection) FBuffer.SetSelection(start, length);
    FollowCaret();
    Invalidate();
    Perform(CM_TEXTCHANGED);
    Change();
}

// The buffer is taken over even when the characters are equal, because a caret or selection move
// comes this way too. FModified is set before Change, so an OnChange handler already sees it.
void TCustomEdit::Commit(const TTextBuffer& edited) {
    bool changed = edited.Chars() != FBuffer.Chars();
    FBuffer = edited;
    FollowCaret();
    Invalidate();
    if (!changed) return;
    FModified = true;
    Perform(CM_TEXTCHANGED);
    Change();
}

void TCustomEdit::SetSelStart(int value) {
    // Length 0 drops any selection, so code that sets both must set SelStart before SelLength.
    FBuffer.SetSelection(value, 0);
    FollowCaret();
    Invalidate();
}

void TCustomEdit::SetSelLength(int value) {
    FBuffer.SetSelection(FBuffer.SelStart(), value);
    FollowCaret();
    Invalidate();
}

void TCustomEdit::SetSelText(const std::string& text) {
    // Goes through Commit, so unlike setting Text it marks the edit as modified. Neither ReadOnly
    // nor MaxLength is checked here.
    TTextBuffer edited = FBuffer;
    std::u32string chars = Utf8ToChars(text);
    for (char32_t& ch : chars) ch = ApplyCharCase(ch);
    edited.ReplaceSelection(chars);
    Commit(edited);
}

void TCustomEdit::SelectAll() {
    FBuffer.SelectAll();
    FollowCaret();
    Invalidate();
}

std::string TCustomEdit::DisplayText() const {
    if (FPasswordChar == 0) return Text();
    // One mask character for each character, not for each UTF-8 byte, so positions in the shown
    // text agree with those in the buffer. Text itself stays unmasked.
    std::u32string masked(FBuffer.Chars().size(), static_cast<char32_t>(FPasswordChar));
    return CharsToUtf8(masked);
}

void TCustomEdit::Change() {
    if (ComponentState().Contains(csLoading)) return;
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- keys

bool TCustomEdit::AcceptsChar(char32_t ch) const { return ch >= 32 || ch == 8; }

void TCustomEdit::TypeChar(char32_t ch) {
    if (FReadOnly) return;
    TTextBuffer edited = FBuffer;
    // 8 is the backspace character. It arrives as WM_CHAR, which is why EditKey has no case for
    // it.
    if (ch == 8) {
        if (!edited.DeleteBackward()) return;
    } else {
        ch = ApplyCharCase(ch);
        // Selected characters are about to be replaced and do not count: with a limit of 3, "abc"
        // with "b" selected gives 3 - 1 + 1 = 3 and is accepted.
        if (FMaxLength > 0 && edited.Length() - edited.SelLength() + 1 > FMaxLength) return;
        edited.ReplaceSelection(std::u32string(1, ch));
    }
    Commit(edited);
}

void TCustomEdit::EditKey(Word key, TShiftState shift) {
    bool extend = shift.Contains(ssShift);
    TTextBuffer edited = FBuffer;
    int caret = edited.Caret();
    // Without Shift, Left and Right first drop a selection by going to its edge: with characters 2
    // to 5 selected, Left puts the caret at 2 and Right at 5, wherever it stood.
    bool collapse = !extend && edited.SelLength() > 0;
    switch (key) {
    case VK_LEFT:
        edited.SetCaret(collapse ? edited.SelStart() : caret - 1, extend);
        break;
    case VK_RIGHT:
        edited.SetCaret(collapse ? edited.SelStart() + edited.SelLength() : caret + 1, extend);
        break;
    case VK_HOME: edited.SetCaret(0, extend); break;
    case VK_END: edited.SetCaret(edited.Length(), extend); break;
    case VK_DELETE:
        // Only deleting is barred by ReadOnly; the caret still moves and text can still be
        // selected.
        if (FReadOnly || !edited.DeleteForward()) return;
        break;
    default: return;
    }
    Commit(edited);
}

void TCustomEdit::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case WM_CHAR: {
        auto unit = static_cast<char16_t>(message.WParam);
        char32_t ch = unit;
        // Characters outside the basic plane come as two messages.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The first half is kept until the next WM_CHAR brings the second; nothing is typed
            // yet.
            FPendingSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A second half without a first one is no character and is dropped.
            if (FPendingSurrogate == 0) return;
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The pair is then one character for the buffer and for MaxLength.
            ch = 0x10000 + ((static_cast<char32_t>(FPendingSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
        }
        // Also cleared by an ordinary character, so a stale first half cannot join a later second
        // half.
        FPendingSurrogate = 0;
        if (AcceptsChar(ch)) TypeChar(ch);
        return;
    }
    case WM_KEYDOWN:
        EditKey(static_cast<Word>(message.WParam), KeyDataToShiftState(message.LParam));
        return;
    default: TWinControl::DefaultHandler(message); return;
    }
}

void TCustomEdit::WMGetDlgCode(TMessage& message) {
    // Without DLGC_WANTARROWS the dialog's keyboard handling would use the arrow keys to move
    // between controls.
    message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

void TCustomEdit::CMEnter(TMessage& message) {
    // Selects before the inherited handling, so a selection made during that handling is kept.
    if (FAutoSelect) SelectAll();
    TWinControl::CMEnter(message);
}

} // namespace vcl
