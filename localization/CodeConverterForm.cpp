// TCodeConverter::ConvertForm: the design-time texts and fonts of a whole
// form, rewritten for the user interface's code page.
//
// Each component owned by the form first goes through its published
// properties by name (fonts, caption, hints, item lists, lines, styles,
// status panels), then through the first matching class rule (menus, tab
// sets, list views, selection panels, combo boxes, navigators, tree views,
// string grids). The selection panel and the data navigator live in other
// libraries and are recognised by class name and reached through their
// published properties.
#include "localization/CodeConverter.h"

#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MainMenu.h"
#include "platform/stdctrls/PopupMenu.h"
#include "platform/stdctrls/StatusPanels.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/stdctrls/TabSet.h"
#include "platform/stdctrls/TreeNode.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "services/AlertLog.h"

#include <string_view>

namespace kqxr {

using namespace vcl;

namespace {

// True when the class or one of its ancestors has that name.
bool InheritsFromName(const TObject* object, std::string_view name) {
    for (const TClassInfo* cls = &object->ClassInfo(); cls != nullptr; cls = cls->Parent())
        if (cls->Name() == name) return true;
    return false;
}

// The published property `name` when it exists, is writable and (with a
// type name) is declared of that type.
const TPropInfo* FindProp(const TObject* object, std::string_view name,
                          std::string_view typeName = {}) {
    const TPropInfo* prop = GetPropInfo(object, name);
    if (prop == nullptr) return nullptr;
    if (!typeName.empty() && prop->PropType().Name != typeName) return nullptr;
    return prop;
}

const TPropInfo* FindStringProp(const TObject* object, std::string_view name) {
    const TPropInfo* prop = FindProp(object, name);
    if (prop == nullptr || !prop->IsWritable()) return nullptr;
    return prop->Kind() == tkString || prop->Kind() == tkWString ? prop : nullptr;
}

template <class T> T* ObjectProp(TObject* object, std::string_view name, std::string_view typeName) {
    const TPropInfo* prop = FindProp(object, name, typeName);
    if (prop == nullptr || prop->Kind() != tkClass) return nullptr;
    return dynamic_cast<T*>(GetObjectProp(object, *prop));
}

// "TLabel lblName" for a log line.
std::string Where(const TObject* object) {
    const auto* component = dynamic_cast<const TComponent*>(object);
    if (component == nullptr || component->Name().empty()) return object->ClassName();
    return object->ClassName() + " " + component->Name();
}

} // namespace

// One run of ConvertForm: the converter, the mode and the text rules.
class TFormConversion {
public:
    TFormConversion(const TCodeConverter& converter, TConvertMode mode)
        : FConverter(converter), FMode(mode) {}

    void Run(TComponent* form);

private:
    // A text the library refuses stays as designed, and the log says where.
    std::string Text(TConvertMode mode, const std::string& text, const TObject* where) const {
        if (text.empty()) return text;
        try {
            return FConverter.ConvertText(mode, text);
        } catch (const Exception& e) {
            WriteAlertLog("CodeConverter", Where(where) + ": \"" + text +
                                               "\" kept as designed: " + e.Message(),
                          "D");
            return text;
        }
    }
    std::string Text(const std::string& text, const TObject* where) const {
        return Text(FMode, text, where);
    }
    void StringProp(TObject* object, std::string_view name, TConvertMode mode) const {
        if (const TPropInfo* prop = FindStringProp(object, name)) {
            const std::string text = GetStrProp(object, *prop);
            if (!text.empty()) SetStrProp(object, *prop, Text(mode, text, object));
        }
    }
    // Line by line: the objects of the lines and the count stay.
    void Lines(TStrings* lines, const TObject* where) const {
        for (int i = 0; i < lines->Count(); ++i) {
            const std::string line = lines->Strings(i);
            const std::string converted = Text(line, where);
            if (converted != line) lines->SetStrings(i, converted);
        }
    }
    void ListView(TListView* view) const;

    void Properties(TComponent* component) const;
    void ClassRule(TComponent* component) const;

    const TCodeConverter& FConverter;
    TConvertMode FMode;
};

void TFormConversion::Run(TComponent* form) {
    if (FConverter.FSystemCodePage == "950") StringProp(form, "Caption", cmGBToBig5);
    StringProp(form, "Hint", FMode);
    StringProp(form, "ButtonHint", FMode);

    TCodeConverter::ApplyCodePageFont(FMode, Screen->IconFont());
    TCodeConverter::ApplyCodePageFont(FMode, Screen->HintFont());
    TCodeConverter::ApplyCodePageFont(FMode, Screen->MenuFont());
    // Flipping the switch twice makes the hint window take the new font.
    Application->SetShowHint(!Application->ShowHint());
    Application->SetShowHint(!Application->ShowHint());

    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        Properties(component);
        ClassRule(component);
    }
}

