// TfrmBaseOpt: the layout of the system page, its date lookups and the
// completion notice.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/VkRadioButton.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/XmlText.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/SpinEdit.h"

namespace kqxr {

using namespace vcl;

// The inherited layout runs first and the positions here override it. Coordinates and tab orders
// count within each control's parent, which is why the tab orders start at 0 again for the radio
// buttons and for the boxes in pnlTime.
void TfrmBaseOpt::InitSystemPage() {
    TfrmBaseGene::InitSystemPage();
    // Minimum sizes only: a height of 200 becomes 275, while 300 stays.
    if (Height() < 275) SetHeight(275);
    if (Width() < 340) SetWidth(340);
    edPrintDate->SetTabOrder(0);
    grpGenTime->SetBounds(8, 41, 220, 115);
    grpGenTime->SetTabOrder(1);
    rdoRealTime->SetBounds(5, 12, rdoRealTime->Width(), rdoRealTime->Height());
    rdoRealTime->SetTabOrder(0);
    rdoQueue->SetBounds(5, 28, rdoQueue->Width(), rdoQueue->Height());
    rdoQueue->SetTabOrder(1);
    rdoExceptTime->SetBounds(5, 43, rdoExceptTime->Width(), rdoExceptTime->Height());
    rdoExceptTime->SetTabOrder(2);
    // Top 60 plus height 50 ends at 110, inside the group's height of 115.
    pnlTime->SetBounds(15, 60, 200, 50);
    pnlTime->SetTabOrder(3);
    edDate->SetBounds(1, 1, edDate->Width(), edDate->Height());
    edDate->SetTabOrder(0);
    edHour->SetBounds(1, 27, edHour->Width(), edHour->Height());
    edHour->SetTabOrder(1);
    edMin->SetBounds(64, 27, edMin->Width(), edMin->Height());
    edMin->SetTabOrder(2);
    edSec->SetBounds(130, 27, edSec->Width(), edSec->Height());
    edSec->SetTabOrder(3);
    lalHour->SetBounds(36, 32, lalHour->Width(), lalHour->Height());
    lblMin->SetBounds(100, 32, lblMin->Width(), lblMin->Height());
    lblSec->SetBounds(165, 32, lblSec->Width(), lblSec->Height());
    // Placed again beside the moved date box.
    btnDate->SetAutoAlign(false);
    btnDate->SetAutoAlign(true);
    // The group above ends at 41 + 115 = 156, so 162 leaves a gap of 6.
    chkNotify->SetBounds(10, 162, chkNotify->Width(), chkNotify->Height());
    chkNotify->SetTabOrder(2);
    // Western captions are longer.
    btnNotify->SetBounds(GetUICodePage() == "437" ? 160 : 108, 156, btnNotify->Width(),
                         btnNotify->Height());
}

void TfrmBaseOpt::F2KeyPressed(Word Key, TControl* Control) {
    TfrmBaseGene::F2KeyPressed(Key, Control);
    // The null test matters when one of the date boxes is itself null: a null Control would equal
    // it, and the call on it would follow.
    for (TMaskEdit* date : {edDate, meStartDate, meEndDate})
        if (Control != nullptr && Control == date) date->SetText(PickDate(date->Text()));
}

void TfrmBaseOpt::GetComputerNameText(std::string& Name) {
    try {
        // The qualifier is needed, since the plain name would find this member function instead. A
        // failure and an empty answer both end as "Unknown".
        Name = vcl::GetComputerNameText();
    } catch (const std::exception&) {
        Name.clear();
    }
    if (Name.empty()) Name = "Unknown";
}

// ------------------------------------------------------ completion notice

// The user id goes into an attribute, escaped so that the notice stays well
// formed.
std::string TfrmBaseOpt::DefaultRecipientXml(const std::string& UserID) {
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"" +
           vcl::XmlEscaped(UserID) + "\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>";
}

void TfrmBaseOpt::chkNotifyClick(TObject* Sender) {
    btnNotify->SetEnabled(chkNotify->Checked());
    // The default is made only while no notice text exists, so recipients already chosen survive
    // clearing and ticking the box again.
    if (chkNotify->Checked() && FNotifyXml.empty()) FNotifyXml = DefaultRecipientXml(FUserID);
}

} // namespace kqxr
