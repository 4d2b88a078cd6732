// TfrmBaseGene: the condition values a scheme stores, read from the controls
// named by a field list and put back into them (docs/condition-schemes.md).
#include "framework/BaseGene.h"

#include "controls/SelectPnl.h"
#include "services/ConditionText.h"
#include "localization/CodeConverter.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "services/Date8.h"
#include "services/DateRule.h"
#include "services/DelimitedText.h"

#include <algorithm>

namespace kqxr {

using namespace vcl;

namespace {

// A name occurs in the date-field list when the list contains it anywhere
// (the list is matched as text, as it always has been).
bool OccursIn(const std::string& List, const std::string& Name) {
    // The empty name is ruled out first because find("") answers 0 and would match any list. As a
    // plain text match, "edtDay" is also found in a list that holds only "edtDay2".
    return !Name.empty() && List.find(Name) != std::string::npos;
}

// Parts count from 1: in a stored range line part 1 is the style name, part 2 the lower bound and
// part 3 the upper one. The text comes back still escaped; TextPart undoes that.
std::string Part(const std::string& Line, int Index) {
    return GetDelimitedItem(Line, std::string(1, kSchemePartSep), Index);
}

// A part that holds a text of the user's (a bound), unescaped.
std::string TextPart(const std::string& Line, int Index) { return UnescapeSchemeValue(Part(Line, Index)); }

} // namespace

// Cuts at the first dot only, so "a.b.c" gives component "a" and property "b.c". Without a dot the
// two outputs are left untouched; with an empty half they are written but the answer is still
// false, so callers must test the result before using them.
bool TfrmBaseGene::SplitFieldSpec(const std::string& Item, std::string& ComponentName,
                                  std::string& PropertyName) {
    const std::size_t dot = Item.find('.');
    if (dot == std::string::npos) return false;
    ComponentName = Trim(std::string_view(Item).substr(0, dot));
    PropertyName = Trim(std::string_view(Item).substr(dot + 1));
    return !ComponentName.empty() && !PropertyName.empty();
}

std::string TfrmBaseGene::ListItemsToText(TSelectPanel* Panel) { return Panel->RowsText(); }

// The parameter Part hides the helper of the same name, so the delimiter call is spelled out here.
// An exception from ReadRows becomes false, which lets the caller decide whether the whole load
// fails.
bool TfrmBaseGene::TextToListItems(const std::string& Line, TSelectPanel* Panel, int Part) {
    try {
        Panel->ReadRows(GetDelimitedItem(Line, std::string(1, kSchemePartSep), Part));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

const char* const kRuleSep = "\x03";

// Items count from 1. Item 1 is "0" for a panel with two bounds or "1" for a control with a single
// Text, item 2 is the control's name, items 3 to 7 move the first value and items 8 to 12 the
// second bound of a panel.
std::string RuleItem(const std::string& Rule, int Index) { return GetDelimitedItem(Rule, kRuleSep, Index); }

// Value moved by the rule items from First on (on, N, unit, mode, M) when
// the rule is on, Value is not blank and the rule is not all zero; a date
// the rule cannot move stays as entered.
std::string MovedValue(const std::string& Value, const std::string& Rule, int First) {
    // Only an exact "Y" switches the rule on. With First = 3 the call reads items 3 to 7, with
    // First = 8 items 8 to 12.
    if (RuleItem(Rule, First) != "Y" || Trim(Value).empty()) return Value;
    const std::string n = RuleItem(Rule, First + 1), unit = RuleItem(Rule, First + 2);
    const std::string mode = RuleItem(Rule, First + 3), m = RuleItem(Rule, First + 4);
    if (IsStillDateRule(n, mode, m)) return Value;
    try {
        // The rule keeps the mode before M, but this call takes M before the mode. Both are
        // strings, so swapping them would still compile.
        return MoveDateByRule(Value, n, unit, m, mode);
    } catch (const std::exception&) {
        return Value;
    }
}

} // namespace

// A rule moves from the value the user entered (an all-zero rule keeps it).
// A field without a rule stores its date as shown.
std::string TfrmBaseGene::ApplySchemeDateRule(TStrings* Rules, TComponent* Control) {
    if (Control == nullptr) return {};
    std::string rule;
    if (Rules != nullptr)
        for (int i = 0; i < Rules->Count(); ++i)
            if (RuleItem(Rules->Strings(i), 2) == Control->Name()) {
                // The name must match exactly here, unlike in the date-field list, and the first
                // matching rule wins over later ones. With no rule list or no match, rule stays
                // empty and the dates are stored unmoved.
                rule = Rules->Strings(i);
                break;
            }
    // A panel answers with two parts joined by the separator, which the caller appends after the
    // style name; any other control answers with one value.
    if (auto* panel = dynamic_cast<TSelectPanel*>(Control)) {
        std::string from = DisplayToDate8(panel->BeginEdit()->Text());
        std::string to = DisplayToDate8(panel->EndEdit()->Text());
        // The kind in item 1 must fit the control: a rule of kind "1" that names a panel is
        // ignored. Each bound has its own five items, so one can move while the other stays.
        if (!rule.empty() && RuleItem(rule, 1) == "0") {
            from = MovedValue(from, rule, 3);
            to = MovedValue(to, rule, 8);
        }
        // A date that cannot be read is stored as entered: escaped, like any text.
        return EscapeSchemeValue(from) + kSchemePartSep + EscapeSchemeValue(to);
    }
    if (!IsPublishedProp(Control, "Text")) return {};
    const std::string value = DisplayToDate8(GetStrProp(Control, "Text"));
    if (!rule.empty() && RuleItem(rule, 1) == "1") return EscapeSchemeValue(MovedValue(value, rule, 3));
    return EscapeSchemeValue(value);
}

// Writes exactly one line for each item of the list, in list order, because the lines carry no
// field names and LoadCondition pairs them by position alone.
std::string TfrmBaseGene::BuildConditionValues(const std::string& FieldList) {
    std::string values;
    std::string rest = FieldList;
    while (!rest.empty()) {
        const std::string item = Trim(CutFirstItem(rest, ";"));
        std::string componentName, propertyName;
        TComponent* component = nullptr;
        if (SplitFieldSpec(item, componentName, propertyName))
            component = FindComponent(componentName);
        if (component == nullptr) {
            // An item that is malformed or names no component still gets an empty line. Without it
            // each later value would be restored into the field before its own.
            values += kSchemeLineEnd;
            continue;
        }
        const TPropInfo* prop = GetPropInfo(component, propertyName);
        std::string line;
        if (prop == nullptr) {
            // When the component has no such property, a combo box is stored by its selected index
            // instead; other components leave an empty line. LoadCondition makes the same
            // exception.
            if (auto* combo = dynamic_cast<TComboBox*>(component)) line = IntToStr(combo->ItemIndex());
            values += line + kSchemeLineEnd;
            continue;
        }
        switch (prop->Kind()) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkSet:
            line = IntToStr(GetOrdProp(component, *prop));
            break;
        case tkInt64:
            line = IntToStr(GetInt64Prop(component, *prop));
            break;
        case tkEnumeration:
            // An enumeration is stored by name, not by number. The panel branch below depends on
            // this, since it compares the line with names such as "sp_Range".
            line = GetEnumProp(component, *prop);
            break;
        case tkFloat:
            line = FloatToStr(GetFloatProp(component, *prop));
            break;
        case tkString:
        case tkWString:
            line = OccursIn(FDateFields, componentName) ? ApplySchemeDateRule(FDateRules, component)
                                                        : EscapeSchemeValue(GetStrProp(component, *prop));
            break;
        default:
            break;
        }
        // For a panel the line so far is its style name, and the parts that follow depend on it:
        // two bounds for sp_Range, the rows for sp_Discrete, and a flag before either of these for
        // sp_UserChoice. A panel in another style stores the name alone.
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            const std::string sep(1, kSchemePartSep);
            if (line == "sp_Range") {
                if (OccursIn(FDateFields, componentName))
                    line += sep + ApplySchemeDateRule(FDateRules, panel);
                else
                    line += sep + EscapeSchemeValue(panel->BeginEdit()->Text()) + sep +
                            EscapeSchemeValue(panel->EndEdit()->Text());
            } else if (line == "sp_Discrete") {
                line += sep + ListItemsToText(panel);
            } else if (line == "sp_UserChoice") {
                // The flag in part 2 tells LoadCondition which layout follows: "True" puts the
                // bounds in parts 3 and 4, "False" puts the rows in part 3. These bounds are
                // stored as plain text, with no date conversion or rule.
                if (panel->UserChoice())
                    line += sep + "True" + sep + EscapeSchemeValue(panel->BeginEdit()->Text()) + sep +
                            EscapeSchemeValue(panel->EndEdit()->Text());
                else
                    line += sep + "False" + sep + ListItemsToText(panel);
            }
        }
        values += line + kSchemeLineEnd;
    }
    return values;
}

