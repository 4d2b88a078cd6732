// TfrmKQXR52: the report's condition texts and values (items 1..10) and
// the report format code.
#include "report/KQXR52CF.h"

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "controls/VkrEdit.h"

#include <exception>

namespace kqxr {

using namespace vcl;

namespace {

Variant Flag(const TBitCheckBox* box) { return Variant(box->Checked() ? "Y" : "N"); }

// The component name in second place is what BuildDateRuleArray uses to find the condition whose
// component a date rule moves.
Variant TextItem(const std::string& caption, const TComponent* component) {
    return VarArrayOf({Variant(caption), Variant(component->Name())});
}

} // namespace

std::string TfrmKQXR52::ReportFormatCode() const {
    // chk09 decides first, so the state of chk10 cannot matter while chk09 is off.
    if (!chk09->Checked()) return "C";
    return chk10->Checked() ? "B" : "A";
}

// Each index here must name the same condition as in PutOwnConditionTexts, because texts and
// values are matched by position. Moving an item means changing both methods and the format of the
// report's input.
bool TfrmKQXR52::PutOwnConditionValues(Variant& Values) {
    try {
        PutRangeValue(sp01, Values, 1);
        PutRangeValue(sp02, Values, 2);
        PutRangeValue(sp03, Values, 3);
        Values[4] = Variant(ed04->Text());
        PutDateRange(sp05->BeginEdit()->Text(), sp05->EndEdit()->Text(), 5, Values);
        Values[6] = Flag(chk06);
        Values[7] = Flag(chk07);
        Values[8] = Flag(chk08);
        Values[9] = Flag(chk09);
        Values[10] = Flag(chk10);
        // Reached after the ten items were stored without an exception, so a failing item leaves
        // the format code as it was.
        SetReportFormat(ReportFormatCode());
    } catch (const std::exception& e) {
        // Items stored before the exception stay in Values; False tells the caller not to use
        // them.
        ReportError(e.what());
        return false;
    }
    return true;
}

bool TfrmKQXR52::PutOwnConditionTexts(Variant& Texts) {
    try {
        Texts[1] = TextItem(sp01->Caption(), sp01);
        Texts[2] = TextItem(sp02->Caption(), sp02);
        Texts[3] = TextItem(sp03->Caption(), sp03);
        Texts[4] = TextItem(ed04->Caption(), ed04);
        Texts[5] = TextItem(sp05->Caption(), sp05);
        Texts[6] = TextItem(chk06->Caption(), chk06);
        Texts[7] = TextItem(chk07->Caption(), chk07);
        Texts[8] = TextItem(chk08->Caption(), chk08);
        Texts[9] = TextItem(chk09->Caption(), chk09);
        Texts[10] = TextItem(chk10->Caption(), chk10);
    } catch (const std::exception& e) {
        ReportError(e.what());
        return false;
    }
    return true;
}

bool TfrmKQXR52::GetConditionValues(Variant& Values, int Count) {
    // The inherited items come first, and a failure there ends the call before any of the report's
    // own items is written.
    if (!TfrmBaseRpt::GetConditionValues(Values, Count)) return false;
    return PutOwnConditionValues(Values);
}

bool TfrmKQXR52::GetConditionTexts(Variant& Texts, int Count) {
    if (!TfrmBaseRpt::GetConditionTexts(Texts, Count)) return false;
    return PutOwnConditionTexts(Texts);
}

} // namespace kqxr
