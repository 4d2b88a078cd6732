// The general alert logs: one line per event, appended to
// Log/Alert_<name>_<date>[.log] below the client installation.
//
// The log root is the registry's "ClientPath", else its "ServerPath", else
// the folder of the running program. Lines read
// "[yyyy/mm/dd hh:nn:ss:zzz] text" (the date and time separators of the
// format settings) and end in CR LF. Nothing here raises.
#pragma once

#include "platform/rtl/Types.h"

#include <string>

namespace kqxr {

// The registry's "ClientPath", else "ServerPath", as a folder text ending in
// "/"; "" when neither is set (or the key is missing).
std::string GetRelvanePath();

// The file name for a log name, a period and a date: "Alert_" + LogName +
// "_" + the date as yyyymmdd (period "D" and anything other than "M" and
// "Y"), yyyymm ("M") or yyyy ("Y"), then ".log" unless LogName has a ".".
std::string AlertLogFileName(const std::string& LogName, const std::string& Period,
                             vcl::TDateTime Date);

// Appends "[now] " + Text to today's file of LogName. True when the line was
// written; false (never an exception) when the folder or file cannot be
// written, or when LogName holds a separator or a control character (a log
// name never chooses a folder).
bool WriteAlertLog(const std::string& LogName, const std::string& Text,
                   const std::string& Period) noexcept;

// For a handler that goes on after a failure no user needs to see: appends
// "Where: <the exception's text>" to today's file of LogName. Call it inside
// the catch block (it reads the exception being handled). Never raises.
void LogIgnoredFailure(const std::string& LogName, const std::string& Where) noexcept;

} // namespace kqxr
