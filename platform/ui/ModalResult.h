// Modal results: what ShowModal returns and what a button sets on its form.
#pragma once

#include "platform/classes/TypeInfo.h"

#include <span>

namespace vcl {

using TModalResult = int;

constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

std::span<const TIdentMapEntry> ModalResultIdents();
// tkInteger "TModalResult" with the identifiers mrNone .. mrYesToAll, so a
// form file may write "ModalResult = mrCancel" or a number.
const TTypeInfo& TypeInfoModalResult();

} // namespace vcl
