// Every member of the application server, created in process by its ProgID
// over a fresh company database.
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "standins/appserver/dmReportCounter.h"

#include "platform/json/VariantJson.h"
#include "platform/json/JsonDate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/ComObj.h"
#include "tests/platform/json/VariantSame.h"
#include "tests/standins/appserver/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace kqxr {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// Calls the server object by member name through a Variant, as a client would, and checks the
// answers together with what reached the database. The fixture registers the class over a database
// file in its own temporary folder, so tests share no rows. Scheme tests read back through the
// provider packet that Rows flattens into strings. Job tests read the stored row through a
// separate store that Job opens on the same file. Refusals arrive either as an answer text or as
// an exception, depending on the member, and the tests pin down which.
class AppServer : public ::testing::Test {
protected:
    // Registration ties the ProgID to this test's database and has to come before CreateOleObject,
    // which looks the class up by that ProgID. TearDown removes it so that the next test can
    // register its own file.
    void SetUp() override {
        RegisterAppServerClass(Database());
        Server = vcl::CreateOleObject(kAppServerProgID);
    }
    void TearDown() override { vcl::UnregisterOleClass(kAppServerProgID); }

    std::string Database() const { return Folder.Path() + "company.sqlite"; }
    // CallRef passes its arguments by reference, so the by-value parameter gives it a variable to
    // work on and callers can pass temporaries.
    std::string Text(const char* member, Variant a) { return Server.CallRef(member, a).AsString(); }
    std::string Text(const char* member, Variant a, Variant b) {
        return Server.CallRef(member, a, b).AsString();
    }
    std::string Error() { return Server.Get("ErrorDescript").AsString(); }
    // The rows pvdConSave delivers now: "name|fields|values|date" each.
    std::vector<std::string> Rows() {
        // Element 0 of the packet holds the field names and element 1 the rows. Checking the first
        // and last name guards the column order that the loop below relies on.
        const Variant packet = Server.Call("AS_GetRecords", "pvdConSave");
        EXPECT_EQ(packet[0][0].AsString(), "NCONDITION");
        EXPECT_EQ(packet[0][5].AsString(), "CREATE_DATE");
        std::vector<std::string> rows;
        const Variant& list = packet[1];
        // The high bound is inclusive, and for an empty list it is -1, so the loop does not run.
        for (int i = 0; i <= vcl::VarArrayHighBound(list, 1); ++i) {
            const Variant& r = list[i];
            rows.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsString() + "|" +
                           r[3].AsString() + "|" + r[4].AsString() + "|" + r[5].AsString());
        }
        return rows;
    }
    TJobRow Job(const std::string& number) {
        TJobRow job;
        // Opening another store shows what is really in the file and not what the server object
        // remembers. A missing number fails the test and returns a default row.
        EXPECT_TRUE(TAppServerStore(Database()).FindJob(number, job)) << number;
        return job;
    }

    testing::TTempFolder Folder;
    Variant Server;
};

Variant Scheme(const char* name, const char* user, const char* values, bool replace,
               const char* date = "20240506") {
    // The server reads these by position: name, user, date, program code, fields, values, replace
    // flag.
    return VarArrayOf({name, user, date, "KQXR52", "edA.text;", values, replace});
}

// Name, user and program code together identify a scheme, so two users can each have a "B".
Variant Key(const char* name, const char* user = "U1") { return VarArrayOf({name, user, "KQXR52"}); }

