/*
 * Answers a client's calls by name: the constructor registers each member with a handler that
 * unpacks the Variant arguments, checks them and passes the work to the store chosen by Data().
 * Schemes are read in two calls, LoadTable keeping the user and program and AS_GetRecords fetching
 * the rows for them. Members that answer a text return their refusals, while those that answer
 * data or nothing raise. Both ways go through Refuse, which keeps the text for ErrorDescript. Jobs
 * are only recorded by Request and Request1; RunJobs or a separate runner carries them out.
 */
#include "standins/appserver/dmReportCounter.h"

#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/JobRecordCheck.h"
#include "standins/appserver/JobDesk.h"
#include "standins/appserver/JobRunner.h"
#include "standins/appserver/PgServerStore.h"
#include "standins/appserver/StoreSettings.h"

#include "platform/json/JsonDate.h"
#include "platform/json/VariantJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

namespace kqxr {

using vcl::Variant;

namespace {

constexpr const char* kProvider = "pvdConSave";

// The elements of a one-dimensional array of exactly `count` elements.
bool Items(const Variant& v, int count, std::vector<Variant>& items) {
    if (!v.IsArray() || vcl::VarArrayDimCount(v) != 1)
        return false;
    // The bounds come from the caller's array, so 0..2 and 1..3 both count as three elements (3 -
    // 1 + 1), and the copy in items is indexed from 0 either way.
    const int low = vcl::VarArrayLowBound(v, 1), high = vcl::VarArrayHighBound(v, 1);
    if (high - low + 1 != count)
        return false;
    items.clear();
    for (int i = low; i <= high; ++i)
        items.push_back(v[i]);
    return true;
}

std::string ArgumentError(const char* member, const char* shape) {
    return std::string(member) + " 的参数应为数组 " + shape;
}

bool IsDate8(const std::string& text) {
    // The digit test comes first because std::stoi would throw on letters. 20240230 passes it, and
    // is left to TryEncodeDate to refuse as no real day.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    vcl::TDateTime date;
    return vcl::TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                              std::stoi(text.substr(6, 2)), date);
}

// False means only a wrong shape. An element that cannot become text throws from VarToStr instead,
// so callers keep this call inside their try block.
bool ReadKey(const Variant& v, TSchemeKey& key) {
    std::vector<Variant> items;
    if (!Items(v, 3, items))
        return false;
    key = {vcl::VarToStr(items[0]), vcl::VarToStr(items[1]), vcl::VarToStr(items[2])};
    return true;
}

Variant Texts(std::initializer_list<std::string> texts) {
    std::vector<Variant> items;
    for (const std::string& t : texts)
        items.emplace_back(t);
    return vcl::VarArrayOf(std::move(items));
}

} // namespace

// The company file is opened as FStore even when PostgreSQL holds the schemes and jobs. The path
// is kept as well, since RunJobs opens a job queue of its own from it.
TdmReportCounter::TdmReportCounter(const std::string& databaseFile)
    : TDispatchObject(kAppServerProgID), FStore(databaseFile), FDatabaseFile(databaseFile) {
    // A store setting that cannot be used raises: never SQLite instead.
    const TStoreSettings store = ReadStoreSettings();
    if (!store.Problem.empty()) throw EPgError("the store settings: " + store.Problem);
    if (store.Engine == TStoreEngine::Postgres) {
        const std::shared_ptr<TPgServerStore> shared = TPgServerStore::Shared(store);
        // No server object while the database server is away: the client's
        // Open is refused with the reason and the form reports that it has
        // no application server, instead of every call failing later.
        shared->CheckAnswers();
        // From here on Data() answers the shared store; while FShared is null it answers FStore.
        FShared = shared;
    }
    AddMethod("AS_GetProviderNames", 0, [](Args&) { return vcl::VarArrayOf({kProvider}); });
    AddMethod("AS_GetRecords", 1, [this](Args& a) { return GetRecords(a); });
    AddMethod("LoadTable", 1, [this](Args& a) { return LoadTable(a); });
    AddMethod("InsertConTable", 1, [this](Args& a) { return InsertConTable(a); });
    AddMethod("DeleteConTable", 1, [this](Args& a) { return DeleteConTable(a); });
    AddMethod("ChangeConName", 2, [this](Args& a) { return ChangeConName(a); });
    AddMethod("GetPower", 1, [this](Args& a) { return GetPower(a); });
    AddMethod("Request", 1, [this](Args& a) { return SubmitJob("Request", a[0], {}, "QUEUED"); });
    AddMethod("Request1", 2, [this](Args& a) {
        std::string computer;
        // SubmitJob's own try block does not cover its arguments, so the computer name is
        // converted here to give the same "ERROR" answer instead of an exception.
        try {
            computer = vcl::VarToStr(a[1]);
        } catch (const vcl::Exception& e) {
            Refuse("Request1 的计算机名不是文字: " + e.Message());
            return Variant("ERROR");
        }
        return SubmitJob("Request1", a[0], computer, "REGISTERED");
    });
    AddProperty("ErrorDescript", [this] { return Variant(FError); });
    AddMethod("UpdateStatus1", 3, [this](Args& a) { return UpdateStatus1(a); });
    AddMethod("JobList", 1, [this](Args& a) { return Data().JobList(vcl::VarToStr(a[0])); });
    AddMethod("CancelJob", 2, [this](Args& a) {
        // The result passes through Refuse whatever it is, so an empty text after a successful
        // cancel also empties ErrorDescript. The other members leave the previous text in place
        // when they succeed.
        return Variant(Refuse(Data().CancelJob(vcl::VarToStr(a[0]), vcl::VarToStr(a[1]))));
    });
    AddMethod("LastJobNumber", 0, [this](Args&) { return Variant(Data().LastJobNumber()); });
    AddMethod("ReadNotices", 1, [this](Args& a) {
        return Data().ReadNotices(vcl::VarToStr(a[0]));
    });
    // Runs the due jobs now, on the caller's thread (tools and tests; the
    // daemon and the shell run them on a worker thread).
    AddMethod("RunJobs", 0, [this](Args&) {
        try {
            // The store settings are read again at each call, and the runner with its queue lasts
            // only for this one run.
            return Variant(TJobRunner(OpenJobQueue(ReadStoreSettings(), FDatabaseFile)).RunDue());
        } catch (const std::exception& e) {
            Raise("RunJobs", std::string("作业无法运行: ") + e.what());
        }
    });
}

