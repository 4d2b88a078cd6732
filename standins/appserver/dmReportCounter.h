// The application server object "ReveveVovuzavA.dmReportCounter": condition
// schemes, rights and jobs over the company database (AppServerStore.h).
//
// Members (every array argument is read from its low bound):
//   AS_GetProviderNames()          ["pvdConSave"]
//   AS_GetRecords(provider)        the provider's data packet [field names,
//                                  rows]: pvdConSave delivers the schemes of
//                                  the user and program of the last LoadTable
//   LoadTable([user, program])     "" (or why not)
//   InsertConTable([name, user, date YYYYMMDD, program, field list, values,
//                   replace])      "" or the refusal
//   DeleteConTable([name, user, program])            "" or the refusal
//   ChangeConName([old name, user, program], [new name, user, program])
//   GetPower([database, user, program, ""])  [user, rights, program,
//                                  database, limit prefix, [n, limit 1..n]]
//   Request(job record)            the job number, or "ERROR"
//   Request1(job record, computer) the job number, or "ERROR"
//   ErrorDescript                  the text of the last refusal or error
//   UpdateStatus1(job number, messages, date-time)   nothing; raises for an
//                                  unknown job
//   RunJobs()                      runs the jobs that are due now (JobRunner.h);
//                                  the number run
//   JobList(user)                  the user's jobs and their runs (JobDesk.h)
//   CancelJob(user, job number)    "" or the refusal: cancels a job that has
//                                  not started, stops a periodic job's later
//                                  runs; another user's job is refused
//   ReadNotices(user)              the user's unread on-screen notices
//   LastJobNumber()                the highest job number ("" when none)
// A refusal is also kept as ErrorDescript. Database failures are refusals
// too where the member answers a text, and raise elsewhere.
#pragma once

#include "standins/appserver/AppServerStore.h"

#include "platform/variant/DispatchObject.h"

#include <memory>
#include <string>

namespace kqxr {

class TdmReportCounter : public vcl::TDispatchObject {
public:
    explicit TdmReportCounter(const std::string& databaseFile);

    TAppServerStore& Store() { return FStore; }
    // Where schemes, rights and jobs are kept: the company file, or the
    // PostgreSQL store of [Store] (StoreSettings.h) shared by the process.
    TServerStore& Data() { return FShared ? *FShared : static_cast<TServerStore&>(FStore); }

private:
    using Args = vcl::TDispatchObject::Args;

    vcl::Variant GetRecords(const Args& a);
    vcl::Variant LoadTable(const Args& a);
    vcl::Variant InsertConTable(const Args& a);
    vcl::Variant DeleteConTable(const Args& a);
    vcl::Variant ChangeConName(const Args& a);
    vcl::Variant GetPower(const Args& a);
    vcl::Variant SubmitJob(const char* method, const vcl::Variant& record,
                           const std::string& computer, const char* status);
    vcl::Variant UpdateStatus1(const Args& a);

    // Keeps the text as ErrorDescript and returns it.
    std::string Refuse(const std::string& text);
    [[noreturn]] void Raise(const std::string& member, const std::string& text);

    TAppServerStore FStore;
    std::shared_ptr<TServerStore> FShared;
    std::string FLoadedUser, FLoadedProgramme;
    bool FLoaded = false;
    std::string FError;
    std::string FDatabaseFile;
};

} // namespace kqxr
