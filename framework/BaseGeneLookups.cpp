// TfrmBaseGene: values looked up through the shell's services (the lookup
// windows, the date picker, code checks, counters, phrases) and the user's
// rights that every lookup carries. Texts cross to the services in the
// database code page and come back in the user interface's.
#include "framework/BaseGene.h"

#include "controls/SelectPnl.h"
#include "controls/SelectPnlListView.h"
#include "controls/SelectPnlParts.h"
#include "framework/LookupColumns.h"
#include "localization/CodeConverter.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/ui/Control.h"
#include "services/Date8.h"
#include "services/DelimitedText.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

// An empty string or an empty array still counts as a value; callers that care test for those
// themselves.
bool HasValue(const Variant& v) { return !VarIsEmpty(v) && !VarIsNull(v); }

// The 7th or 8th character of the rights item: only "N" withholds.
bool RightGranted(const std::string& Item, std::size_t Position) {
    // Position counts from 0, and an item too short to hold it grants the right: "YYYYYYN"
    // withholds position 6 but grants position 7.
    return Item.size() <= Position || Item[Position] != 'N';
}

} // namespace

// The service gets its request by position, so the order here is part of the call: Multi goes
// before Extra, and FLookupFlag2 before FLookupFlag1. Keys and Extra are put in as given;
// QueryLookup converts them beforehand.
Variant TfrmBaseGene::BuildLookupRequest(const std::string& TableCode,
                                         const std::string& QueryKind, const Variant& Keys,
                                         const std::string& Extra, bool Multi) {
    return VarArrayOf({TableCode, QueryKind, Keys, Multi, Extra, FCompanyID, FDBName,
                       static_cast<int>(Handle()), 1, false, FProductID, "", "", "",
                       Variant(FBaseLimits), FLookupFlag2, FLookupFlag1, FHostObject, FUserID});
}

void TfrmBaseGene::QueryLookup(const std::string& TableCode, const std::string& QueryKind,
                               const Variant& Keys, const std::string& Extra, bool Multi,
                               Variant& Data) {
    if (!HasValue(FLookupService)) {
        // Without a service the result is Empty, which LookupIntoPanel treats as no choice.
        Data = Unassigned();
        return;
    }
    Variant keys = VkConverter->UIToDB(Keys);
    std::string extra = VarToStr(VkConverter->UIToDB(Variant(Extra)));
    Data = FLookupService.Call("F2GetData",
                               BuildLookupRequest(TableCode, QueryKind, keys, extra, Multi));
    // The source is passed as a temporary copy because Data is also the output: the conversion can
    // then write its result without overwriting what it still reads.
    if (Converted) ConvertDBToUI(Variant(Data), Data);
}

Variant TfrmBaseGene::MatchLookup(const std::string& TableCode, const std::string& QueryKind,
                                  const Variant& Keys, const std::string& Text, int Most) {
    if (!HasValue(FLookupService)) return Unassigned();
    Variant keys = VkConverter->UIToDB(Keys);
    std::string text = VarToStr(VkConverter->UIToDB(Variant(Text)));
    Variant data = FLookupService.Call("F2MatchData", BuildLookupRequest(TableCode, QueryKind, keys, text, false),
                                       Variant(Most));
    if (Converted) ConvertDBToUI(Variant(data), data);
    return data;
}

void TfrmBaseGene::LookupIntoPanel(TWinControl* Control, const std::string& TableCode,
                                   bool AllColumns, const std::string& Extra, const Variant& Keys,
                                   const std::string& QueryKind) {
    auto* panel = Control != nullptr ? dynamic_cast<TSelectPanel*>(Control->Owner()) : nullptr;
    if (panel == nullptr) return;
    Variant data;
    if (Control == panel->ListView()) {
        QueryLookup(TableCode, QueryKind, Keys, Extra, true, data);
        if (!VarIsArray(data)) return;
        // One update block: the columns are sized and the list repainted
        // once for the whole answer, not once per row. A code already in the
        // list is not added again (a second pick of it).
        TListItems* rows = panel->ListView()->Items();
        std::unordered_set<std::string> listed;
        for (int r = 0; r < rows->Count(); ++r) listed.insert(rows->Item(r)->Caption());
        rows->BeginUpdate();
        try {
            for (int i = VarArrayLowBound(data, 1); i <= VarArrayHighBound(data, 1); ++i) {
                const Variant& record = data[i];
                std::vector<std::string> cells;
                if (panel->UseDiscard()) cells = {JoinLookupColumns(record, panel->Discard(), AllColumns)};
                else if (VarIsArray(record)) cells = LookupRowCells(record, AllColumns);
                if (!cells.empty() && listed.insert(cells[0]).second) panel->ListView()->AddRow(cells);
            }
        } catch (...) {
            rows->EndUpdate();
            throw;
        }
        rows->EndUpdate();
        return;
    }
    if (Control != panel->BeginEdit() && Control != panel->EndEdit()) return;
    QueryLookup(TableCode, QueryKind, Keys, Extra, false, data);
    if (!HasValue(data)) return;
    // An empty array is a choice of nothing, like Empty.
    if (VarIsArray(data) && VarArrayHighBound(data, 1) < VarArrayLowBound(data, 1)) return;
    Variant record = FirstLookupRecord(data);
    if (panel->UseDiscard())
        Control->SetText(JoinLookupColumns(record, panel->Discard(), AllColumns));
    else if (VarIsArray(record))
        Control->SetText(VarArrayHighBound(record, 1) < VarArrayLowBound(record, 1)
                             ? std::string()
                             : VarToStr(record[VarArrayLowBound(record, 1)]));
    else
        Control->SetText(VarToStr(record));
}

