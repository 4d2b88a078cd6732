/*
 * Answers a repeated code from a map, so one prepared query per object runs once for each distinct
 * code, including codes the master lacks.
 */
#include "standins/KQXR52S/ReportMasterNames.h"

namespace kqxr52s {

TReportMasterNames::TReportMasterNames(const TReportDatabase& Db, TMaster Master) {
    FName = Master == TMaster::Departments
                ? std::make_unique<TReportStatement>(Db, "SELECT ME002 FROM CMSME WHERE ME001 = ?1")
                : std::make_unique<TReportStatement>(Db, "SELECT MK002 FROM CMSMK WHERE MK001 = ?1");
}

const std::string& TReportMasterNames::CodeAndName(const std::string& Code) {
    auto found = FShown.find(Code);
    if (found != FShown.end()) return found->second;
    FName->Reset();
    FName->Bind(1, Code);
    std::string shown = FName->Step() ? Code + " " + FName->Text(0) : Code;
    // Map entries stay put when others are added, so references handed out earlier remain valid.
    return FShown.emplace(Code, std::move(shown)).first->second;
}

} // namespace kqxr52s
