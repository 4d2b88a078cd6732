// The controls a condition scheme stores, the scheme panel hidden when
// there are none, and the completion notice's check box.
#include "tests/scheduling/BaseOptTestSupport.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "controls/VkRadioGroup.h"
#include "controls/VkSpin.h"
#include "controls/VkrEdit.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/TabSheet.h"

using namespace opt_test;

namespace {

using BaseOptSchemes = OptFixture;

// Owner and parent are passed separately because they can differ: a control inside the panel is
// still owned by the form. The name may be empty, which one test relies on.
template <class T> T* Put(vcl::TComponent* owner, vcl::TWinControl* parent, const std::string& name) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

// The controls cover each kept property: text, itemindex, checked and style. Three of them sit
// inside a panel, to show that nesting does not hide a control from the list.
TEST_F(BaseOptSchemes, TheListNamesEachConditionControlWithTheValueItKeeps) {
    TOptForm* form = Make();
    vcl::TTabSheet* page = form->tsOption1;
    Put<vcl::TEdit>(form, page, "edName");
    Put<vcl::TMemo>(form, page, "meNote");
    Put<vcl::TComboBox>(form, page, "cboKind");
    Put<vcl::TCheckBox>(form, page, "chkPlain");
    Put<kqxr::TBitCheckBox>(form, page, "chk09");
    auto* panel = Put<vcl::TPanel>(form, page, "pnlInner");
    Put<vcl::TRadioButton>(form, panel, "rdoA");
    Put<kqxr::TVkSpinEdit>(form, panel, "seDays");
    Put<kqxr::TVkEdit>(form, panel, "edCurrency");
    Put<kqxr::TVkRadioGroup>(form, page, "rgSort");
    Put<kqxr::TSelectPanel>(form, page, "spCustomer");
    // No name: not kept.
    Put<vcl::TEdit>(form, page, "");
    form->BuildSchemeFieldList();
    // The memo and the panel itself add no entry, but the panel's children do, ahead of the
    // controls placed after it. Every entry, the last included, ends with a semicolon.
    EXPECT_EQ(form->FSchemeFields,
              "edName.text;cboKind.itemindex;chkPlain.checked;chk09.checked;rdoA.checked;"
              "seDays.text;edCurrency.text;rgSort.itemindex;spCustomer.style;");
    // Made anew each time, and the system and periodic pages never count
    // (edPrintDate, edDate, meStartDate ... are there).
    form->BuildSchemeFieldList();
    // The search starts at 1 to skip the rightful entry at position 0. A hit further on would mean
    // the second build appended to the old list.
    EXPECT_EQ(form->FSchemeFields.find("edName.text;", 1), std::string::npos);
    EXPECT_EQ(form->FSchemeFields.find("edPrintDate"), std::string::npos);
    EXPECT_EQ(form->FSchemeFields.find("meStartDate"), std::string::npos);
}

TEST_F(BaseOptSchemes, TheSchemePanelHidesWhenThereIsNothingToStore) {
    TOptForm* form = Make();
    // The list is not built by hand here, so this call has to build it and set the panel's
    // visibility from the result.
    form->JobSettingsApplied();
    EXPECT_EQ(form->FSchemeFields, "");
    EXPECT_FALSE(form->pnlCondition->Visible());

    // A second form is needed because the first has no condition controls. It is created directly,
    // not through Make, and this test deletes it itself.
    TOptForm* other = vcl::CreateForm<TOptForm>(nullptr);
    Put<vcl::TEdit>(other, other->tsOption1, "edName");
    other->JobSettingsApplied();
    EXPECT_EQ(other->FSchemeFields, "edName.text;");
    EXPECT_TRUE(other->pnlCondition->Visible());
    delete other;
}

TEST_F(BaseOptSchemes, TheNoticeStartsWithTheUserAsRecipient) {
    TOptForm* form = Start();
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"U01\" Name=\"\" Type=\"5\" "
        "Msg=\"YNN\"/></Root>";
    // Each click toggles the box, so the three clicks in this test mean on, off and on again. The
    // checks depend on the box starting unchecked.
    form->chkNotify->Click();
    EXPECT_TRUE(form->btnNotify->Enabled());
    EXPECT_EQ(form->FNotifyXml, xml);
    // Off: the button goes, the recipients stay.
    form->chkNotify->Click();
    EXPECT_FALSE(form->btnNotify->Enabled());
    EXPECT_EQ(form->FNotifyXml, xml);
    // Recipients chosen earlier are not replaced by the default.
    form->FNotifyXml = "N";
    // The text does not have to be XML to count as chosen: the single letter survives the box
    // being switched on.
    form->chkNotify->Click();
    EXPECT_EQ(form->FNotifyXml, "N");
}

// The ampersand has to be escaped before the other characters or in the same pass. Otherwise the
// one in an already written &lt; would be escaped again and become &amp;lt;.
TEST(BaseOptRecipients, MarkupInTheUserIdIsEscaped) {
    EXPECT_EQ(kqxr::TfrmBaseOpt::DefaultRecipientXml("a\"<&>"),
              "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"a&quot;&lt;&amp;&gt;\" "
              "Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
}

} // namespace
