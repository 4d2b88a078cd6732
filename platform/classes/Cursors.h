// TCursor: the platform's cursor numbers (crDefault 0, the built-in shapes
// negative) with their identifiers.
#pragma once

#include "platform/classes/TypeInfo.h"

#include <span>
#include <string>
#include <string_view>

namespace vcl {

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

std::span<const TIdentMapEntry> CursorIdents();
// tkInteger "TCursor" (-32768..32767) with the identifier table.
const TTypeInfo& TypeInfoCursor();

bool CursorToIdent(TCursor cursor, std::string& ident);
bool IdentToCursor(std::string_view ident, TCursor& cursor);
// The identifier, else the decimal number.
std::string CursorToString(TCursor cursor);
// An identifier or a number; anything else raises EConvertError.
TCursor StringToCursor(std::string_view text);

} // namespace vcl
