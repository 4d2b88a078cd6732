#include "localization/LangComponentRead.h"

#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/Collection.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TreeNode.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/variant/Variant.h"
#include "services/PropUtils.h"

#include <vector>

namespace kqxr {

using namespace vcl;

namespace {

// "Items_3" -> name "Items", index 3. False when the segment has no "_" or
// what follows the last one is not a decimal number.
bool SplitIndexed(const std::string& segment, std::string& name, int& index) {
    std::size_t bar = segment.rfind('_');
    if (bar == std::string::npos || bar + 1 >= segment.size() || segment.size() - bar > 10)
        return false;
    int n = 0;
    for (std::size_t i = bar + 1; i < segment.size(); ++i) {
        if (segment[i] < '0' || segment[i] > '9') return false;
        n = n * 10 + (segment[i] - '0');
    }
    name = Trim(segment.substr(0, bar));
    index = n;
    return !name.empty();
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = path.find('.', start);
        segments.push_back(Trim(std::string_view(path).substr(start, dot - start)));
        if (dot == std::string::npos) return segments;
        start = dot + 1;
    }
}

// Item n of a collection, a list view's column or item, a tree view's node
// (over the whole tree); nullptr when the object has no such item.
TObject* IndexedItem(TObject* object, const std::string& name, int index) {
    if (name != "Items" && name != "Columns") return nullptr;
    if (auto* collection = dynamic_cast<TCollection*>(object))
        return index < collection->Count() ? collection->Item(index) : nullptr;
    if (auto* listView = dynamic_cast<TListView*>(object)) {
        if (name == "Columns")
            return index < listView->Columns()->Count() ? listView->Column(index) : nullptr;
        return index < listView->Items()->Count() ? listView->Items()->Item(index) : nullptr;
    }
    if (auto* treeView = dynamic_cast<TTreeView*>(object); treeView != nullptr && name == "Items")
        return index < treeView->Items()->Count() ? treeView->Items()->Item(index) : nullptr;
    return nullptr;
}

// A file may name lines past a list's end, but not so far that appending
// the empty lines up to it would take the form's memory and time.
constexpr int kMaxAppendedLines = 1000;

// Line n of the component's string list Name, appending empty lines until
// it exists (at most kMaxAppendedLines; further the attribute is skipped).
bool SetListLine(TComponent* component, const std::string& name, int index,
                 const std::string& value) {
    auto* lines = dynamic_cast<TStrings*>(GetObjectPropByName(component, name));
    if (lines == nullptr || index - lines->Count() >= kMaxAppendedLines) return false;
    while (lines->Count() <= index) {
        const int count = lines->Count();
        lines->Add("");
        if (lines->Count() > count) continue;
        // Some lists do not take an empty line on its own (a memo's lines
        // are its text): give them the whole text at once.
        TStringList copy;
        copy.Assign(lines);
        while (copy.Count() <= index) copy.Add("");
        copy.SetStrings(index, value);
        lines->SetText(copy.Text());
        return lines->Count() > index && lines->Strings(index) == value;
    }
    lines->SetStrings(index, value);
    return true;
}

bool SetLast(TComponent* component, TObject* object, const std::string& segment,
             const std::string& value) {
    if (segment.empty()) return false;
    std::string name;
    int index = 0;
    if (object == component && SplitIndexed(segment, name, index))
        return SetListLine(component, name, index, value);
    if (auto* item = dynamic_cast<TListItem*>(object); item != nullptr && segment == "Caption") {
        item->SetCaption(value);
        return true;
    }
    if (auto* node = dynamic_cast<TTreeNode*>(object); node != nullptr && segment == "Text") {
        node->SetText(value);
        return true;
    }
    auto* persistent = dynamic_cast<TPersistent*>(object);
    return persistent != nullptr && SetPropByPath(persistent, segment, Variant(value));
}

} // namespace

bool ApplyLanguagePath(TComponent* Component, const std::string& Path, const std::string& Value) {
    if (Component == nullptr) return false;
    try {
        std::vector<std::string> segments = SplitPath(Path);
        TObject* object = Component;
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            const std::string& segment = segments[i];
            if (segment.empty()) return false;
            std::string name;
            int index = 0;
            if (segment.find('_') == std::string::npos) {
                object = GetObjectPropByName(dynamic_cast<TPersistent*>(object), segment);
                if (object == nullptr) return false;
            } else if (SplitIndexed(segment, name, index) && (name == "Items" || name == "Columns")) {
                // An item that does not exist leaves the attribute unapplied:
                // going on with the list itself would give its own
                // properties (Width, Caption) the item's value.
                object = IndexedItem(object, name, index);
                if (object == nullptr) return false;
            } else {
                // Any other segment with "_" ends the path.
                return SetLast(Component, object, segment, Value);
            }
        }
        return SetLast(Component, object, segments.back(), Value);
    } catch (const std::exception&) {
        // A value the property refuses leaves this attribute out; the
        // others still apply.
        return false;
    }
}

TComponentRead::TComponentRead(TComponent* Component, pugi::xml_node Node)
    : FComponent(Component), FNode(Node) {}

void TComponentRead::ApplyAttribute(pugi::xml_attribute Attribute) {
    if (!Attribute) return;
    ApplyLanguagePath(FComponent, Attribute.name(), Attribute.value());
}

void TComponentRead::ReadAttribute(const Variant& Index) {
    pugi::xml_attribute attribute;
    if (VarIsStr(Index)) {
        attribute = FNode.attribute(VarToStr(Index).c_str());
    } else if (!VarIsEmpty(Index) && !VarIsNull(Index)) {
        int position = Index.AsInteger();
        if (position < 0) return;
        attribute = FNode.first_attribute();
        for (int i = 0; i < position && attribute; ++i) attribute = attribute.next_attribute();
    }
    ApplyAttribute(attribute);
}

void TComponentRead::ReadAll() {
    // In document order, as reading them by position would.
    for (pugi::xml_attribute attribute : FNode.attributes()) ApplyAttribute(attribute);
}

} // namespace kqxr