std::string TdmReportCounter::Refuse(const std::string& text) {
    FError = text;
    return text;
}

void TdmReportCounter::Raise(const std::string& member, const std::string& text) {
    // Refuse runs while the exception is being built, so ErrorDescript already holds the same text
    // when the caller catches it.
    throw vcl::EOleException(Refuse(text), member, OleClassName(), vcl::DISP_E_EXCEPTION);
}

Variant TdmReportCounter::GetRecords(const Args& a) {
    const std::string provider = vcl::VarToStr(a[0]);
    if (!vcl::SameText(provider, kProvider))
        Raise("AS_GetRecords", "没有数据提供者 \"" + provider + "\"");
    std::vector<Variant> rows;
    // Without a successful LoadTable the packet still carries the field names, with an empty row
    // list. The schemes are queried at this call, so changes made since LoadTable show up.
    if (FLoaded) {
        // The order of the values in each row must match the field names below: Key.Name under
        // NCONDITION, Key.Creator under CREATOR, and so on to CreateDate.
        for (const TSchemeRow& r : Data().Schemes(FLoadedUser, FLoadedProgramme))
            rows.push_back(Texts({r.Key.Name, r.Key.Creator, r.Key.Programme, r.Fields, r.Values,
                                  r.CreateDate}));
    }
    return vcl::VarArrayOf({Texts({"NCONDITION", "CREATOR", "PROGRAMME", "SCONDITION",
                                   "VCONDITION", "CREATE_DATE"}),
                            vcl::VarArrayOf(std::move(rows))});
}

Variant TdmReportCounter::LoadTable(const Args& a) {
    std::vector<Variant> items;
    // A wrong shape returns before anything is assigned, so the selection of an earlier LoadTable
    // stays in force.
    if (!Items(a[0], 2, items))
        return Refuse(ArgumentError("LoadTable", "[用户, 程序代码]"));
    try {
        FLoadedUser = vcl::VarToStr(items[0]);
        FLoadedProgramme = vcl::VarToStr(items[1]);
    } catch (const vcl::Exception& e) {
        // The user may already be replaced when the program fails to convert. Clearing the flag
        // keeps GetRecords from querying with the new user and the old program.
        FLoaded = false;
        return Refuse("LoadTable: " + e.Message());
    }
    FLoaded = true;
    return std::string();
}

Variant TdmReportCounter::InsertConTable(const Args& a) {
    std::vector<Variant> items;
    if (!Items(a[0], 7, items))
        return Refuse(ArgumentError("InsertConTable", "[方案名, 用户, 日期, 程序代码, 字段, 值, 覆盖]"));
    try {
        // The caller's order differs from the row's: the program is element 3 and completes the
        // key, while the date is element 2 and goes last.
        TSchemeRow row{{vcl::VarToStr(items[0]), vcl::VarToStr(items[1]), vcl::VarToStr(items[3])},
                       vcl::VarToStr(items[4]),
                       vcl::VarToStr(items[5]),
                       vcl::VarToStr(items[2])};
        const bool replace = items[6].AsBoolean();
        // Trimming serves only this test; a name with outer spaces is passed to the store as it
        // came.
        if (vcl::Trim(row.Key.Name).empty())
            return Refuse("方案名不可空白");
        if (row.Key.Creator.empty() || row.Key.Programme.empty())
            return Refuse("InsertConTable: 缺少用户或程序代码");
        if (!IsDate8(row.CreateDate))
            return Refuse("InsertConTable: 创建日期 \"" + row.CreateDate + "\" 不是 YYYYMMDD");
        if (Data().InsertScheme(row, replace) == TStoreResult::Exists)
            return Refuse("方案已存在: " + row.Key.Name);
    } catch (const vcl::Exception& e) {
        return Refuse("InsertConTable: " + e.Message());
    }
    return std::string();
}

