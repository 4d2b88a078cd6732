// TfrmBaseOpt: the recipients of the completion notice (the dialog behind
// btnNotify) and the portal settings it needs; on the earlier release line
// the notice's two check boxes instead.
#include "scheduling/BaseOpt.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/variant/Variant.h"
#include "scheduling/VkNotify.h"
#include "services/ReleaseLine.h"

#include <initializer_list>

namespace kqxr {

using namespace vcl;

bool TfrmBaseOpt::ReadPortalSetting(const std::string& Sql, std::string& Value) {
    Variant rows;
    try {
        GetCounter("SimpleSQL", VarArrayOf({Sql, "MA003"}), rows);
    } catch (const std::exception&) {
        return false; // unreadable: the previous value stands
    }
    if (!VarIsArray(rows) || VarArrayHighBound(rows, 1) < VarArrayLowBound(rows, 1)) return false;
    Variant row = rows[VarArrayLowBound(rows, 1)];
    if (!VarIsArray(row) || VarArrayHighBound(row, 1) < VarArrayLowBound(row, 1)) return false;
    Value = VarToStr(row[VarArrayLowBound(row, 1)]);
    return true;
}

void TfrmBaseOpt::btnNotifyClick(TObject* Sender) {
    // The earlier release line has neither the recipient dialogs nor the portal.
    if (!ReleaseLine().NoticeRecipients) return;
    ReadPortalSetting("SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ", FPortalStartup);
    ReadPortalSetting("SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", FPortalAddress);
    FNotifyXml = EditRecipients(this, FNotifyXml, FPortalStartup, FPortalAddress);
}

void TfrmBaseOpt::PrepareNoticeControls() {
    if (ReleaseLine().NoticeRecipients) return;
    chkNotify->SetVisible(false);
    btnNotify->SetVisible(false);
    for (TControl* control : std::initializer_list<TControl*>{grpAlarm, chkAlarm, chkVkPager})
        control->SetVisible(true);
}

Variant TfrmBaseOpt::NoticeItem() const {
    if (ReleaseLine().NoticeRecipients) return chkNotify->Checked() ? Variant(FNotifyXml) : Variant("");
    constexpr int kNoNotice = 1, kMessage = 1, kPager = 2;
    return kNoNotice + (chkAlarm->Checked() ? kMessage : 0) + (chkVkPager->Checked() ? kPager : 0);
}

} // namespace kqxr