TEST_F(AppServer, SchemesThroughTheProvider) {
    EXPECT_TRUE(Rows().empty()); // nothing loaded yet
    const struct {
        const char* Step;
        // Kept as a function so that the call happens when the loop reaches the step, not while
        // the table is being built.
        std::function<std::string()> Call;
        const char* Answer;
        // The rows stay empty until "load" has chosen U1 and KQXR52. After that the object keeps
        // this choice, and changes show up without a new load. U2's scheme therefore stays out
        // until the last step loads U2. Rows come sorted by name with capitals before small
        // letters: "B", "b", then the Chinese name.
        std::vector<std::string> RowsAfter;
    } steps[] = {
        {"insert", [&] { return Text("InsertConTable", Scheme("方案一", "U1", "abc\r\n", false)); }, "",
         {}},
        {"load", [&] { return Text("LoadTable", VarArrayOf({"U1", "KQXR52"})); }, "",
         {"方案一|U1|KQXR52|edA.text;|abc\r\n|20240506"}},
        {"duplicate", [&] { return Text("InsertConTable", Scheme("方案一", "U1", "x\r\n", false)); },
         "方案已存在: 方案一", {"方案一|U1|KQXR52|edA.text;|abc\r\n|20240506"}},
        {"replace",
         [&] { return Text("InsertConTable", Scheme("方案一", "U1", "new\r\n", true, "20240507")); },
         "", {"方案一|U1|KQXR52|edA.text;|new\r\n|20240507"}},
        {"another user's scheme", [&] { return Text("InsertConTable", Scheme("B", "U2", "", false)); },
         "", {"方案一|U1|KQXR52|edA.text;|new\r\n|20240507"}},
        {"a second scheme", [&] { return Text("InsertConTable", Scheme("b", "U1", "", false)); }, "",
         {"b|U1|KQXR52|edA.text;||20240506", "方案一|U1|KQXR52|edA.text;|new\r\n|20240507"}},
        {"rename", [&] { return Text("ChangeConName", Key("方案一"), Key("B")); }, "",
         {"B|U1|KQXR52|edA.text;|new\r\n|20240507", "b|U1|KQXR52|edA.text;||20240506"}},
        {"rename onto a taken name", [&] { return Text("ChangeConName", Key("b"), Key("B")); },
         "方案名称已经存在: B",
         {"B|U1|KQXR52|edA.text;|new\r\n|20240507", "b|U1|KQXR52|edA.text;||20240506"}},
        {"rename to the same name", [&] { return Text("ChangeConName", Key("b"), Key("b")); }, "",
         {"B|U1|KQXR52|edA.text;|new\r\n|20240507", "b|U1|KQXR52|edA.text;||20240506"}},
        {"rename into another user's schemes",
         [&] { return Text("ChangeConName", Key("b"), Key("c", "U2")); },
         "ChangeConName: 新旧方案的用户和程序代码必须相同",
         {"B|U1|KQXR52|edA.text;|new\r\n|20240507", "b|U1|KQXR52|edA.text;||20240506"}},
        {"rename a missing scheme", [&] { return Text("ChangeConName", Key("zz"), Key("y")); },
         "方案不存在: zz",
         {"B|U1|KQXR52|edA.text;|new\r\n|20240507", "b|U1|KQXR52|edA.text;||20240506"}},
        {"delete", [&] { return Text("DeleteConTable", Key("B")); }, "",
         {"b|U1|KQXR52|edA.text;||20240506"}},
        {"delete again", [&] { return Text("DeleteConTable", Key("B")); }, "方案不存在: B",
         {"b|U1|KQXR52|edA.text;||20240506"}},
        {"load the other user", [&] { return Text("LoadTable", VarArrayOf({"U2", "KQXR52"})); }, "",
         {"B|U2|KQXR52|edA.text;||20240506"}},
    };
    // The steps build on each other, so their order matters. For example, the rename to "B" works
    // beside an existing "b" because names differ by case, and the next step fails because "B" is
    // then taken.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        const std::string answer = s.Call();
        EXPECT_EQ(answer, s.Answer);
        // A refusal must leave the same text in ErrorDescript that the call returned. After a
        // success the property is not compared.
        if (!answer.empty()) {
            EXPECT_EQ(Error(), answer);
        }
        EXPECT_EQ(Rows(), s.RowsAfter);
    }
}

