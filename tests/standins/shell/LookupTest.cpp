// The lookup service: F2GetData, ShowInputDay and GetPhrase from their three
// sources (queued answers, the shell's chooser, the headless rule).
#include "standins/shell/LookupService.h"
#include "tests/standins/shell/ShellFixture.h"

#include "platform/json/VariantJson.h"

#include <gtest/gtest.h>

namespace kqxr {
namespace {

using testing::OleError;
using vcl::Variant;
using vcl::VarArrayOf;

// Sends lookup, date and phrase requests to the service behind Com_F2Window and checks where each
// answer comes from. TRequest holds the values that vary, Build lays them out as the array the
// service reads, and Ask sends it to F2GetData. Service_() reaches the same object from C++ to
// queue answers and install choosers. A queued answer serves one call and goes before the lookup
// chooser; with neither, the service picks a record itself. Refused requests and F2MatchData must
// leave the queue as it is.
struct TRequest {
    const char* Table = "COPMA";
    const char* Kind = "01";
    Variant Keys = "";
    bool Multi = false;
    const char* Start = "";
    std::string Limits;
    const char* Company = "DEMO";
    const char* Database = "VKRDEMO";
};

class Lookup : public testing::EngineShellTest {
protected:
    Variant F2() const { return Service("Com_F2Window"); }
    // Builds the 19 elements, 0 to 18, whose positions are fixed. The window handle stands at 7,
    // the product id at 10, the limits at 14, the second flag at 15 before the first at 16, the
    // host at 17 and the user at 18. Elements 8, 9, 12 and 13 admit one value only, as the test of
    // malformed requests shows.
    Variant Build(const TRequest& r) const {
        return VarArrayOf({r.Table, r.Kind, r.Keys, r.Multi, r.Start, r.Company, r.Database, 0, 1,
                           false, 1, "", "", "", r.Limits, true, true, HostVar, "DEMO"});
    }
    Variant Ask(const TRequest& r) const { return F2().Call("F2GetData", Build(r)); }
    // A reference to the host's own object, so what is queued here is seen by calls made through
    // F2().
    TLookupService& Service_() { return Host->Lookup(); }
};

TEST_P(Lookup, AnswersQueuedAnswersInOrder) {
    // An answer is an array of records, and each record an array of columns: answer[0][0] is the
    // code of the first record chosen.
    const Variant chosen = VarArrayOf({VarArrayOf({"C0007", "上海东方"})});
    Service_().QueueLookupAnswer(chosen);
    // An Empty value is an entry of its own in the queue; it must not be taken for a queue without
    // answers.
    Service_().QueueLookupAnswer(Variant()); // the user chose nothing
    EXPECT_EQ(Service_().PendingLookupAnswers(), 2u);
    EXPECT_EQ(vcl::VariantToJson(Ask({})), vcl::VariantToJson(chosen));
    EXPECT_TRUE(Ask({}).IsEmpty());
    EXPECT_EQ(Service_().PendingLookupAnswers(), 0u);
    EXPECT_EQ(Ask({})[0][0].AsString(), "C0001"); // the queue is empty again
}

TEST_P(Lookup, AnswersTheFirstMatchingRecordHeadless) {
    TRequest staff;
    staff.Table = "CMSMK";
    // These keys leave only the staff whose column 4 is 3. The first of them is S0015, not the
    // first of the staff.
    staff.Keys = VarArrayOf({"3", "3"});
    TRequest twoKeys = staff;
    twoKeys.Start = "S003";
    TRequest limited;
    // Three fields, each closed by the character 3; the last one limits COPMA to codes that begin
    // with C02. The literals are split because a hex escape takes in every hex digit that follows:
    // in "\x031" the 1, and in "\x03COPMA" the C, would become part of the escape.
    limited.Limits = std::string("DEMO\x03") + "1\x03" + "COPMA:C02\x03";
    TRequest limitedStart = limited;
    // C0001 exists but lies outside the limits. The answer is then Empty, not the first customer
    // allowed.
    limitedStart.Start = "C0001";
    TRequest currency;
    currency.Table = "CMSMF";
    currency.Keys = VarArrayOf({""});
    // The start text need not be a full code: U finds USD.
    currency.Start = "U";
    TRequest footers;
    footers.Table = "CMSMS";
    footers.Keys = VarArrayOf({"2"});
    TRequest users;
    users.Table = "VKRMA";
    users.Kind = "04";
    // An Empty value for the keys, where the default is an empty text; both stand for a request
    // without keys.
    users.Keys = Variant();
    users.Multi = true;
    TRequest typed;
    typed.Start = "C0123";
    TRequest nothing;
    nothing.Start = "X";
    const struct {
        const char* Name;
        TRequest Request;
        const char* Code; // nullptr: nothing chosen
        int Column;
        const char* Value;
    } cases[] = {
        {"first customer", TRequest{}, "C0001", 1, "北京华星"},
        {"typed code", typed, "C0123", 0, "C0123"},
        {"typed nothing known", nothing, nullptr, 0, ""},
        {"salespeople only", staff, "S0015", 4, "3"},
        {"salesperson typed", twoKeys, "S0030", 3, "业务二部"},
        {"limited customers", limited, "C0200", 0, "C0200"},
        {"start outside the limits", limitedStart, nullptr, 0, ""},
        {"currency", currency, "USD", 1, "美元"},
        {"sign-offs", footers, "S01", 2, "制表："},
        {"users", users, "ADMIN", 3, "admin@vkr-demo.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Variant answer = Ask(c.Request);
        if (!c.Code) {
            EXPECT_TRUE(answer.IsEmpty());
            continue;
        }
        ASSERT_TRUE(answer.IsArray());
        // An upper bound of 0 means one record. That holds for the users too, although their
        // request allows several.
        EXPECT_EQ(vcl::VarArrayHighBound(answer, 1), 0);
        EXPECT_EQ(answer[0][0].AsString(), c.Code);
        EXPECT_EQ(answer[0][c.Column].AsString(), c.Value);
    }
}

TEST_P(Lookup, HandsTheChooserTheCandidates) {
    TRequest request;
    request.Table = "CMSMK";
    request.Keys = VarArrayOf({"3", "3"});
    request.Multi = true;
    request.Start = "S004";
    std::size_t seen = 0;
    // The chooser gets the request already read into fields and the rows left after the keys are
    // applied. Whatever it returns becomes the answer.
    Service_().SetLookupChooser([&](const TLookupRequest& r, const std::vector<Variant>& rows) {
        EXPECT_EQ(r.Table, "CMSMK");
        EXPECT_TRUE(r.Multi);
        EXPECT_EQ(r.StartText, "S004");
        EXPECT_EQ(r.UserId, "DEMO");
        for (const Variant& row : rows)
            EXPECT_EQ(row[4].AsString(), "3");
        seen = rows.size();
        // Leaves out the first row on purpose, so that the answer cannot be mistaken for the
        // record picked without a chooser.
        return VarArrayOf({rows[1], rows[2]});
    });
    const Variant answer = Ask(request);
    // The salespeople begin at S0015, so the 14 staff before it are missing. The start text S004
    // does not narrow the rows: the chooser sees all salespeople and gets the text separately.
    EXPECT_EQ(seen, static_cast<std::size_t>(kSampleStaffCount - 14));
    ASSERT_EQ(vcl::VarArrayHighBound(answer, 1), 1);
    // The second record returned is rows[2]: counted from S0015 at index 0, that is S0017.
    EXPECT_EQ(answer[1][0].AsString(), "S0017");

    Service_().QueueLookupAnswer(Variant("queued"));
    EXPECT_EQ(Ask(request).AsString(), "queued"); // a queued answer comes first
}

// The request as the condition form builds it: the limits a wide text,
// the window handle and product id integers, the flags in 15 and 16.
TEST_P(Lookup, ReadsTheFormsRequestElementByElement) {
    Variant request = Build({});
    // 65539 is 0x10003 and needs more than 16 bits; cut to 16 it would arrive as 3.
    request[7] = 65539;
    request[10] = 7;
    request[14] = Variant(vcl::WideString(u"DEMO\x03" u"1\x03" u"COPMA:C02\x03"));
    // The two flags get different values, since an exchange of elements 15 and 16 would go
    // unnoticed if both were true.
    request[15] = false; // the second flag
    request[16] = true;  // the first flag
    request[18] = "U01";
    TLookupRequest seen;
    Service_().SetLookupChooser([&](const TLookupRequest& r, const std::vector<Variant>& rows) {
        // Copies the request, so that its fields can be checked after the call has returned.
        seen = r;
        return rows.empty() ? Variant() : VarArrayOf({rows.front()});
    });
    const Variant answer = F2().Call("F2GetData", request);
    EXPECT_EQ(seen.WindowHandle, 65539);
    EXPECT_EQ(seen.ProductID, 7);
    EXPECT_EQ(seen.Limits, std::string("DEMO\x03" "1\x03" "COPMA:C02\x03"));
    EXPECT_FALSE(seen.Flag2);
    EXPECT_TRUE(seen.Flag1);
    EXPECT_EQ(seen.UserId, "U01");
    // The limits were applied to the candidates.
    ASSERT_TRUE(answer.IsArray());
    EXPECT_EQ(answer[0][0].AsString(), "C0200");
}

TEST_P(Lookup, RefusesMalformedRequestsAndKeepsTheQueue) {
    // Queued before the bad requests: each of them must be refused before an answer is taken from
    // the queue, or the count at the end would be 0.
    Service_().QueueLookupAnswer(Variant("kept"));
    TRequest unknown;
    unknown.Table = "ADMMB";
    TRequest elsewhere;
    elsewhere.Database = "OTHER";
    TRequest tooManyKeys;
    tooManyKeys.Keys = VarArrayOf({"C", "D"});
    TRequest badLimits;
    badLimits.Limits = "no limits text";
    // The fixed elements of the layout: one changed at a time.
    const auto changed = [this](int index, Variant value) {
        // Starts from a request that is otherwise valid, so the error can only concern the element
        // replaced.
        Variant request = Build({});
        request[index] = std::move(value);
        return request;
    };
    // Type and value are both checked: the text "1" is refused where the integer 1 belongs, and an
    // Empty value is refused where an empty text belongs. Each case compares part of the error
    // text, so a refusal for some other reason does not pass.
    const struct {
        const char* Name;
        Variant Request;
        const char* Error;
    } cases[] = {
        {"unknown table", Build(unknown), "No lookup of table \"ADMMB\""},
        {"other database", Build(elsewhere), "in database \"OTHER\""},
        {"too many keys", Build(tooManyKeys), "at most 1 keys"},
        {"bad limits", Build(badLimits), "Data-access limits"},
        {"short request", VarArrayOf({"COPMA", "01"}), "bounds 0..18"},
        {"element 8 not 1", changed(8, 0), "element 8 should be the integer 1"},
        {"element 8 a text", changed(8, "1"), "element 8 should be the integer 1"},
        {"element 9 true", changed(9, true), "element 9 should be False"},
        {"element 12 filled", changed(12, "x"), "element 12 should be an empty text"},
        {"element 13 empty", changed(13, Variant()), "element 13 should be an empty text"},
        {"element 17 no host", changed(17, "Host"), "element 17 should be the host object"},
        {"no array", Variant("COPMA"), "one-dimensional array"},
    };
    for (const auto& c : cases) {
        const std::string error = OleError([&] { F2().Call("F2GetData", c.Request); });
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
    }
    EXPECT_EQ(Service_().PendingLookupAnswers(), 1u);
    EXPECT_EQ(Ask({}).AsString(), "kept");
}

// The query without a window: the matches of the typed text, best first, at
// most the number asked for, within the keys and the limits; queued answers
// and choosers stay for F2GetData.
TEST_P(Lookup, F2MatchDataAnswersTheMatchesWithoutAWindow) {
    // Collects the first column of each record. When nothing matches the answer may be no array at
    // all, and the list stays empty.
    const auto codes = [](const Variant& answer) {
        std::vector<std::string> out;
        if (answer.IsArray())
            for (int i = vcl::VarArrayLowBound(answer, 1); i <= vcl::VarArrayHighBound(answer, 1); ++i)
                out.push_back(answer[i][0].AsString());
        return out;
    };
    // The limit travels as a second argument beside the request array, which has the same layout
    // as for F2GetData.
    const auto match = [this](TRequest r, Variant most) { return F2().Call("F2MatchData", Build(r), most); };
    Service_().QueueLookupAnswer(Variant("kept"));
    // Stays false unless F2MatchData asks the chooser, which is checked at the end.
    bool chooserAsked = false;
    Service_().SetLookupChooser([&](const TLookupRequest&, const std::vector<Variant>&) {
        chooserAsked = true;
        return Variant();
    });
    TRequest customers;
    customers.Start = "C01";
    TRequest limited = customers;
    // No code begins with both C01, as typed, and C02, as the limits demand, so nothing is left.
    limited.Limits = std::string("DEMO\x03") + "1\x03" + "COPMA:C02\x03";
    TRequest currency;
    currency.Table = "CMSMF";
    currency.Keys = VarArrayOf({""});
    currency.Start = "S";
    TRequest blank;
    // Blanks alone count as nothing typed and give no records, not the whole table.
    blank.Start = "  ";
    const struct {
        const char* Name;
        TRequest Request;
        int Most;
        std::vector<std::string> Codes;
    } cases[] = {
        {"code prefix, at most 3", customers, 3, {"C0100", "C0101", "C0102"}},
        {"outside the limits", limited, 10, {}},
        {"currency codes in order", currency, 10, {"SAR", "SEK", "SGD"}},
        {"nothing typed", blank, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(codes(match(c.Request, c.Most)), c.Codes);
    }
    // The shell's own matcher decides when installed.
    Service_().SetRecordMatcher([](const std::vector<Variant>& candidates, const std::string& text) {
        EXPECT_EQ(text, "S");
        // A matcher returns positions in the candidates, best first. This one ranks the last
        // candidate before the first, an order that could not come from sorting by code.
        return std::vector<int>{static_cast<int>(candidates.size()) - 1, 0};
    });
    const std::vector<std::string> two = codes(match(currency, 2));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1], "AED"); // the first currency in code order, ranked second
    // The list is cut after the ranking, so a limit of 1 keeps the record ranked best, not the
    // first by code.
    EXPECT_EQ(codes(match(currency, 1)), std::vector<std::string>{two[0]});
    // 0 and 101 lie just outside the range of 1 to 100, and "x" is no number.
    for (Variant most : {Variant(0), Variant(101), Variant("x")}) {
        const std::string error = OleError([&] { match(customers, most); });
        EXPECT_NE(error.find("F2MatchData answers 1 to 100 records"), std::string::npos) << error;
    }
    TRequest unknown;
    unknown.Table = "ADMMB";
    EXPECT_NE(OleError([&] { match(unknown, 5); }).find("No lookup of table"), std::string::npos);
    EXPECT_FALSE(chooserAsked);
    EXPECT_EQ(Service_().PendingLookupAnswers(), 1u);
}

TEST_P(Lookup, ShowInputDayAnswersADate) {
    // The array holds the calendar flag, the proposed date and the database, in this order.
    const auto ask = [&](Variant start) {
        return F2().Call("ShowInputDay", VarArrayOf({false, start, "VKRDEMO"})).AsString();
    };
    EXPECT_EQ(ask("20240131"), "20240131");      // headless: the proposed date
    EXPECT_EQ(ask("20240230"), "");              // no date
    EXPECT_EQ(ask("2024/01/31"), "");
    Service_().QueueDateAnswer("20241231");
    // An empty text may be queued as well: it is the answer when no date is chosen.
    Service_().QueueDateAnswer("");
    EXPECT_EQ(ask("20240131"), "20241231");
    EXPECT_EQ(ask("20240131"), "");
    // Seven digits, a month 13, a year too early and letters: each is refused at the moment of
    // queueing, not later when a request would use it.
    for (const char* bad : {"2024123", "20241301", "17521231", "abcdefgh"})
        EXPECT_THROW(Service_().QueueDateAnswer(bad), vcl::EInvalidOperation) << bad;
    // The two valid answers are used up and the refused ones were never added.
    EXPECT_EQ(Service_().PendingDateAnswers(), 0u);

    // Answers by the calendar flag: a valid date when it is set, which shows that the flag
    // arrives, and otherwise a text that the service must reject.
    Service_().SetDateChooser([](const TDateRequest& r) {
        return r.RocCalendar ? std::string("20200101") : std::string("not a date");
    });
    EXPECT_EQ(F2().Call("ShowInputDay", VarArrayOf({true, "", "VKRDEMO"})).AsString(), "20200101");
    // What a chooser returns is checked too, and the error quotes it.
    EXPECT_NE(OleError([&] { ask("20240131"); }).find("not a date"), std::string::npos);
    // An unknown database is refused although the date is valid; the next line leaves the database
    // out altogether.
    EXPECT_NE(OleError([&] { F2().Call("ShowInputDay", VarArrayOf({false, "20240131", "X"})); }),
              "");
    EXPECT_NE(OleError([&] { F2().Call("ShowInputDay", VarArrayOf({false, "20240131"})); }), "");
}

TEST_P(Lookup, GetPhraseAnswersAPhrase) {
    // CallRef is given variables, and the steps below change one of them at a time: first the
    // user, at the end the database.
    Variant user = "DEMO", db = "VKRDEMO", window = 0;
    EXPECT_EQ(F2().CallRef("GetPhrase", user, db, window).AsString(), "示范用户的常用语");
    user = "LINA";
    EXPECT_EQ(F2().CallRef("GetPhrase", user, db, window).AsString(), "请于月底前完成对账");
    // Serves the next call only; the one after it reaches the chooser.
    Service_().QueuePhraseAnswer("脚本的常用语");
    EXPECT_EQ(F2().CallRef("GetPhrase", user, db, window).AsString(), "脚本的常用语");
    Service_().SetPhraseChooser([](const std::string& u, const std::vector<std::string>& phrases) {
        // Puts the user and the number of phrases into the answer: LINA:2 shows that the chooser
        // got the two phrases of LINA.
        return u + ":" + std::to_string(phrases.size());
    });
    EXPECT_EQ(F2().CallRef("GetPhrase", user, db, window).AsString(), "LINA:2");
    // The database is checked even with a chooser installed, which would otherwise have answered.
    db = "OTHER";
    EXPECT_NE(OleError([&] { F2().CallRef("GetPhrase", user, db, window); }), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Lookup, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr
