// TfrmBaseGene: date and required fields checked on leaving them and before
// a run, by chaining the form's handlers in front of the controls' own.
#include "framework/BaseGene.h"

#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "framework/DateFieldText.h"
#include "framework/FieldCheckEvents.h"
#include "framework/FieldCheckItems.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/WinControl.h"
#include "services/Date8.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

// Looked up by name on each hooking and unhooking, so a form that has only some of these buttons
// works. RequiredExit tests for the same four names in its own code; a button added here is hooked
// but not checked until it is tested for there too.
const char* const RunButtons[] = {"btnOk", "btnQuery", "btnDesign", "btnPeriod"};

// The comma items of a name list, trimmed, empty ones left out.
std::vector<std::string> NameItems(const std::string& Names) {
    // " edA, ,edB" gives "edA" and "edB"; an empty string gives an empty list.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = Names.find(',', start);
        std::string item = Trim(std::string_view(Names).substr(
            start, at == std::string::npos ? std::string::npos : at - start));
        if (!item.empty()) items.push_back(item);
        if (at == std::string::npos) return items;
        start = at + 1;
    }
}

// The selection panel Control is, or belongs to; nil when none.
TSelectPanel* OwningPanel(TControl* Control) {
    // The walk starts at Control itself, so a panel passed in is returned as its own owner.
    for (TControl* c = Control; c != nullptr; c = c->Parent())
        if (auto* panel = dynamic_cast<TSelectPanel*>(c)) return panel;
    return nullptr;
}

using TColourVisit = std::function<void(TControl* control, const std::string& key)>;

// Every control whose colour is recorded, with its line's name: windowed
// controls without children that publish "Color" (a spin edit counts as
// one), the three parts of a selection panel, containers walked into.
// Unnamed controls cannot be found again and are left out.
void WalkColourControls(TWinControl* Container, const TColourVisit& Visit) {
    for (TWinControl* child : Container->WinControls()) {
        // The panel test comes before the container test; otherwise a panel's inner controls would
        // be walked as separate fields and recorded under their own names.
        if (auto* panel = dynamic_cast<TSelectPanel*>(child)) {
            if (panel->Name().empty()) continue;
            Visit(panel->BeginEdit(), panel->Name() + ".edBegin");
            Visit(panel->EndEdit(), panel->Name() + ".edFinal");
            Visit(panel->ListView(), panel->Name() + ".ListBox");
        } else if (child->ControlCount() > 0 && dynamic_cast<TSpinEdit*>(child) == nullptr) {
            // Only the children are recorded; the container's own colour is neither saved nor
            // restored.
            WalkColourControls(child, Visit);
        } else if (!child->Name().empty() && GetPropInfo(child, "Color") != nullptr) {
            Visit(child, child->Name());
        }
    }
}

std::string TextOf(TComponent* Control) {
    // The property is looked up first, so a component that publishes no "Text" reads as an empty
    // text.
    return GetPropInfo(Control, "Text") != nullptr ? GetStrProp(Control, "Text") : std::string();
}

} // namespace

// ------------------------------------------------------------- colours

void TfrmBaseGene::SaveControlColours(TComponent* Root) {
    auto* container = dynamic_cast<TWinControl*>(Root);
    if (container == nullptr || FSavedColours == nullptr) return;
    WalkColourControls(container, [this](TControl* control, const std::string& key) {
        // Stored as name=number, for example "pnlDate.edBegin=255". RestoreControlColours rebuilds
        // the same keys with the same walk, so a control renamed in between is not found again.
        FSavedColours->Add(key + "=" + std::to_string(control->Color()));
    });
}

void TfrmBaseGene::RestoreControlColours(TComponent* Root) {
    auto* container = dynamic_cast<TWinControl*>(Root);
    if (container == nullptr || FSavedColours == nullptr) return;
    WalkColourControls(container, [this](TControl* control, const std::string& key) {
        std::string line = FSavedColours->Values(key);
        int colour = 0;
        // A control without a line, or whose line is not a whole number, keeps the colour it has
        // now.
        if (!line.empty() && TryStrToInt(line, colour)) control->SetColor(colour);
    });
}

