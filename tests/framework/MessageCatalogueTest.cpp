// Message strings and the catalogue: splitting a message string,
// record-only numbers, the surplus of arguments, the unformatted fallback
// and a catalogue that cannot answer.
#include "FrameworkTestSupport.h"

#include "framework/MessageParts.h"
#include "platform/stdctrls/BitBtn.h"

using namespace framework_test;
using kqxr::TfrmBaseGene;
using kqxr::TMessageParts;

namespace {

// A catalogue answering fixed texts by "<type>;<number>"; any other id
// raises as an automation server would.
class TCatalogueHost : public vcl::TDispatchObject {
public:
    // The texts are fixed at construction. Asked notes each id before the lookup, so a request
    // that ends in the exception is recorded as well.
    explicit TCatalogueHost(std::map<std::string, std::string> texts)
        : TDispatchObject("Test.Catalogue"), FTexts(std::move(texts)) {
        AddMethod("GetMessage", 2, [this](Args& a) {
            Asked.push_back(vcl::VarToStr(a[0]) + ";" + vcl::VarToStr(a[1]));
            auto it = FTexts.find(Asked.back());
            if (it == FTexts.end()) throw vcl::EOleException("no message " + Asked.back(), "GetMessage", "Host");
            return Variant(it->second);
        });
    }
    // Ids in the order requested, joined as "<type>;<number>" exactly as the form passed them,
    // which shows whether a sign was removed.
    std::vector<std::string> Asked;

private:
    std::map<std::string, std::string> FTexts;
};

using Slots = std::array<std::string, TMessageParts::ArgumentSlots>;

// A number that isn't positive loses its first character, whatever that is: "-000004" becomes
// "000004" and "abc" becomes "bc". A closing semicolon ends the last argument and does not start
// another, while an empty argument in the middle keeps its slot, so "a;;c;" fills three slots.
TEST(MessagePartsTest, SplitsTypeNumberAndArguments) {
    struct {
        const char* Spec;
        const char* Type;
        const char* Number;
        bool Positive;
        Slots Args;
    } cases[] = {
        {"E;000038", "E", "000038", true, {}},
        {"E;000030;", "E", "000030", true, {}},
        {"I;-000004;JOB123", "I", "000004", false, {"JOB123"}},
        {"W;000002;条件;5;3", "W", "000002", true, {"条件", "5", "3"}},
        {"W;000002;a;;c;", "W", "000002", true, {"a", "", "c"}},
        {"R;abc;x", "R", "bc", false, {"x"}},
        {"E", "E", "", false, {}},
        {"", "", "", false, {}},
        // Ten arguments fill the ten slots.
        {"I;000004;1;2;3;4;5;6;7;8;9;10", "I", "000004", true,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        // More than ten: the text after the number is one argument.
        {"I;-000004;OK;JOB;1;2;3;4;5;6;7;8;9", "I", "000004", false, {"OK;JOB;1;2;3;4;5;6;7;8;9"}},
        {"I;000004;1;2;3;4;5;6;7;8;9;10;11;", "I", "000004", true, {"1;2;3;4;5;6;7;8;9;10;11"}},
    };
    for (const auto& c : cases) {
        TMessageParts spec = TMessageParts::Parse(c.Spec);
        EXPECT_EQ(spec.Type, c.Type) << c.Spec;
        EXPECT_EQ(spec.Number, c.Number) << c.Spec;
        EXPECT_EQ(spec.Positive, c.Positive) << c.Spec;
        // Compares all ten slots, so the unused ones must be empty.
        EXPECT_EQ(spec.Args, c.Args) << c.Spec;
    }
}

// Arguments left over are ignored, as "plain" shows. If the text can't be formatted, because %d
// meets a string or the specifier is unknown, the result is the raw text, a carriage return and
// all ten slots, each followed by a semicolon: "abc;2;" and eight more semicolons.
TEST(MessagePartsTest, TextThatDoesNotFormatListsEverySlot) {
    TMessageParts spec = TMessageParts::Parse("E;000001;abc;2");
    EXPECT_EQ(spec.FormatText("%s of %s"), "abc of 2");
    EXPECT_EQ(spec.FormatText("plain"), "plain");
    EXPECT_EQ(spec.FormatText("count %d"), "count %d\rabc;2;;;;;;;;;");
    EXPECT_EQ(spec.FormatText("%z"), "%z\rabc;2;;;;;;;;;");
}

// The form is neither initialised nor shown in SetUp; the messages need just a host object that
// answers GetMessage.
class MessageCatalogueTest : public testing::Test {
protected:
    void SetUp() override {
        kqxr::RegisterFrameworkClasses();
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Host = std::make_shared<TCatalogueHost>(std::map<std::string, std::string>{
            {"I;000004", "作业已提交: %s"},
            {"E;000005", "日期无效 %d"},
            {"W;000002", "%s 应有 %s 项, 第 %s 项为空"},
            {"E;000037", "必须输入"},
        });
        Form->FHostObject = Variant(Host);
    }
    void TearDown() override { delete Form; }
    TInstallation Install;
    TDialogRecorder Dialogs;
    // Shared with the form, so a test can still read Asked after replacing the form's host object.
    std::shared_ptr<TCatalogueHost> Host;
    TfrmBaseGene* Form = nullptr;
};

// A minus before the number means record without showing: the id asked for is "I;000004", the
// formatted text joins FMessageTexts and no dialog appears. The same number without the minus is
// shown.
TEST_F(MessageCatalogueTest, RecordOnlyNumbersAskTheCatalogueWithoutTheirSign) {
    Form->ShowMsg("I;-000004;JOB123");
    EXPECT_EQ(Host->Asked, std::vector<std::string>{"I;000004"});
    EXPECT_TRUE(Dialogs.Dialogs.empty());
    EXPECT_EQ(Form->FMessageTexts, "作业已提交: JOB123; ");
    Form->ShowMsg("I;000004;JOB123");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"作业已提交: JOB123"});
}

