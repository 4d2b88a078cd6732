// The receivable report's server controller: reads the request, the
// company database of the installation, and writes the report as an HTML
// file into the server's report folder (ReportSite.h).
//
// The report file is named by the report key ("<key>.html"; letters,
// digits, "_" and "-" only, anything else is refused) or, for a direct
// query without job number, "KQXR52_<yyyymmddhhnnsszzz>.html". After a
// success GetLastMessage tells where the report is and what it holds; a
// failure raises (the message is then empty).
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

    // The full name of the last report written; empty before or after a failure.
    const std::string& LastReportFile() const { return FLastReportFile; }

private:
    std::string FLastMessage;
    std::string FLastReportFile;
};

} // namespace kqxr52s
