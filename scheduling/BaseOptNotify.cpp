// TfrmBaseOpt: the recipients of the completion notice (the dialog behind
// btnNotify) and the portal settings it needs.
#include "scheduling/BaseOpt.h"

#include "platform/variant/Variant.h"
#include "scheduling/VkNotify.h"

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
    ReadPortalSetting("SELECT MA003 FROM VKRINTMA WHERE MA001='StartupPortal' ", FPortalStartup);
    ReadPortalSetting("SELECT MA003 FROM VKRINTMA WHERE MA001='Portal WS' ", FPortalAddress);
    FNotifyXml = EditRecipients(this, FNotifyXml, FPortalStartup, FPortalAddress);
}

} // namespace kqxr