// ----------------------------------------------------------- date fields

void TfrmBaseGene::AddDateFields(const std::string& Names) {
    std::string names = Trim(Names);
    // The same list again changes nothing, so the fields are not hooked a second time.
    if (names == FDateFields) return;
    if (!FDateFields.empty()) {
        // The old fields are unhooked while FDateFields still holds their names; the merged list
        // is hooked afresh below.
        UnhookDateFields(FDateFields);
        // New names normally join the old ones: "edC" after "edA,edB" gives "edC,edA,edB". A list
        // that names edPrintDate replaces the old one instead, and fields it leaves out stay
        // unhooked.
        if (names.find("edPrintDate") == std::string::npos) names += "," + FDateFields;
    }
    FDateFields = names;
    HookDateFields(names);
}

void TfrmBaseGene::HookDateFields(const std::string& Names) {
    // Fields registered before the start-up lists exist keep their handlers too.
    if (FSavedDateEvents == nullptr) FSavedDateEvents = new TStringList();
    for (const std::string& name : NameItems(Names)) {
        TComponent* component = FindComponent(name);
        // A name may stand in the list before its component exists; it is passed over here and
        // gets no handlers until the next hooking.
        if (component == nullptr) continue;
        ChainEvent(FSavedDateEvents, component, "OnEnter", FOnDateFieldEnter.Method());
        ChainEvent(FSavedDateEvents, component, "OnExit", FOnDateFieldExit.Method());
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            panel->SetValueType(vt_Date);
            panel->SetDateSign(DateSeparator());
            int style = DateStyle();
            // The style number is cast straight to the enumeration, so only 1 to 5 may pass; 0 or
            // 6, for example, becomes dt_NoneCare.
            panel->SetDateType(style >= 1 && style <= 5 ? static_cast<TDateType>(style) : dt_NoneCare);
        }
    }
}

// Only an event that still runs the form's handler is put back: a field
// that was never hooked (created after the hooking) keeps its own handler.
void TfrmBaseGene::UnhookDateFields(const std::string& Names) {
    for (const std::string& name : NameItems(Names)) {
        TComponent* component = FindComponent(name);
        if (component == nullptr) continue;
        const std::pair<const char*, TMethod> events[] = {{"OnEnter", FOnDateFieldEnter.Method()},
                                                          {"OnExit", FOnDateFieldExit.Method()}};
        for (const auto& [event, own] : events) {
            if (GetPropInfo(component, event) == nullptr) continue;
            // The whole method is compared, code and object together. Unchaining a handler set
            // later by someone else would overwrite it with the older saved one.
            if (GetMethodProp(component, event) == own)
                UnchainEvent(FSavedDateEvents, component, event);
        }
    }
}

void TfrmBaseGene::DateFieldEnter(TObject* Sender) {
    // RunFieldEvent only ever adds a failure to this flag, so a failure left from an earlier field
    // would keep this field's saved handler from running.
    FCheckFailed = false;
    if (auto* control = dynamic_cast<TWinControl*>(Sender)) RunFieldEvent(control, "OnEnter");
}

void TfrmBaseGene::DateFieldExit(TObject* Sender) {
    // When cancelling, the user may leave a field with a wrong date: neither the check nor the
    // saved handler runs, and FCheckFailed keeps its value.
    if (CancelIsActive()) return;
    FCheckFailed = false;
    if (auto* control = dynamic_cast<TWinControl*>(Sender)) RunFieldEvent(control, "OnExit");
}

