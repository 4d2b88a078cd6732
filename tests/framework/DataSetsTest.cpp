// The form's client data sets in the user interface's code page: labels
// converted once, string and memo texts converted on the way in and out,
// and the data set's own fields kept across opening and closing.
#include "FrameworkTestSupport.h"

#include "framework/ClientDataSet.h"
#include "framework/ClientDataSetField.h"
#include "framework/SocketConnection.h"
#include "localization/Translator.h"

using namespace framework_test;
using kqxr::TClientField;
using kqxr::TfrmBaseGene;
using kqxr::TwwClientDataSet;

namespace {

// A memo field's own text handler, which the form must leave alone.
class TOwnText : public vcl::TObject {
public:
    void GetText(TClientField* Sender, std::string& Text, bool DisplayText) { Text = "own:" + Sender->AsString(); }
};

class DataSetsFixture : public testing::Test {
protected:
    void Start(const std::string& uiCodePage) {
        kqxr::RegisterFrameworkClasses();
        kqxr::SetLanguageLibraryName(KQXR_BUILD_DIR "/bin/Vklanguage.so");
        Install = std::make_unique<TInstallation>(uiCodePage);
        Form = vcl::CreateForm<TfrmBaseGene>(nullptr);
        Form->MainMidas->SetAppServer(Variant(std::make_shared<TAppServer>(
            Calls, std::vector<std::vector<std::string>>{{"软件", "U01", "BASXR1", "f;", "着", "20240131"}})));
        Data = new TwwClientDataSet(Form);
        Data->SetName("cdsTest");
        Data->SetProviderName("pvdTest");
        Data->SetRemoteServer(Form->MainMidas);
        Name = Data->AddField("NCONDITION", kqxr::ftString);
        Name->SetDisplayLabel("方案名称");
        Memo = Data->AddField("VCONDITION", kqxr::ftMemo);
        Memo->OnGetText = vcl::MakeEvent<&TOwnText::GetText>(&Own);
        Number = Data->AddField("CREATOR", kqxr::ftInteger);
        Number->SetDisplayLabel("数量");
    }
    void TearDown() override {
        delete Form;
        kqxr::SetLanguageLibraryName("Vklanguage.so");
    }

    std::unique_ptr<TInstallation> Install;
    TDialogRecorder Dialogs;
    TCalls Calls;
    TOwnText Own;
    TfrmBaseGene* Form = nullptr;
    TwwClientDataSet* Data = nullptr;
    TClientField* Name = nullptr;
    TClientField* Memo = nullptr;
    TClientField* Number = nullptr;
};

struct TCodePageCase {
    const char* UICodePage;
    const char* NameLabel;   // after preparing
    const char* NumberLabel;
    const char* NameText;    // the stored "软件" as shown
};

class DataSetsCodePage : public DataSetsFixture, public testing::WithParamInterface<TCodePageCase> {};

TEST_P(DataSetsCodePage, LabelsAndTextsFollowTheInterface) {
    const TCodePageCase& c = GetParam();
    Start(c.UICodePage);
    Form->PrepareDataSets();
    EXPECT_FALSE(Data->ControlsDisabled());
    EXPECT_FALSE(Form->ClientDataSet1->ControlsDisabled());
    EXPECT_EQ(Name->DisplayLabel(), c.NameLabel);
    EXPECT_EQ(Number->DisplayLabel(), c.NumberLabel);
    // A field without a label of its own is labelled (and stays) by its name.
    EXPECT_EQ(Memo->DisplayLabel(), "VCONDITION");

    Data->Open();
    ASSERT_EQ(Data->Fields(0), Name); // the persistent field itself, settings and all
    EXPECT_EQ(Name->Text(), c.NameText);
    // Written back in the design's code page.
    Name->SetText(c.NameText);
    EXPECT_EQ(Data->FieldValue("NCONDITION").AsString(), "软件");
    // The memo keeps its own reader and gets the converting writer.
    EXPECT_EQ(Memo->Text(), "own:着");
    ASSERT_TRUE(Memo->OnSetText.Assigned());
    // Not a text field: no handlers.
    EXPECT_FALSE(Number->OnGetText.Assigned());
    EXPECT_FALSE(Number->OnSetText.Assigned());
    // Fields the packet brought along are new and were not prepared.
    TClientField* program = Data->FindField("programme");
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->Persistent());
    EXPECT_EQ(program->DataType(), kqxr::ftString);
    EXPECT_FALSE(program->OnGetText.Assigned());

    // Closing keeps the persistent fields with their handlers.
    Data->Close();
    ASSERT_EQ(Data->FieldCount(), 3);
    EXPECT_EQ(Data->FindField("PROGRAMME"), nullptr);
    EXPECT_TRUE(Name->OnGetText.Assigned());
    Data->Open();
    EXPECT_EQ(Name->Text(), c.NameText);
    EXPECT_TRUE(Dialogs.Dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    UICodePages, DataSetsCodePage,
    testing::Values(TCodePageCase{"950", "方案名稱", "數量", "軟件"},
                    TCodePageCase{"936", "方案名称", "数量", "软件"}),
    [](const testing::TestParamInfo<TCodePageCase>& info) { return std::string(info.param.UICodePage); });

TEST_F(DataSetsFixture, OpenRequiresThePersistentFields) {
    Start("936");
    Data->AddField("MISSING", kqxr::ftString);
    try {
        Data->Open();
        FAIL() << "opened without MISSING";
    } catch (const vcl::EInvalidOperation& e) {
        EXPECT_NE(e.Message().find("MISSING"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(Data->Active());
    EXPECT_EQ(Data->FieldCount(), 4);
}

TEST_F(DataSetsFixture, AddingFieldsIsRefusedWhenOpenOrTaken) {
    Start("936");
    EXPECT_THROW(Data->AddField("ncondition", kqxr::ftString), vcl::EInvalidOperation);
    Data->Open();
    EXPECT_THROW(Data->AddField("OTHER", kqxr::ftString), vcl::EInvalidOperation);
    EXPECT_THROW(Data->Fields(Data->FieldCount()), vcl::EListError);
}

// A data set that no form owns has no converter: its prepared texts fail
// loudly instead of showing unconverted.
TEST_F(DataSetsFixture, ATextFieldMovedAwayFromTheFormSaysSo) {
    Start("950");
    Form->PrepareDataSets();
    Data->Open();
    Form->RemoveComponent(Data);
    EXPECT_THROW(Name->Text(), vcl::EInvalidOperation);
    Form->InsertComponent(Data);
    EXPECT_EQ(Name->Text(), "軟件");
}

TEST(FieldTypeOfValue, PacketValuesGiveTheirTypes) {
    struct TCase {
        Variant Value;
        kqxr::TFieldType Type;
    } cases[] = {{Variant("a"), kqxr::ftString},   {Variant(vcl::WideString(u"a")), kqxr::ftWideString},
                 {Variant(5), kqxr::ftInteger},    {Variant(2.5), kqxr::ftFloat},
                 {Variant(true), kqxr::ftBoolean}, {vcl::Null(), kqxr::ftUnknown},
                 {Variant(), kqxr::ftUnknown}};
    for (const TCase& c : cases) EXPECT_EQ(kqxr::FieldTypeOfValue(c.Value), c.Type) << vcl::VarToStr(c.Value);
}

} // namespace