TEST_F(AppServer, SchemeArgumentsAreChecked) {
    const struct {
        const char* Name;
        // Most rows break one element of an otherwise usable argument. The last one puts the
        // server object itself where the values text belongs, and the answer must then begin with
        // or contain the member name.
        Variant Arg;
        const char* Part;
    } cases[] = {
        {"six elements", VarArrayOf({"A", "U1", "20240506", "KQXR52", "f", "v"}), "的参数应为数组"},
        {"not an array", "A", "的参数应为数组"},
        {"blank name", Scheme("  ", "U1", "", false), "方案名不可空白"},
        {"no user", Scheme("A", "", "", false), "缺少用户或程序代码"},
        {"bad date", Scheme("A", "U1", "", false, "2024-05-06"), "不是 YYYYMMDD"},
        {"impossible date", Scheme("A", "U1", "", false, "20240230"), "不是 YYYYMMDD"},
        {"object inside", VarArrayOf({"A", "U1", "20240506", "KQXR52", "f", Server, false}),
         "InsertConTable: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string answer = Text("InsertConTable", c.Arg);
        EXPECT_NE(answer.find(c.Part), std::string::npos) << answer;
    }
    EXPECT_NE(Text("DeleteConTable", VarArrayOf({"A", "U1"})).find("的参数应为数组"), std::string::npos);
    EXPECT_NE(Text("LoadTable", VarArrayOf({"U1"})).find("的参数应为数组"), std::string::npos);
    // An unknown provider raises an exception, unlike the scheme members above, which put their
    // refusal in the returned text.
    EXPECT_THROW(Server.Call("AS_GetRecords", "pvdOther"), vcl::EOleException);
    EXPECT_EQ(Server.Call("AS_GetProviderNames")[0].AsString(), "pvdConSave");
}

// What the form's rights reading takes from the answer (the flags of the
// fourth comma item and the counted limits list).
TEST_F(AppServer, GetPowerAnswersTheRightsShape) {
    TAppServerStore store(Database());
    // The three rows go from general to specific, with "*" standing for any user or program. The
    // most specific match wins: U1 with KQXR52 gets its own row, U1 with KQXR99 falls back to U1
    // and "*", and U2 falls back to "*" and "*".
    store.PutPower("*", "*", {"Y,Y,Y,YYYYYYYY", "ALL", {}});
    store.PutPower("U1", "*", {"Y,Y,Y,YYYYYYNY", "DEPT", {"D01", "D02"}});
    store.PutPower("U1", "KQXR52", {"Y,N,Y,YYYYYYYN", "CUST", {"C1"}});
    const struct {
        const char* User;
        const char* Programme;
        const char* Rights;
        const char* Prefix;
        std::vector<std::string> Limits;
    } cases[] = {
        {"U1", "KQXR52", "Y,N,Y,YYYYYYYN", "CUST", {"C1"}},
        {"U1", "KQXR99", "Y,Y,Y,YYYYYYNY", "DEPT", {"D01", "D02"}},
        {"U2", "KQXR52", "Y,Y,Y,YYYYYYYY", "ALL", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.User) + "/" + c.Programme);
        const Variant power = Server.Call("GetPower", VarArrayOf({"DB1", c.User, c.Programme, ""}));
        ASSERT_EQ(vcl::VarArrayHighBound(power, 1), 5);
        EXPECT_EQ(power[1].AsString(), c.Rights);
        EXPECT_EQ(power[4].AsString(), c.Prefix);
        const Variant& list = power[5];
        // Element 0 holds the count and the limits follow from 1, so the high bound equals the
        // count. D01 and D02 give bounds 0..2 with list[0] = 2, and no limits give a single 0.
        ASSERT_EQ(vcl::VarArrayHighBound(list, 1), static_cast<int>(c.Limits.size()));
        EXPECT_EQ(list[0].AsInteger(), static_cast<int>(c.Limits.size()));
        for (std::size_t i = 0; i < c.Limits.size(); ++i)
            EXPECT_EQ(list[static_cast<int>(i) + 1].AsString(), c.Limits[i]);
    }
}

TEST_F(AppServer, GetPowerWithoutARowGrantsNothing) {
    const Variant power = Server.Call("GetPower", VarArrayOf({"DB1", "U9", "KQXR52", ""}));
    // Without even a "*" row the answer keeps its shape, with each flag at N and an empty limits
    // list, so a caller can read it the same way. An argument of two elements is an error instead.
    EXPECT_EQ(power[1].AsString(), "N,N,N,NNNNNNNN");
    EXPECT_EQ(power[5][0].AsInteger(), 0);
    EXPECT_THROW(Server.Call("GetPower", VarArrayOf({"DB1", "U9"})), vcl::EOleException);
}