Variant TdmReportCounter::DeleteConTable(const Args& a) {
    TSchemeKey key;
    try {
        if (!ReadKey(a[0], key))
            return Refuse(ArgumentError("DeleteConTable", "[方案名, 用户, 程序代码]"));
        if (Data().DeleteScheme(key) == TStoreResult::Missing)
            return Refuse("方案不存在: " + key.Name);
    } catch (const vcl::Exception& e) {
        return Refuse("DeleteConTable: " + e.Message());
    }
    return std::string();
}

Variant TdmReportCounter::ChangeConName(const Args& a) {
    TSchemeKey from, to;
    try {
        // One message covers both keys, and the new key is not read when the old one already has
        // the wrong shape.
        if (!ReadKey(a[0], from) || !ReadKey(a[1], to))
            return Refuse(ArgumentError("ChangeConName", "[方案名, 用户, 程序代码] (旧, 新)"));
        if (vcl::Trim(to.Name).empty())
            return Refuse("方案名不可空白");
        // A user renames his own schemes of the program; a key naming another
        // user or program would move the scheme there.
        if (to.Creator != from.Creator || to.Programme != from.Programme)
            return Refuse("ChangeConName: 新旧方案的用户和程序代码必须相同");
        // An unchanged name counts as done without asking the store, so this answer does not show
        // that the scheme exists.
        if (to.Name == from.Name)
            return std::string();
        switch (Data().RenameScheme(from, to.Name)) {
        case TStoreResult::Missing:
            return Refuse("方案不存在: " + from.Name);
        case TStoreResult::Exists:
            return Refuse("方案名称已经存在: " + to.Name);
        case TStoreResult::Done:
            break;
        }
    } catch (const vcl::Exception& e) {
        return Refuse("ChangeConName: " + e.Message());
    }
    return std::string();
}

Variant TdmReportCounter::GetPower(const Args& a) {
    std::vector<Variant> items;
    // The answer is an array with no place for a refusal text, so a wrong argument raises. The
    // fourth element must be present but is not read.
    if (!Items(a[0], 4, items))
        Raise("GetPower", ArgumentError("GetPower", "[数据库, 用户, 程序代码, \"\"]"));
    const std::string database = vcl::VarToStr(items[0]);
    const std::string user = vcl::VarToStr(items[1]);
    const std::string programme = vcl::VarToStr(items[2]);
    TUserPower power;
    if (!Data().FindPower(user, programme, power))
        power.Rights = "N,N,N,NNNNNNNN"; // no row: no rights, no data limits
    // The braces make a single element holding the count, to which the limits are appended: limits
    // A and B give [2, A, B], and none gives [0].
    std::vector<Variant> limits{static_cast<int>(power.Limits.size())};
    for (const std::string& item : power.Limits)
        limits.emplace_back(item);
    return vcl::VarArrayOf({user, power.Rights, programme, database, power.LimitPrefix,
                            vcl::VarArrayOf(std::move(limits))});
}

Variant TdmReportCounter::SubmitJob(const char* method, const Variant& record,
                                    const std::string& computer, const char* status) {
    try {
        // The record is checked before a job is built, so a refused one never reaches the store
        // and uses up no job number. The caller gets only "ERROR" and finds the reason in
        // ErrorDescript.
        const std::string why = CheckJobRecord(record);
        if (!why.empty()) {
            Refuse(why);
            return "ERROR";
        }
        TJobRow job;
        job.Method = method;
        job.Computer = computer;
        job.Record = vcl::VariantToJson(record);
        // The entry point decides the first status: QUEUED for Request, REGISTERED for Request1.
        job.Status = status;
        job.SubmitTime = vcl::FormatJsonDate(vcl::Now());
        return Data().AddJob(job);
    } catch (const vcl::Exception& e) {
        Refuse(std::string(method) + ": " + e.Message());
        return "ERROR";
    }
}

Variant TdmReportCounter::UpdateStatus1(const Args& a) {
    const std::string jobNo = vcl::VarToStr(a[0]);
    const std::string messages = vcl::VarToStr(a[1]);
    // All three arguments are converted before the update, so a value that is no date raises while
    // the job is still unchanged.
    const std::string when = vcl::FormatJsonDate(a[2].AsDate());
    if (Data().UpdateJob(jobNo, "DONE", messages, when) == TStoreResult::Missing)
        Raise("UpdateStatus1", "作业不存在: " + jobNo);
    return Variant();
}

} // namespace kqxr
