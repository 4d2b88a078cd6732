// The contract between a condition form and a report's server library.
//
// Every report program has a server library of its own, named by its
// program code followed by "S" (KQXR52S.so). The library exports a C
// function "GetSvrController" without arguments that hands out a new
// TSvrController; the form calls GetLastMessage and ExecuteRequest on it
// and deletes it. The virtual operations keep this order (the third gives
// the message, the fourth takes the request): libraries built against this
// header rely on it.
//
// Like the shell's controller contract, the class has no key function:
// every virtual operation is defined here, so the form and each library
// get their own copy of its type information and nothing needs linking.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

namespace kqxr {

class TSvrController {
public:
    TSvrController() = default;
    TSvrController(const TSvrController&) = delete;
    TSvrController& operator=(const TSvrController&) = delete;
    virtual ~TSvrController() = default;

    // 1: the program code the library serves ("KQXR52").
    virtual void GetProgramCode(vcl::WideString& Code) { Code.clear(); }
    // 2: the library's version text.
    virtual void GetVersion(vcl::WideString& Version) { Version.clear(); }
    // 3: what the last request left to tell the user; empty when nothing.
    virtual void GetLastMessage(vcl::WideString& Msg) { Msg.clear(); }
    // 4: produces the report the request asks for; raises on failure.
    virtual void ExecuteRequest(const vcl::Variant& Request) = 0;
};

// The export of a server library.
using TGetSvrControllerProc = TSvrController* (*)();
inline constexpr const char* GetSvrControllerExport = "GetSvrController";

// Positions of the request array (bounds 0..11) ExecuteRequest receives.
enum TServerRequestItem : int {
    sriJobNo = 0,        // job number text (empty for an unlogged direct query)
    sriReportFormat = 1, // report format code ("A", "B", "C" for KQXR52)
    sriCompanyID = 2,
    sriUserID = 3,
    sriDBName = 4,
    sriValues = 5,      // the job record's condition values (1-based array)
    sriFlag = 6,        // Integer: 1 true, 0 false
    sriProgramKind = 7, // upper case ("R", "CR" for the web report)
    sriReportKey = 8,
    sriProductID = 9,   // Integer
    sriDirectRun = 10,  // Integer: 1 true, 0 false
    sriUICodePage = 11, // "936", "950" or "437"
    sriLast = sriUICodePage
};

} // namespace kqxr
