// The receivable report's server controller: reads the request and the
// company database of the installation, builds the report once and writes
// it into the server's report folder (ReportSite.h) as the report file
// (PDF), its spreadsheet (XLSX) and its page (HTML); the web report
// (program kind "CR") as the page only.
//
// The files are named by the report key ("<key>.pdf"; letters, digits, "_"
// and "-" only, anything else is refused) or, for a direct query without
// job number, "KQXR52_<yyyymmddhhnnsszzz>.pdf". After a success
// GetLastMessage names the report file and what it holds; a failure raises
// (the message is then empty).
#pragma once

#include "interfaces/ServerModuleController.h"

#include <string>

namespace kqxr52s {

class TKqxr52SvrController : public kqxr::TSvrController {
public:
    void GetProgramCode(vcl::WideString& Code) override;
    void GetVersion(vcl::WideString& Version) override;
    void GetLastMessage(vcl::WideString& Msg) override;
    void ExecuteRequest(const vcl::Variant& Request) override;

    // The full name of the last report file written; empty before or after a failure.
    const std::string& LastReportFile() const { return FLastReportFile; }

private:
    std::string FLastMessage;
    std::string FLastReportFile;
};

} // namespace kqxr52s
