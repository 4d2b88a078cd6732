// Environment item 12 in both release lines' shapes: the recipient text of
// the current line and the earlier line's number, read as a notice and
// accepted (or refused) by the server's "Request".
#include "standins/appserver/JobNotice.h"

#include "platform/json/VariantJson.h"
#include "platform/rtl/Exception.h"
#include "platform/variant/ComObj.h"
#include "standins/appserver/AppServerClass.h"
#include "standins/appserver/AppServerStore.h"
#include "tests/standins/appserver/TempFolder.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// The first two tests call ReadJobNotice directly: a table of items with the flags and recipient
// text each must give, and a list of items that must raise EVariantError. The third sends whole
// job records through a server object registered over a temporary SQLite file and reads the stored
// rows back. There a refusal shows as the answer "ERROR" with the reason in ErrorDescript, not as
// an exception.
const char* const kRecipients =
    R"(<?xml version="1.0" encoding="GB2312"?><Root><R1 ID="U1" Name="" Type="5" Msg="YNN"/></Root>)";

TEST(JobNotice, EachShapeOfItem12) {
    // The expected flags follow the number less one, read as two bits: 1 gives none, 2 the
    // message, 3 the pager, 4 both. Text sets neither flag, and "N" counts as no recipients.
    const struct {
        const char* Name;
        Variant Item;
        bool Message, Pager;
        const char* Recipients;
    } cases[] = {
        {"recipients", Variant(kRecipients), false, false, kRecipients},
        {"wide recipients", Variant(u"<Root/>"), false, false, "<Root/>"},
        {"notice off", Variant(u""), false, false, ""},
        {"nobody chosen", Variant("N"), false, false, ""},
        {"shorter environment", Variant(), false, false, ""},
        {"1 nobody", Variant(1), false, false, ""},
        {"2 message", Variant(2), true, false, ""},
        {"3 pager", Variant(3), false, true, ""},
        {"4 both", Variant(4), true, true, ""},
        {"a small integer", VarAsType(Variant(4), vcl::varSmallint), true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TJobNotice notice = ReadJobNotice(c.Item);
        EXPECT_EQ(notice.Message, c.Message);
        EXPECT_EQ(notice.Pager, c.Pager);
        EXPECT_EQ(notice.Recipients, c.Recipients);
    }
}

TEST(JobNotice, NumbersOutsideTheFourAndOtherTypesAreRefused) {
    // The type is judged as well as the value: 2.0 and an array holding 2 are refused although the
    // integer 2 is accepted.
    for (const Variant& item : {Variant(0), Variant(5), Variant(-1), Variant(2.0), Variant(true),
                                Variant::FromDate(45357.0), VarArrayOf({2})})
        EXPECT_THROW(ReadJobNotice(item), vcl::EVariantError) << vcl::VariantToJson(item);
}

// A job record of either line, item 12 as given.
Variant JobRecord(const Variant& notice) {
    // The lower bound is 1 so that an index is the item's number; the loop below puts items[11],
    // the notice, at 12.
    Variant env = vcl::VarArrayCreate({1, 12});
    const Variant items[] = {Variant(u"KQXR52"), 12, 1, Variant(u"C01"), Variant(u"U1"),
                             Variant(u"DB1"), Variant::FromDate(45357.5), Variant(u"KQXR52S.Class1"),
                             Variant(u"R"), 0, Variant::FromDate(45357.5), notice};
    for (int i = 0; i < 12; ++i) vcl::VarArrayPut(env, items[i], {i + 1});
    return VarArrayOf({env, VarArrayOf({VarArrayOf({Variant(u"制表日期"), Variant(u"edPrintDate")})}),
                       VarArrayOf({Variant(u"20240506")})});
}

TEST(JobNotice, TheServerStoresEitherShapeAndRefusesAnUnknownNumber) {
    testing::TTempFolder folder;
    const std::string database = folder.Path() + "company.sqlite";
    // Registration comes first, since CreateOleObject finds the class by its program id.
    RegisterAppServerClass(database);
    Variant server = vcl::CreateOleObject(kAppServerProgID);
    for (const Variant& notice : {Variant(u"<Root/>"), Variant(3)}) {
        const std::string number = server.Call("Request", JobRecord(notice)).AsString();
        ASSERT_NE(number, "ERROR") << server.Get("ErrorDescript").AsString();
        TJobRow job;
        // A separate store object on the same file reads the row, so the job must really have
        // reached the database.
        ASSERT_TRUE(TAppServerStore(database).FindJob(number, job));
        EXPECT_EQ(job.Record, vcl::VariantToJson(JobRecord(notice)));
    }
    EXPECT_EQ(server.Call("Request", JobRecord(Variant(7))).AsString(), "ERROR");
    EXPECT_NE(server.Get("ErrorDescript").AsString().find("环境第 12 项"), std::string::npos)
        << server.Get("ErrorDescript").AsString();
    // Drops the reference to the server object before its class is unregistered.
    server = Variant();
    vcl::UnregisterOleClass(kAppServerProgID);
}

} // namespace
} // namespace kqxr