std::string TfrmBaseGene::PickDate(const std::string& Text) {
    if (!HasValue(FLookupService)) return "";
    std::string start = Text.size() == 8 ? Text : FormatDateTime("yyyymmdd", vcl::Date());
    Variant answer = FLookupService.Call(
        "ShowInputDay", VarArrayOf({FDateStyle > 3, start, FDBName}));
    std::string date = Trim(VarToStr(answer));
    if (date.empty()) return Text;
    return DateFieldText(Date8ToDateTime(date));
}

bool TfrmBaseGene::ValidateCode(const Variant& TableCode, const Variant& Kind,
                                const std::string& MsgType, int Index, Variant& Data,
                                const Variant& Keys) {
    // During a cancel the code counts as valid and Data is not touched.
    if (CancelIsActive()) return true;
    bool result = true;
    Variant record;
    // Keys without a value skip the check: the result stays true and Data ends up Empty.
    if (HasValue(Keys)) {
        result = CheckValue(VarToStr(TableCode), VarToStr(Kind), Index == -2, record, Keys);
        if (!result) {
            // Any other MsgType fails without a message. On failure Data keeps its earlier
            // content.
            if (MsgType == "E")
                ShowMsg("E;000001;" + GetMessageText("I", "000008"));
            else if (MsgType == "W")
                ShowMsg("W;000004;" + GetMessageText("I", "000008"));
            return false;
        }
    }
    Data = Unassigned();
    if (!HasValue(record)) return result;
    // An Index within the bounds picks one element and any other returns the whole record: for
    // bounds 0 to 3, Index 2 gives record[2] and Index -2 gives everything.
    if (VarIsArray(record) && Index >= VarArrayLowBound(record, 1) &&
        Index <= VarArrayHighBound(record, 1))
        Data = record[Index];
    else
        Data = record;
    return result;
}

void TfrmBaseGene::GetCounter(const std::string& Name, const Variant& Keys, Variant& Value) {
    Value = Unassigned();
    if (!HasValue(FCounterService)) return;
    Variant name = UpperCase(Name);
    // A local copy, since Keys is const and the call is given variables for its arguments.
    Variant keys = Keys;
    Variant place = VarArrayOf({FCompanyID, FDBName});
    Value = FCounterService.CallRef("GetCounter", name, keys, place);
    if (Converted) ConvertDBToUI(Variant(Value), Value);
}

// Takes the two lookup rights and the limits that BuildLookupRequest sends with each request.
void TfrmBaseGene::ApplyUserPower(const Variant& Power) {
    std::string rights;
    try {
        rights = GetDelimitedItem(VarToStr(Power[1]), ",", 4);
        // For the item "YYYYYYNY" FLookupFlag1 becomes false and FLookupFlag2 true.
        FLookupFlag1 = RightGranted(rights, 6);
        FLookupFlag2 = RightGranted(rights, 7);
    } catch (const std::exception&) {
        // Rights that cannot be read are withheld, unlike an item that is merely too short, which
        // grants them.
        FLookupFlag1 = false;
        FLookupFlag2 = false;
    }
    // Outside the try block: a failure here reaches the caller with the flags already set and
    // JobSettingsApplied not called.
    FBaseLimits = PackCountedList(VarToStr(Power[4]), Power[5]);
    // Called last, so that the flags and limits are in place when it runs.
    JobSettingsApplied();
}

void TfrmBaseGene::PickPhrase(TControl* Control) {
    if (!HasValue(FLookupService) || Control == nullptr) return;
    Variant user = FUserID;
    Variant database = FDBName;
    Variant window = static_cast<int>(Handle());
    Variant answer = FLookupService.CallRef("GetPhrase", user, database, window);
    if (Converted) ConvertDBToUI(Variant(answer), answer);
    std::string phrase = VarToStr(answer);
    // An empty answer leaves the control's text as it was.
    if (!phrase.empty()) Control->SetText(phrase);
}

} // namespace kqxr