// A one-off job record as the form sends it: texts made wide, arrays from 1.
Variant JobRecord() {
    // The environment counts from 1, and its second item repeats its own length, 12. Dates are day
    // numbers with the time as a fraction, so 45357.5 is noon on 6 March 2024.
    Variant env = vcl::VarArrayCreate({1, 12});
    const Variant items[] = {Variant(u"KQXR52"), 12, 1, Variant(u"C01"), Variant(u"U1"),
                             Variant(u"DB1"), Variant::FromDate(45357.5), Variant(u"KQXR52S.Class1"),
                             Variant(u"R"), 0, Variant::FromDate(45357.5), Variant(u"")};
    for (int i = 0; i < 12; ++i)
        vcl::VarArrayPut(env, items[i], {i + 1});
    Variant texts = vcl::VarArrayCreate({1, 1}), values = vcl::VarArrayCreate({1, 1});
    // A condition is a pair of label and control name. Its value sits at the same index in the
    // second array, so both arrays need the same bounds.
    vcl::VarArrayPut(texts, VarArrayOf({Variant(u"制表日期"), Variant(u"edPrintDate")}), {1});
    vcl::VarArrayPut(values, Variant(u"20240506"), {1});
    return VarArrayOf({env, texts, values});
}

TEST_F(AppServer, RequestStoresTheJobRecordAsJson) {
    Variant record = JobRecord();
    const std::string number = Server.CallRef("Request", record).AsString();
    EXPECT_EQ(number, "00000001");
    const TJobRow job = Job(number);
    EXPECT_EQ(job.Method, "Request");
    EXPECT_EQ(job.Status, "QUEUED");
    // The comparison uses a newly built record, because the one passed by reference could have
    // been changed by the call.
    EXPECT_EQ(job.Record, vcl::VariantToJson(JobRecord()));
    // The literal text pins the stored format: the lower bound 1 and the mark for wide texts must
    // both be written, or the record could not be rebuilt as it was sent.
    EXPECT_NE(job.Record.find(R"({"low":1,"items":[{"wide":"KQXR52"},12,1,)"), std::string::npos)
        << job.Record;
    EXPECT_TRUE(vcl::testing::SameVariant(vcl::JsonToVariant(job.Record), JobRecord()));
    vcl::TDateTime submitted;
    EXPECT_TRUE(vcl::TryParseJsonDate(job.SubmitTime, submitted)) << job.SubmitTime;
    EXPECT_EQ(Server.Call("Request", JobRecord()).AsString(), "00000002");
}

