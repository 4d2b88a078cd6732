/*
 * Converts cursor numbers to and from text through one identifier table, shared with the property
 * system by way of the TCursor type info. Text is matched against the identifiers first and parsed
 * as a number second; a number without an identifier is written in decimal.
 */
#include "platform/classes/Cursors.h"

#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"

namespace vcl {

namespace {
constexpr TIdentMapEntry kCursors[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};
} // namespace

std::span<const TIdentMapEntry> CursorIdents() { return kCursors; }

const TTypeInfo& TypeInfoCursor() {
    static const TTypeInfo info = [] {
        TTypeInfo t = TypeInfoInteger();
        t.Name = "TCursor";
        // The same limits as in StringToCursor; keep the two in step, so that properties and text
        // conversion agree on the range.
        t.MinValue = -32768;
        t.MaxValue = 32767;
        t.Idents = kCursors;
        return t;
    }();
    return info;
}

bool CursorToIdent(TCursor cursor, std::string& ident) { return IntToIdent(cursor, ident, kCursors); }

bool IdentToCursor(std::string_view ident, TCursor& cursor) {
    // Trims here, so StringToCursor can pass its text on as it came.
    return IdentToInt(detail::TrimBlanks(ident), cursor, kCursors);
}

std::string CursorToString(TCursor cursor) {
    std::string ident;
    return CursorToIdent(cursor, ident) ? ident : std::to_string(cursor);
}

TCursor StringToCursor(std::string_view text) {
    TCursor c;
    if (IdentToCursor(text, c)) return c;
    int v = StrToInt(detail::TrimBlanks(text));
    // Tested on the parsed int: 32767 is accepted, while 32768 is a valid integer but raises here.
    // The message quotes the text untrimmed, as the caller gave it.
    if (v < -32768 || v > 32767)
        throw EConvertError("'" + std::string(text) + "' is not a valid cursor value");
    return v;
}

} // namespace vcl