// Every failure, the server's refusal included, answers false without a
// message: the caller refreshes the list, which shows whether it was kept.
bool TfrmBaseGene::SaveCondition(const std::string& FieldList, const std::string& SchemeName,
                                 bool Replace) {
    try {
        const std::string values = BuildConditionValues(FieldList);
        // The bounds are inclusive, so 0 to 6 makes seven elements; another element needs a higher
        // upper bound. The positions are the contract with InsertConTable and must not be
        // reordered on this side alone.
        Variant record = VarArrayCreate({0, 6});
        record[0] = VkConverter->UIToDB(Variant(SchemeName));
        record[1] = FUserID;
        record[2] = FormatDateTime("yyyymmdd", Date());
        record[3] = FProgramCode;
        record[4] = FieldList;
        record[5] = VkConverter->UIToDB(Variant(values));
        record[6] = Replace;
        const std::string answer = VarToStr(FAppServer.CallRef("InsertConTable", record));
        // An empty answer means success. Any text is thrown so that a refusal ends in the same
        // catch as a failed call.
        if (!answer.empty()) throw Exception(answer);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// LoadCondition calls this for each component it finds, panels included, before setting anything.
// Value is the raw stored line, still escaped and not split into parts.
void TfrmBaseGene::BeforeApplyValue(TComponent* Component, const std::string& Value) {}
// Called after a value was set, or when the named property does not exist. Panels and skipped
// property kinds do not reach it.
void TfrmBaseGene::AfterApplyValue(TComponent* Component, const std::string& Value) {}

// Restores item by item; the first failure stops it with false and leaves
// what was set before. A property kind that cannot take a text (an object
// such as a memo's Lines) is skipped, so that the items after it still
// come back.
bool TfrmBaseGene::LoadCondition(const std::string& FieldList, const std::string& Values) {
    try {
        std::string rest = FieldList;
        std::string lines = Values;
        while (!rest.empty()) {
            const std::string item = Trim(CutFirstItem(rest, ";"));
            // The line is cut before the item is checked, so items and lines stay in step. If it
            // were cut after the continue statements below, a component that no longer exists
            // would hand its value to the next field.
            const std::string line = CutFirstItem(lines, kSchemeLineEnd);
            std::string componentName, propertyName;
            if (!SplitFieldSpec(item, componentName, propertyName)) continue;
            TComponent* component = FindComponent(componentName);
            if (component == nullptr) continue;
            BeforeApplyValue(component, line);
            if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
                // The saved style only tells how to read the remaining parts; it is not written
                // back to the panel.
                const std::string style = Part(line, 1);
                if (style == "sp_Range") {
                    if (OccursIn(FDateFields, componentName)) {
                        const TDateTime from = Date8ToDateTime(Part(line, 2));
                        const TDateTime to = Date8ToDateTime(Part(line, 3));
                        // Both edits share one mask, built from the later date: for 20240101 and
                        // 20241231 it comes from 20241231. It is set before the texts, and each
                        // text is formed with the other bound passed along.
                        panel->SetEditMask(DateEditMask(std::max(from, to)));
                        panel->BeginEdit()->SetText(DateFieldText(from, to));
                        panel->EndEdit()->SetText(DateFieldText(to, from));
                    } else {
                        panel->BeginEdit()->SetText(TextPart(line, 2));
                        panel->EndEdit()->SetText(TextPart(line, 3));
                    }
                } else if (style == "sp_Discrete") {
                    // Unreadable rows are turned into an exception here, so the load stops and
                    // answers false.
                    if (!TextToListItems(line, panel, 2)) throw Exception("parse spSaveValue error");
                } else if (style == "sp_UserChoice") {
                    SetEnumProp(panel, "UserChoice", Part(line, 2));
                    if (Part(line, 2) != "True") {
                        TextToListItems(line, panel, 3);
                    } else {
                        panel->BeginEdit()->SetText(TextPart(line, 3));
                        panel->EndEdit()->SetText(TextPart(line, 4));
                    }
                }
                // A panel is finished at this point; the property named in the list is not looked
                // up for it.
                continue;
            }
            const TPropInfo* prop = GetPropInfo(component, propertyName);
            if (prop == nullptr) {
                if (auto* combo = dynamic_cast<TComboBox*>(component)) combo->SetItemIndex(StrToInt(line));
                AfterApplyValue(component, line);
                continue;
            }
            switch (prop->Kind()) {
            case tkInteger:
            case tkChar:
            case tkWChar:
            case tkSet:
                SetOrdProp(component, *prop, StrToInt(line));
                break;
            case tkInt64:
                SetInt64Prop(component, *prop, StrToInt64(line));
                break;
            case tkEnumeration:
                SetEnumProp(component, *prop, line);
                break;
            case tkFloat:
                SetFloatProp(component, *prop, StrToFloat(line));
                break;
            case tkString:
            case tkWString:
                if (OccursIn(FDateFields, componentName)) {
                    const TDateTime date = Date8ToDateTime(line);
                    // The mask goes in before the text so that the date is entered under the mask
                    // that belongs to it. Controls without a published EditMask get the text
                    // alone.
                    if (IsPublishedProp(component, "EditMask"))
                        SetStrProp(component, "EditMask", DateEditMask(date));
                    SetStrProp(component, *prop, DateFieldText(date));
                } else {
                    SetStrProp(component, *prop, UnescapeSchemeValue(line));
                }
                break;
            default:
                // Inside the switch this continues the while loop, so AfterApplyValue is not
                // called for a value that was never set.
                continue;
            }
            AfterApplyValue(component, line);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kqxr