// The answer has eleven fields, one more than there are slots, so it is taken as a single argument
// and fills the one %s with its semicolons intact.
TEST_F(MessageCatalogueTest, ServerAnswerWithManySemicolonsIsShownWhole) {
    const std::string answer = "JOB7;U01;C01;DB1;2026-12-22;13:20;Q1;P;0;ok;done";
    Form->ShowMsg("I;000004;" + answer);
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"作业已提交: " + answer});
    EXPECT_EQ(Form->FMessageSpecs, "I;000004;" + answer + "; ");
}

// The text given to ReportError equals the one the two W messages produced, so it adds its "E;-1"
// to the strings but nothing to the texts.
TEST_F(MessageCatalogueTest, RecordKeepsEveryMessageStringButEachTextOnce) {
    Form->ShowMsg("W;-000002;条件;5;3");
    Form->ShowMsg("W;-000002;条件;5;3");
    Form->ReportError("条件 应有 5 项, 第 3 项为空");
    Form->ShowMsg("E;-000037");
    EXPECT_EQ(Form->FMessageSpecs, "W;-000002;条件;5;3; W;-000002;条件;5;3; E;-1; E;-000037; ");
    EXPECT_EQ(Form->FMessageTexts, "条件 应有 5 项, 第 3 项为空; 必须输入; ");
    // An empty report clears both records.
    Form->ReportError("");
    EXPECT_EQ(Form->FMessageSpecs, "");
    EXPECT_EQ(Form->FMessageTexts, "");
}

// The two functions list different arguments in the fallback: ShowMsg goes through the ten slots,
// giving "abc" and ten semicolons, while ShowMsgFmt lists just the values it was given, "abc;7;".
TEST_F(MessageCatalogueTest, MismatchedTextIsShownUnformatted) {
    Form->ShowMsg("E;000005;abc");
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"日期无效 %d\rabc;;;;;;;;;;"});
    Dialogs.Dialogs.clear();
    EXPECT_EQ(Form->ShowMsgFmt("E", "000005", 0, {std::string("abc"), 7}), vcl::mrOk);
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"日期无效 %d\rabc;7;"});
    // ShowMsgFmt records nothing.
    EXPECT_EQ(Form->FMessageSpecs, "E;000005;abc; ");
}

// An id the host raises on and a form without a host give the same fallback, and the exception
// does not reach the caller. In the last message the argument x is dropped, since the fallback
// text has no place for it.
TEST_F(MessageCatalogueTest, CatalogueThatCannotAnswerGivesTheFallback) {
    EXPECT_EQ(Form->GetMessageText("E", "999999"), "Can not Get Message\rType= E, ID= 999999 ");
    Form->FHostObject = vcl::Unassigned();
    EXPECT_EQ(Form->GetMessageText("W", "000014"), "Can not Get Message\rType= W, ID= 000014 ");
    Form->ShowMsg("E;-000005;x");
    EXPECT_EQ(Form->FMessageTexts, "Can not Get Message\rType= E, ID= 000005 ; ");
}

// With the focus on the cancel button, ShowMsg and ReportError return before they ask the
// catalogue or touch the record; even an empty ShowMsg leaves "kept; " alone. ShowMsgFmt does not
// look at the button and shows its dialog.
TEST_F(MessageCatalogueTest, CancelDropsReportsButNotFormattedMessages) {
    // The form has to be visible before its button can take the focus.
    Form->Show();
    Form->btnCancel->SetFocus();
    Form->ShowMsg("I;000004;JOB1");
    Form->ShowMsg("");
    Form->ReportError("x");
    EXPECT_TRUE(Host->Asked.empty());
    EXPECT_EQ(Form->FMessageSpecs, "");
    Form->FMessageSpecs = "kept; ";
    Form->ShowMsg("");
    EXPECT_EQ(Form->FMessageSpecs, "kept; ");
    Form->ShowMsgFmt("E", "000037", 0, {});
    EXPECT_EQ(Dialogs.Texts(), std::vector<std::string>{"必须输入"});
}

} // namespace