void TfrmBaseGene::RunFieldEvent(TWinControl* Control, const std::string& EventName) {
    if (Control == nullptr) return;
    if (!Control->Name().empty() && FDateFields.find(Control->Name()) != std::string::npos) {
        // On entering, CheckDateControl only prepares the mask and returns true, so only leaving a
        // field can fail here.
        bool ok = CheckDateControl(Control, EventName == "OnEnter");
        FCheckFailed = FCheckFailed || !ok;
    }
    // The control's own handler runs after the check and only when it passed, so it does not see a
    // date that was refused.
    if (!FCheckFailed) CallSavedHandler(FSavedDateEvents, Control, EventName, Control);
}

bool TfrmBaseGene::CheckDateControl(TWinControl* Control, bool Prepare) {
    if (Control == nullptr) return true;
    std::vector<TWinControl*> edits;
    // The mask keeps room for the dates the field already shows.
    auto shown = [this](TWinControl* edit) { return Date8ToDateTime(DisplayToDate8(TextOf(edit))); };
    if (auto* panel = dynamic_cast<TSelectPanel*>(Control)) {
        if (Prepare) {
            // Both edits share one mask, so it is made for the later of the two dates;
            // DateEditMask raises that to today if both are earlier.
            panel->SetEditMask(DateEditMask(std::max(shown(panel->BeginEdit()), shown(panel->EndEdit()))));
            return true;
        }
        edits = {panel->BeginEdit(), panel->EndEdit()};
    } else if (auto* mask = dynamic_cast<TMaskEdit*>(Control)) {
        if (Prepare) {
            mask->SetEditMask(DateEditMask(shown(mask)));
            return true;
        }
        edits = {mask};
    } else {
        // A plain edit has nothing to prepare; it is checked on leaving it.
        if (Prepare) return true;
        edits = {Control};
    }
    for (TWinControl* edit : edits) {
        std::string date = DisplayToDate8(TextOf(edit));
        // An empty date passes here; whether a field must be filled is decided by
        // CheckRequiredControls.
        if (date.empty() || IsValidDate8(date)) continue;
        // The first wrong edit gets the focus and ends the check, so with two wrong dates the
        // begin edit is reported first.
        if (edit->CanFocus()) edit->SetFocus();
        ShowMsg("E;000005");
        return false;
    }
    // Reached only when each edit is empty or holds a valid date.
    ShowMsg("");
    return true;
}

void TfrmBaseGene::RunExitCheck(TWinControl* Control, const std::string& EventName) {
    if (Control == nullptr) return;
    TWinControl* target = Control;
    // The handlers are hooked on the panel, not on its inner edits, so a focused begin or end edit
    // has to be checked through its panel.
    if (TSelectPanel* panel = OwningPanel(Control)) target = panel;
    FCheckFailed = false;
    if (GetPropInfo(target, EventName) == nullptr) return;
    TMethod handler = GetMethodProp(target, EventName);
    // Runs whatever handler the control holds now, as if it were being left. The outcome comes
    // back in FCheckFailed, which stays false when there is no handler.
    if (handler.Assigned()) TNotifyEvent::FromMethod(handler)(target);
}

void TfrmBaseGene::CheckActiveControl() {
    // Cleared here as well because RunExitCheck returns at once when no control is active.
    // pgOptionChanging reads the flag afterwards to allow or refuse the page change.
    FCheckFailed = false;
    RunExitCheck(ActiveControl(), "OnExit");
}

// ------------------------------------------------------ required controls

