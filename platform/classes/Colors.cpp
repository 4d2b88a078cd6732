/*
 * Converts colours to and from text through one table of identifiers, which it also gives to the
 * property system inside the TColor type info. Both directions try the table first and fall back
 * to numbers, so a colour without an identifier still survives being written as text and read
 * back.
 */
#include "platform/classes/Colors.h"

#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Numbers.h"

#include <cstdio>

namespace vcl {

namespace {
constexpr TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};
} // namespace


std::span<const TIdentMapEntry> ColorIdents() { return kColors; }

const TTypeInfo& TypeInfoColor() {
    // The lambda runs once, on first use. It changes a copy of the integer type info, so plain
    // integer properties keep their own name and get no identifiers.
    static const TTypeInfo info = [] {
        TTypeInfo t = TypeInfoInteger();
        t.Name = "TColor";
        t.Idents = kColors;
        return t;
    }();
    return info;
}

bool ColorToIdent(TColor color, std::string& ident) { return IntToIdent(color, ident, kColors); }

bool IdentToColor(std::string_view ident, TColor& color) {
    int v;
    if (!IdentToInt(detail::TrimBlanks(ident), v, kColors)) return false;
    // Assigned only after a match, so the caller's colour is untouched when the identifier is
    // unknown.
    color = v;
    return true;
}

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident)) return ident;
    char buf[16];
    // The unsigned cast suits %X and prints system colours, which are negative as TColor, by their
    // bits: 0x8000001F has no identifier and gives $8000001F. The text takes 9 characters plus the
    // terminator, within the 16 of buf.
    std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
    return buf;
}

TColor StringToColor(std::string_view text) {
    TColor c;
    // Identifiers go first because StrToInt raises on anything that is not a number. "clRed"
    // returns 255 here; "$00FF8000" matches no identifier and is parsed below as 16744448. c is
    // read only after a match, since it starts uninitialised.
    if (IdentToColor(text, c)) return c;
    // Decimal, "$" or "0x" hex ("$80000000" is a system colour); EConvertError otherwise.
    return StrToInt(detail::TrimBlanks(text));
}

} // namespace vcl