void TFormConversion::Properties(TComponent* component) const {
    TCodeConverter::ApplyCodePageFont(FMode, ObjectProp<TFont>(component, "Font", "TFont"));
    TCodeConverter::ApplyCodePageFont(FMode, ObjectProp<TFont>(component, "TitleFont", "TFont"));
    StringProp(component, "Caption", FMode);
    StringProp(component, "Hint", FMode);
    StringProp(component, "ButtonHint", FMode);

    auto* combo = dynamic_cast<TComboBox*>(component);
    if (auto* items = ObjectProp<TStrings>(component, "Items", "TStrings")) {
        const int index = combo ? combo->ItemIndex() : -1;
        Lines(items, component);
        if (combo && combo->ItemIndex() != index) combo->SetItemIndex(index);
    }
    if (auto* lines = ObjectProp<TStrings>(component, "Lines", "TStrings")) Lines(lines, component);
    // "Text" stays: it is the user's value, not a design-time text.

    if (const TPropInfo* style = FindProp(component, "Style", "TComboBoxStyle");
        style && style->IsWritable()) {
        const int index = combo ? combo->ItemIndex() : -1;
        const int value = GetOrdProp(component, *style);
        if (value == csDropDown) SetOrdProp(component, *style, csOwnerDrawVariable);
        else if (value == csDropDownList) SetOrdProp(component, *style, csOwnerDrawFixed);
        if (combo && combo->Items()->Count() > 0 && combo->ItemIndex() != index)
            combo->SetItemIndex(index);
    } else if (const TPropInfo* style = FindProp(component, "Style", "TListBoxStyle");
               style && style->IsWritable()) {
        if (GetOrdProp(component, *style) == lbStandard)
            SetOrdProp(component, *style, lbOwnerDrawFixed);
    }

    if (auto* panels = ObjectProp<TStatusPanels>(component, "Panels", "TStatusPanels"))
        for (int i = 0; i < panels->Count(); ++i)
            panels->Items(i)->SetText(Text(panels->Items(i)->Text(), component));
}

void TFormConversion::ListView(TListView* view) const {
    TListColumns* columns = view->Columns();
    for (int c = 0; c < columns->Count(); ++c)
        columns->Items(c)->SetCaption(Text(columns->Items(c)->Caption(), view));
    TListItems* items = view->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        item->SetCaption(Text(item->Caption(), view));
        // Sub-item c-1 belongs to column c; items may have fewer of them.
        TStrings* sub = item->SubItems();
        for (int c = 1; c < columns->Count() && c - 1 < sub->Count(); ++c)
            sub->SetStrings(c - 1, Text(sub->Strings(c - 1), view));
    }
}

void TFormConversion::ClassRule(TComponent* component) const {
    if (auto* menu = dynamic_cast<TPopupMenu*>(component)) {
        menu->SetOwnerDraw(true);
        return;
    }
    if (auto* menu = dynamic_cast<TMainMenu*>(component)) {
        menu->SetOwnerDraw(true);
        return;
    }
    if (FMode != cmBig5ToGB && FMode != cmGBToBig5) return;

    if (auto* tabs = dynamic_cast<TTabSet*>(component)) {
        const int index = tabs->TabIndex();
        Lines(tabs->Tabs(), tabs);
        tabs->SetTabIndex(index);
    } else if (auto* view = dynamic_cast<TListView*>(component)) {
        ListView(view);
    } else if (InheritsFromName(component, "TSelectPanel")) {
        for (const char* name : {"ChildHints", "BeginWords", "FinalWords"}) {
            auto* list = ObjectProp<TStrings>(component, name, "TStringList");
            if (list == nullptr) continue;
            TStringList rebuilt;
            for (int i = 0; i < list->Count(); ++i) rebuilt.Add(Text(list->Strings(i), component));
            SetObjectProp(component, name, &rebuilt);
        }
        StringProp(component, "HintWord", FMode);
        for (int i = 0; i < component->ComponentCount(); ++i)
            if (auto* panelView = dynamic_cast<TListView*>(component->Components(i)))
                ListView(panelView);
    } else if (auto* combo = dynamic_cast<TComboBox*>(component)) {
        if (combo->Style() != csSimple) combo->SetStyle(csOwnerDrawFixed);
        if (combo->ItemIndex() < 0 && combo->Items()->Count() > 0) combo->SetItemIndex(0);
    } else if (InheritsFromName(component, "TDBNavigator")) {
        if (auto* hints = ObjectProp<TStrings>(component, "Hints", "TStrings")) Lines(hints, component);
    } else if (auto* tree = dynamic_cast<TTreeView*>(component)) {
        TTreeNodes* nodes = tree->Items();
        for (int i = 0; i < nodes->Count(); ++i)
            nodes->Item(i)->SetText(Text(nodes->Item(i)->Text(), tree));
    } else if (auto* grid = dynamic_cast<TStringGrid*>(component)) {
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, Text(grid->Cells(col, row), grid));
    }
}

void TCodeConverter::ConvertForm(TComponent* Form) {
    if (Form == nullptr || !FTranslator || FUIConvertMode == cmNone) return;
    TFormConversion(*this, FUIConvertMode).Run(Form);
}

} // namespace kqxr