void TfrmBaseGene::SetRequiredControls(const std::string& Spec) {
    std::string list = Trim(Spec);
    if (!FRequiredSpec.empty()) {
        // The old marks are removed before the new ones are set; the other way round, restoring
        // would wipe out the new colours. It relies on SaveControlColours having recorded the
        // colours beforehand.
        RestoreControlColours(this);
        UnhookRunButtons();
    }
    FRequiredSpec = list;
    bool marked = false;
    for (const TRequiredItem& item : ParseRequiredItems(list)) {
        TComponent* component = FindComponent(item.Name);
        if (component == nullptr) continue;
        marked = true;
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            // PanelPart 0 marks all three parts; 1, 2 and 3 mark only the begin edit, the end edit
            // or the list.
            if (item.PanelPart == 0 || item.PanelPart == 1) panel->BeginEdit()->SetColor(RequiredColour);
            if (item.PanelPart == 0 || item.PanelPart == 2) panel->EndEdit()->SetColor(RequiredColour);
            if (item.PanelPart == 0 || item.PanelPart == 3) panel->ListView()->SetColor(RequiredColour);
        } else if (GetPropInfo(component, "Color") != nullptr) {
            SetOrdProp(component, "Color", RequiredColour);
        }
    }
    // Hooking once for all marked controls does what hooking once per
    // control did: the handlers saved first stay in force.
    if (marked) HookRunButtons();
}

void TfrmBaseGene::HookRunButtons() {
    if (FSavedClickEvents == nullptr) FSavedClickEvents = new TStringList();
    for (const char* name : RunButtons)
        if (TComponent* button = FindComponent(name))
            ChainEvent(FSavedClickEvents, button, "OnClick", FOnRequiredExit.Method());
}

// As with the date fields, only a button that still runs RequiredExit is
// put back.
void TfrmBaseGene::UnhookRunButtons() {
    for (const char* name : RunButtons) {
        TComponent* button = FindComponent(name);
        if (button == nullptr || GetPropInfo(button, "OnClick") == nullptr) continue;
        // The click handler is compared before the saved one is put back, so a handler assigned
        // after hooking survives.
        if (GetMethodProp(button, "OnClick") == FOnRequiredExit.Method())
            UnchainEvent(FSavedClickEvents, button, "OnClick");
    }
}

void TfrmBaseGene::RequiredExit(TObject* Sender) {
    FCheckFailed = false;
    auto* sender = dynamic_cast<TComponent*>(Sender);
    TComponent* period = FindComponent("btnPeriod");
    // "Down" is read through its property information, so a btnPeriod of a class without it counts
    // as not pressed.
    bool periodDown = period != nullptr && GetPropInfo(period, "Down") != nullptr &&
                      GetOrdProp(period, "Down") != 0;
    bool check = sender != nullptr && sender == FindComponent("btnOk");
    // With btnPeriod down the check runs whichever hooked button was clicked. A click that leaves
    // it up, with btnPeriod itself as sender, goes to the saved handler unchecked.
    if (period != nullptr && periodDown) check = true;
    if (sender != nullptr && (sender == FindComponent("btnQuery") || sender == FindComponent("btnDesign")))
        check = true;
    // CheckRequiredControls returns true when a field is blank, the opposite sense of
    // CheckDateControl, so its result is the failure itself.
    if (check) FCheckFailed = CheckRequiredControls(FRequiredSpec);

    if (period != nullptr && FCheckFailed) {
        int count = pgOption != nullptr ? pgOption->PageCount() : 0;
        TTabSheet* last = count > 0 ? pgOption->Pages(count - 1) : nullptr;
        // The check may just have turned to the page of the blank field. If that is the last page,
        // it stays visible and the button stays down; otherwise the button is released and the
        // last page hidden.
        if (last != nullptr && pgOption->ActivePage() != last) {
            if (GetPropInfo(period, "Down") != nullptr) SetOrdProp(period, "Down", 0);
            last->SetTabVisible(false);
        }
        return;
    }
    // The button's own action runs only from here, so a failed check stops the run.
    if (!FCheckFailed && sender != nullptr) CallSavedHandler(FSavedClickEvents, sender, "OnClick", Sender);
}

