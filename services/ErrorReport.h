// The error report: a multi-line account of an exception, written to the
// generator log one line at a time.
//
//   ---------------------------------- on <location> ----------------------------------
//   讯息信息:
//   <one line per error: "EDBEngineError Error 01: Code: 3, Message: ...",
//    "EWin32Error Error 01: ...", "EInOutError Error 01: ...", or for any
//    other class "Exception is <class>" CR LF "Message 01: <message>">
//   ErrorMessage Count: <number of error lines>
//   Programer Message: <programmer message>
//
// The " on <location> " part only when the trimmed location is not empty;
// the exception block only with an exception; the last line only when the
// trimmed programmer message is not empty. Messages are written as they
// are (a "%d" in one stays "%d"). Never raises; a line that cannot be
// written is left out.
#pragma once

#include <string>

namespace vcl {
class Exception;
}

namespace kqxr {

void WriteErrorReport(const vcl::Exception* E, const std::string& Location,
                      const std::string& ProgrammerMessage) noexcept;

} // namespace kqxr