TEST_F(AppServer, RequestRefusesMalformedRecords) {
    Variant shortEnv = JobRecord();
    // Replaces only the environment, so the outer array still has its valid bounds 0..2 and the
    // check on the item count is the one that answers.
    vcl::VarArrayPut(shortEnv, VarArrayOf({"KQXR52"}), {0});
    Variant noProgram = JobRecord();
    Variant env = noProgram[0];
    // A single blank counts as no program code. The environment is taken out, changed and put back
    // into the record.
    vcl::VarArrayPut(env, Variant(u" "), {1});
    vcl::VarArrayPut(noProgram, env, {0});
    Variant mismatch = JobRecord();
    // Texts run 1..1 and values 1..2. The last case has one text and one value, but at 1 and 0, so
    // equal counts are not enough.
    vcl::VarArrayPut(mismatch, vcl::VarArrayCreate({1, 2}), {2});
    const struct {
        const char* Name;
        Variant Record;
        const char* Part;
    } cases[] = {
        {"not an array", "job", "作业记录应为一维数组"},
        {"four elements", VarArrayOf({1, 2, 3, 4}), "0..2 或 0..4, 而不是 0..3"},
        {"short environment", shortEnv, "至少 9 项"},
        {"no program code", noProgram, "缺少程序代码"},
        {"texts and values differ", mismatch, "条件文字 (下标 1..1) 与条件值 (下标 1..2) 不对应"},
        {"texts and values from other bounds",
         VarArrayOf({JobRecord()[0], JobRecord()[1], VarArrayOf({"v"})}), "(下标 0..0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // "ERROR" stands in place of the job number, and the reason has to be read from
        // ErrorDescript. Request1 refuses the same records.
        EXPECT_EQ(Server.Call("Request", c.Record).AsString(), "ERROR");
        EXPECT_NE(Error().find(c.Part), std::string::npos) << Error();
        EXPECT_EQ(Server.Call("Request1", c.Record, "PC1").AsString(), "ERROR");
    }
    // Both arrays get bounds 0..0 so that they match each other and the refusal comes from the
    // byte 0xFF, which never occurs in UTF-8.
    Variant badText = JobRecord();
    vcl::VarArrayPut(badText, VarArrayOf({"\xff"}), {2});
    vcl::VarArrayPut(badText, VarArrayOf({"t"}), {1});
    EXPECT_EQ(Server.Call("Request", badText).AsString(), "ERROR");
    EXPECT_NE(Error().find("not valid UTF-8"), std::string::npos) << Error();
}

TEST_F(AppServer, Request1AndUpdateStatus1) {
    const std::string first = Server.Call("Request1", JobRecord(), "PC-01").AsString();
    const std::string second = Server.Call("Request1", JobRecord(), "PC-02").AsString();
    EXPECT_EQ(first, "00000001");
    EXPECT_EQ(second, "00000002");
    EXPECT_EQ(Job(first).Method, "Request1");
    EXPECT_EQ(Job(first).Computer, "PC-01");
    // Request1 stores REGISTERED where Request stores QUEUED, and it keeps the computer name.
    EXPECT_EQ(Job(first).Status, "REGISTERED");

    // These are variables because UpdateStatus1 takes them by reference. The 12 milliseconds come
    // back as ".012" in the stored time.
    Variant number = first, messages = "W;000004;;", when = Variant::FromDate(
        vcl::ComposeDateTime(vcl::EncodeDate(2024, 5, 6), vcl::EncodeTime(9, 10, 11, 12)));
    EXPECT_TRUE(Server.CallRef("UpdateStatus1", number, messages, when).IsEmpty());
    EXPECT_EQ(number.AsString(), first);
    const TJobRow done = Job(first);
    EXPECT_EQ(done.Status, "DONE");
    EXPECT_EQ(done.Messages, "W;000004;;");
    EXPECT_EQ(done.StatusTime, "2024-05-06T09:10:11.012");
    EXPECT_EQ(Job(second).Status, "REGISTERED");

    // This is what a refused Request1 returns. A client that passes it on as a job number must get
    // an exception and not a silent update of nothing.
    Variant unknown = "ERROR";
    EXPECT_THROW(Server.CallRef("UpdateStatus1", unknown, messages, when), vcl::EOleException);
    EXPECT_EQ(Error(), "作业不存在: ERROR");
}

TEST_F(AppServer, ObjectsShareTheDatabaseButNotTheirState) {
    const Variant other = vcl::CreateOleObject(kAppServerProgID);
    EXPECT_EQ(Text("InsertConTable", Scheme("A", "U1", "", false)), "");
    // The load belongs to the object it was called on: the other object sees the new row, high
    // bound 0, while Server still delivers none. The error text is separate in the same way.
    other.Call("LoadTable", VarArrayOf({"U1", "KQXR52"}));
    EXPECT_EQ(vcl::VarArrayHighBound(other.Call("AS_GetRecords", "pvdConSave")[1], 1), 0);
    EXPECT_TRUE(Rows().empty()); // this object loaded nothing
    EXPECT_EQ(Server.Call("Request", "bad").AsString(), "ERROR");
    EXPECT_EQ(other.Get("ErrorDescript").AsString(), "");
}

TEST_F(AppServer, JobNumbersStayUniqueUnderConcurrentServers) {
    constexpr int kThreads = 4, kJobs = 15;
    std::vector<std::vector<std::string>> numbers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own server object and shares only the database file, so unique
            // numbers have to come from the database. Each thread also writes only to its own slot
            // of the presized vector, which needs no lock.
            TdmReportCounter server(Database());
            std::vector<Variant> args{JobRecord(), "PC"};
            for (int i = 0; i < kJobs; ++i)
                numbers[t].push_back(server.Invoke("Request1", vcl::TInvokeKind::Method, args).AsString());
        });
    for (std::thread& t : threads)
        t.join();
    std::set<std::string> distinct;
    for (const auto& list : numbers)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), std::size_t{kThreads * kJobs});
    // The count of 60 alone would not catch a single failure: 59 numbers plus one "ERROR" are also
    // 60 distinct texts.
    EXPECT_EQ(distinct.count("ERROR"), 0u);
}

} // namespace
} // namespace kqxr