bool TfrmBaseGene::CheckRequiredControls(const std::string& Spec) {
    for (const TRequiredItem& item : ParseRequiredItems(Spec)) {
        // Items not flagged as required are still coloured by SetRequiredControls, but they never
        // block a run.
        if (!item.Required) continue;
        TComponent* component = FindComponent(item.Name);
        if (component == nullptr) continue;
        bool blank = false;
        TWinControl* focus = nullptr;
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            if (panel->IsRangeMode()) {
                // In range mode one blank end is enough to fail, and the focus goes to the begin
                // edit in either case.
                blank = IsBlankControl(panel->BeginEdit()) || IsBlankControl(panel->EndEdit());
                focus = panel->BeginEdit();
            } else {
                blank = panel->ListView()->Items()->Count() == 0;
                focus = panel->ListView();
            }
        } else {
            blank = IsBlankControl(component);
            focus = dynamic_cast<TWinControl*>(component);
        }
        if (!blank) continue;
        ShowMsg("E;000037");
        // Every page around the control is shown, the outermost last.
        auto* control = dynamic_cast<TControl*>(component);
        for (TControl* c = control; c != nullptr; c = c->Parent())
            if (auto* sheet = dynamic_cast<TTabSheet*>(c))
                if (sheet->PageControl() != nullptr) sheet->PageControl()->SetActivePage(sheet);
        // Must follow the page switch, since a control on a hidden page cannot take the focus. A
        // disabled control gets no focus, but the run is still refused.
        if (control != nullptr && control->Enabled() && focus != nullptr && focus->CanFocus())
            focus->SetFocus();
        return true;
    }
    return false;
}

// A mask that stores its literals with the text shows them in an empty
// field too: that pattern, found by clearing the field under the same mask
// without literals and switching back, counts as blank.
bool TfrmBaseGene::IsBlankControl(TComponent* Control) {
    // A control without a "Text" property cannot be judged and counts as filled.
    if (Control == nullptr || GetPropInfo(Control, "Text") == nullptr) return false;
    std::string text = GetStrProp(Control, "Text");
    std::string pattern;
    if (GetPropInfo(Control, "EditMask") != nullptr) {
        std::string mask = GetStrProp(Control, "EditMask");
        // The mask's second part tells whether literals are stored. In "0000/00/00;1;_" the
        // semicolons are at 10 and 12, so the one character at 11 is read, and below it is set to
        // '0'.
        std::size_t first = mask.find(';');
        std::size_t second = first == std::string::npos ? first : mask.find(';', first + 1);
        if (first != std::string::npos &&
            mask.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1) == "1") {
            std::string withoutLiterals = mask;
            withoutLiterals[first + 1] = '0';
            SetStrProp(Control, "EditMask", withoutLiterals);
            SetStrProp(Control, "Text", "");
            SetStrProp(Control, "EditMask", mask);
            // Read only after the original mask is back, because that mask puts the literals into
            // the text. The user's text is written back straight after.
            pattern = GetStrProp(Control, "Text");
            SetStrProp(Control, "Text", text);
        }
    }
    // Without stored literals the pattern is empty, so only a text of nothing but white space is
    // blank. With them, a date field showing just its separators matches the pattern.
    return Trim(text) == Trim(pattern);
}

// ------------------------------------------------------------ date texts

std::string TfrmBaseGene::DateEditMask(TDateTime Shown) {
    // A shown date earlier than today has no effect; only a later one changes the mask.
    return DateEditMaskOf(DateStyle(), DateSeparator(), std::max(vcl::Date(), Shown));
}

std::string TfrmBaseGene::EmptyDateText() { return EmptyDateTextOf(DateStyle(), DateSeparator(), vcl::Date()); }

std::string TfrmBaseGene::DateFieldText(TDateTime Day, TDateTime Shown) {
    // The latest of today, the day written and the date shown decides the layout, so Day is
    // covered even when the caller's Shown is earlier.
    return DateFieldTextOf(DateStyle(), DateSeparator(), Day, std::max({vcl::Date(), Day, Shown}));
}

std::string TfrmBaseGene::DisplayToDate8(const std::string& Text) {
    // Reads with the same style and separator that DateFieldText writes with; if either changes
    // while a field is filled, its text is read by the new rules.
    return DisplayToDate8Of(Text, DateStyle(), DateSeparator());
}

} // namespace kqxr
