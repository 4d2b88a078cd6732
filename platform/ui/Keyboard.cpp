/*
 * Converts between shift states and the bits carried by key messages, mouse messages and short
 * cuts, works out which character a key types, and handles the accelerator marks in captions. The
 * functions keep no state: each result depends on the arguments alone. The conversions come in
 * pairs that must agree on their flags, so a change to one direction needs the same change in the
 * other. GetHotkey and IsAccel rest on one scan of the caption, HotkeyOffset.
 */
#include "platform/ui/Keyboard.h"

#include "platform/rtl/Unicode.h"

namespace vcl {

LPARAM ShiftStateToKeyData(TShiftState shift) {
    LPARAM data = 1; // repeat count
    if (shift.Contains(ssShift)) data |= KD_SHIFT;
    if (shift.Contains(ssCtrl)) data |= KD_CTRL;
    if (shift.Contains(ssAlt)) data |= KD_ALT;
    return data;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState shift;
    if (keyData & KD_SHIFT) shift.Include(ssShift);
    if (keyData & KD_CTRL) shift.Include(ssCtrl);
    if (keyData & KD_ALT) shift.Include(ssAlt);
    return shift;
}

TShiftState MouseFlagsToShiftState(WPARAM flags) {
    TShiftState shift;
    if (flags & MK_SHIFT) shift.Include(ssShift);
    if (flags & MK_CONTROL) shift.Include(ssCtrl);
    if (flags & MK_LBUTTON) shift.Include(ssLeft);
    if (flags & MK_RBUTTON) shift.Include(ssRight);
    if (flags & MK_MBUTTON) shift.Include(ssMiddle);
    return shift;
}

WPARAM ShiftStateToMouseFlags(TShiftState shift) {
    WPARAM flags = 0;
    if (shift.Contains(ssShift)) flags |= MK_SHIFT;
    if (shift.Contains(ssCtrl)) flags |= MK_CONTROL;
    if (shift.Contains(ssLeft)) flags |= MK_LBUTTON;
    if (shift.Contains(ssRight)) flags |= MK_RBUTTON;
    if (shift.Contains(ssMiddle)) flags |= MK_MBUTTON;
    return flags;
}

TShortCut ShortCut(Word key, TShiftState shift) {
    // The high byte is where the shift flags go, so a key code above 0xFF cannot be encoded.
    // Ctrl+S becomes 0x53 + 0x4000 = 0x4053, which ShortCutToKey splits again.
    if ((key & 0xFF00) != 0) return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result += scShift;
    if (shift.Contains(ssCtrl)) result += scCtrl;
    if (shift.Contains(ssAlt)) result += scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = {};
    if (shortCut & scShift) shift.Include(ssShift);
    if (shortCut & scCtrl) shift.Include(ssCtrl);
    if (shortCut & scAlt) shift.Include(ssAlt);
}

char16_t KeyToChar(Word key, TShiftState shift) {
    bool sh = shift.Contains(ssShift);
    bool ctrl = shift.Contains(ssCtrl);
    // Has to come before the Ctrl cases, or Ctrl+Alt+A would type the control code 1.
    if (ctrl && shift.Contains(ssAlt)) return 0;
    if (key >= VK_A && key <= VK_Z) {
        if (ctrl) return static_cast<char16_t>(key - VK_A + 1);
        // Key codes are upper-case letters, so 32 is added for lower case: VK_A, 65, gives 97,
        // 'a'. With Ctrl the same key gives 65 - 65 + 1 = 1.
        return static_cast<char16_t>(sh ? key : key + 32);
    }
    if (ctrl) {
        // Ctrl only types with the keys that have a control code of their own.
        switch (key) {
        case VK_RETURN: return 10;
        case VK_BACK: return 127;
        case VK_ESCAPE: return 27;
        default: return 0;
        }
    }
    switch (key) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return u' ';
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: break;
    }
    // The numeric pad ignores Shift: VK_NUMPAD5 types '5' either way.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char16_t>(u'0' + key - VK_NUMPAD0);
    if (key >= VK_0 && key <= VK_9) {
        // Indexed by digit, starting at 0, so Shift+2 picks '@' and Shift+0 picks ')'.
        static constexpr char16_t shifted[] = u")!@#$%^&*(";
        return sh ? shifted[key - VK_0] : static_cast<char16_t>(key);
    }
    struct Oem {
        Word Key;
        char16_t Plain, Shifted;
    };
    static constexpr Oem oem[] = {
        {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'},
        {VK_OEM_MINUS, u'-', u'_'},  {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
        {VK_OEM_3, u'`', u'~'},      {VK_OEM_4, u'[', u'{'},    {VK_OEM_5, u'\\', u'|'},
        {VK_OEM_6, u']', u'}'},      {VK_OEM_7, u'\'', u'"'},
    };
    for (const Oem& o : oem)
        if (o.Key == key) return sh ? o.Shifted : o.Plain;
    return 0;
}

namespace {
// Folds ASCII letters alone; other characters must match exactly.
char32_t FoldAscii(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }

// Byte offset of the prefixed character, npos when none.
std::size_t HotkeyOffset(std::string_view caption) {
    // The bound i + 1 keeps the look-ahead inside the text, so a trailing "&" marks nothing, and
    // it holds for an empty caption too. In "A&&B&C" the pair is skipped and offset 5, the "C", is
    // returned.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i; // "&&" is a plain "&"
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}
} // namespace

char32_t GetHotkey(std::string_view caption) {
    std::size_t at = HotkeyOffset(caption);
    if (at == std::string_view::npos) return 0;
    char32_t cp = 0;
    // The marked character may take several bytes, so it is decoded whole; text that fails to
    // decode counts as having no accelerator.
    if (!DecodeUtf8Char(caption, at, cp)) return 0;
    return FoldAscii(cp);
}

bool IsAccel(Word charCode, std::string_view caption) {
    char32_t hot = GetHotkey(caption);
    // Without the test for 0, a charCode of 0 would match a caption that has no accelerator.
    return hot != 0 && hot == FoldAscii(charCode);
}

std::string StripHotkey(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the very end has nothing to mark and stays in the text. "N&o to All"
        // becomes "No to All".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i; // drop the prefix, keep what follows ("&&" keeps one "&")
        }
        out += caption[i];
    }
    return out;
}

} // namespace vcl
