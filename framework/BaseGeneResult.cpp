// TfrmBaseGene: the job record built from the form, and run parameters from the shell.
#include "framework/BaseGene.h"

#include "controls/DBLabel.h"
#include "controls/SelectPnl.h"
#include "framework/ResultShapes.h"
#include "localization/CodeConverter.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "services/PropUtils.h"

#include <exception>

namespace kqxr {

using namespace vcl;

namespace {

bool StartsWith(const std::string& text, const std::string& part) {
    return !part.empty() && text.compare(0, part.size(), part) == 0;
}

bool EndsWith(const std::string& text, const std::string& part) {
    return !part.empty() && text.size() >= part.size() &&
           text.compare(text.size() - part.size(), part.size(), part) == 0;
}

// A component the shell may name in its run parameters: one that holds a
// condition value the way schemes store them.
bool TakesValues(TComponent* component) {
    if (component == nullptr) return false;
    if (dynamic_cast<TSelectPanel*>(component) != nullptr) return true;
    if (dynamic_cast<TComboBox*>(component) != nullptr) return true;
    for (const char* property : {"ItemIndex", "Checked", "Text", "Lines"})
        if (HasPropByName(component, property)) return true;
    return false;
}

// One array of the record against its count: a wrong size gives "W;000002"
// with the high bound, a missing item "W;000003" with its index.
bool CheckCollected(TfrmBaseGene& form, const Variant& items, int count,
                    const std::string& labelId, const std::string& labelDefault) {
    const TResultItemsCheck check = CheckResultItems(items, count);
    if (check.Complete()) return true;
    std::string label;
    form.GetLangText("TfrmBaseGene", labelId, label, true, labelDefault);
    const std::string third =
        IntToStr(check.SizeMatches() ? check.MissingIndex : check.HighBound);
    form.ShowMsgFmt("W", check.SizeMatches() ? "000003" : "000002", 0,
                    {TVarRec(label), TVarRec(IntToStr(count)), TVarRec(third)});
    return false;
}

} // namespace

bool TfrmBaseGene::CollectResult() {
    if (FEnvCount <= 0 || (FConditionCount <= 0 && !FAutoRun)) {
        ShowMsgFmt("I", "000003", 0, {TVarRec(std::string())});
        return false;
    }
    // A form without conditions (automatic run) still sends arrays 1..0.
    const int conditions = FConditionCount > 0 ? FConditionCount : 0;
    Variant env = VarArrayCreate({1, FEnvCount});
    Variant texts = VarArrayCreate({1, conditions});
    Variant values = VarArrayCreate({1, conditions});
    const int count = FConditionCount - FFixedConditionCount;

    if (!GetConditionTexts(texts, count)) return false;
    if (!CheckCollected(*this, texts, conditions, "sOption", "选择条件文字")) return false;
    if (!GetConditionValues(values, count)) return false;
    if (!CheckCollected(*this, values, conditions, "sOptionInf", "选择条件信息")) return false;
    if (!GetEnvironment(env)) return false;
    if (!CheckCollected(*this, env, FEnvCount, "sEnvSetting", "环境设置")) return false;

    FResult = VarArrayOf({env, VkConverter->UIToDB(texts), VkConverter->UIToDB(values)});
    return true;
}

bool TfrmBaseGene::GetEnvironment(Variant& Env) {
    const Variant items[] = {
        Variant(UpperCase(FProgramCode)), Variant(FEnvCount),   Variant(FConditionCount),
        Variant(FCompanyID),              Variant(FUserID),     Variant(FDBName),
        Variant::FromDate(Now()),         Variant(FServerClass), Variant(UpperCase(FProgramKind))};
    // A form that sends fewer environment items than the framework has
    // (FEnvCount below 9) gets those that fit; the later layers fill the
    // items above 9.
    const int high = VarIsArray(Env) ? VarArrayHighBound(Env, 1) : 0;
    for (int item = 1; item <= 9 && item <= high; ++item) Env[item] = items[item - 1];
    return true;
}

bool TfrmBaseGene::GetConditionTexts(Variant& Texts, int Count) {
    FDirectRun = true;
    std::string msgSpec;
    bool result = true;
    const int index = Count + FFixedConditionCount;
    // A form without a condition slot (no conditions at all) stores nothing.
    if (index >= 1) {
        try {
            Texts[index] = VarArrayOf({Variant(lblToday->Caption()), Variant("edPrintDate")});
        } catch (const std::exception&) {
            msgSpec = "E;000030;" + GetMessageText("I", "000011");
            result = false;
        }
    }
    ShowMsg(msgSpec);
    return result;
}

bool TfrmBaseGene::GetConditionValues(Variant& Values, int Count) {
    std::string msgSpec;
    bool result = true;
    const int index = Count + FFixedConditionCount;
    if (index >= 1) {
        try {
            const std::string text = Trim(edPrintDate->Text());
            const std::string separator = DateSeparator();
            // A cleared mask edit leaves only separators and blanks.
            std::string value;
            if (!text.empty() && !StartsWith(text, separator) && !EndsWith(text, separator))
                value = DisplayToDate8(text);
            Values[index] = value;
        } catch (const std::exception&) {
            msgSpec = "E;000030";
            result = false;
        }
    }
    ShowMsg(msgSpec);
    return result;
}

bool TfrmBaseGene::SetConditionValues(const Variant& Values) { return false; }

bool TfrmBaseGene::ExecuteMode(int Mode) { return true; }

void TfrmBaseGene::PutRangeValue(TSelectPanel* Panel, Variant& Values, int Index) {
    if (Panel == nullptr) throw EInvalidOperation("PutRangeValue: no selection panel given");
    Variant value = Panel->RangeValue();
    if (!Panel->IsRangeMode() && Index < 0)
        Values = value;
    else
        Values[Index] = value;
}

void TfrmBaseGene::PutDateRange(const std::string& FromText, const std::string& ToText, int Index,
                                Variant& Values) {
    std::string from = DisplayToDate8(FromText);
    std::string to = DisplayToDate8(ToText);
    OrderDateBounds(from, to);
    Values[Index] = MakeRangeValue(from, to);
}

bool TfrmBaseGene::SetValuesByName(const Variant& Values) {
    bool result = false;
    try {
        const Variant names = ElementOrEmpty(Values, 0);
        const Variant data = ElementOrEmpty(Values, 1);
        if (IsFilledArray(names)) {
            result = true;
            for (int i = VarArrayLowBound(names, 1); i <= VarArrayHighBound(names, 1); ++i) {
                const std::string name = VarToStr(names[i][1]);
                // The value is read with its name (a shorter value list
                // fails) but not written: the form keeps what it shows,
                // its defaults or the scheme the user opened.
                static_cast<void>(data[i]);
                if (!TakesValues(FindComponent(name))) {
                    result = false;
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        result = false;
    }
    if (!result) ShowMsg("W;000014");
    return result;
}

void TfrmBaseGene::ApplyRunParams(const Variant& Params) {
    if (!IsFilledArray(Params)) return;
    const int mode = Params[0].AsInteger();
    FShowResultMessage = mode == 0 || mode == 1;
    FAutoRun = false;
    bool applied = false;

    const Variant run = ElementOrEmpty(Params, 1);
    if (IsFilledArray(run)) {
        const bool byName = run[0].AsBoolean();
        const Variant values = ElementOrEmpty(run, 1);
        if (IsFilledArray(values)) {
            applied = byName ? SetValuesByName(values) : SetConditionValues(values);
            FAutoRun = applied && mode != 0;
        }
    }

    // Run parameters may come before the form was ever shown.
    if (!Converted) {
        ConvertOnce();
        if (GetSystemCodePage() == "950") SetCaptionText(VkConverter->GBToBig5(FCaptionText));
    }

    if (mode > 2 && applied)
        ExecuteMode(mode);
    else if (FAutoRun)
        btnOk->Click();
}

} // namespace kqxr
