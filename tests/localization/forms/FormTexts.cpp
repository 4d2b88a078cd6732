/*
 * Turns the texts of a live form into a flat list of component, attribute and text, and moves such
 * lists to and from language files in XML. Properties are looked up by name through the type
 * information, so a component of another class is handled without code of its own, apart from list
 * views. The order of the lists matters: collecting follows the form's component order, reading
 * follows the file, and writing depends on the entries of a component standing together.
 */
#include "FormTexts.h"

#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListView.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace forms_test {

namespace {

// A property the object lacks, or one that isn't a string, is passed over, so the same names can
// be tried on every component. Empty texts leave no entry.
void StringProps(vcl::TObject* object, const std::string& name, std::vector<TFormText>& out) {
    for (const char* prop : {"Caption", "Hint", "ButtonHint", "HintWord"}) {
        const vcl::TPropInfo* info = vcl::GetPropInfo(object, prop);
        if (info == nullptr || (info->Kind() != vcl::tkString && info->Kind() != vcl::tkWString)) continue;
        const std::string text = vcl::GetStrProp(object, *info);
        if (!text.empty()) out.push_back({name, prop, text});
    }
}

void ListProps(vcl::TObject* object, const std::string& name, std::vector<TFormText>& out) {
    for (const char* prop : {"Items", "Lines", "ChildHints", "BeginWords", "FinalWords"}) {
        const vcl::TPropInfo* info = vcl::GetPropInfo(object, prop);
        if (info == nullptr || info->Kind() != vcl::tkClass) continue;
        auto* list = dynamic_cast<vcl::TStrings*>(vcl::GetObjectProp(object, *info));
        if (list == nullptr) continue;
        // The index counts empty lines too, although they give no entry: with lines "A", "", "C"
        // the keys are Items_0 and Items_2, so a key still points at the line's real position.
        for (int i = 0; i < list->Count(); ++i)
            if (!list->Strings(i).empty())
                out.push_back({name, std::string(prop) + "_" + std::to_string(i), list->Strings(i)});
    }
}

} // namespace

std::vector<TFormText> CollectFormTexts(vcl::TComponent* form) {
    std::vector<TFormText> texts;
    StringProps(form, "", texts);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        vcl::TComponent* c = form->Components(i);
        // An empty name stands for the form itself, so the texts of a nameless component would
        // pass for the form's.
        if (c->Name().empty()) continue;
        StringProps(c, c->Name(), texts);
        if (auto* view = dynamic_cast<vcl::TListView*>(c)) {
            for (int col = 0; col < view->Columns()->Count(); ++col)
                if (!view->Columns()->Items(col)->Caption().empty())
                    texts.push_back({c->Name(), "Columns_" + std::to_string(col) + ".Caption",
                                     view->Columns()->Items(col)->Caption()});
        } else {
            ListProps(c, c->Name(), texts);
        }
    }
    return texts;
}

// Entries are compared whole, so a text changed in the derived form counts as its own. One that
// only the base has is not reported.
std::vector<TFormText> OwnTexts(const std::vector<TFormText>& derived, const std::vector<TFormText>& base) {
    std::vector<TFormText> own;
    for (const TFormText& t : derived)
        if (std::find(base.begin(), base.end(), t) == base.end()) own.push_back(t);
    return own;
}

// Throws when the file can't be loaded or parsed. An absent Controls or Messages element just
// leaves its part empty.
TLanguageFile ReadLanguageFile(const std::string& fileName) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(fileName.c_str());
    if (!parsed) throw std::runtime_error(fileName + ": " + parsed.description());
    TLanguageFile file;
    const pugi::xml_node root = doc.document_element();
    for (const pugi::xml_attribute a : root.attributes()) file.Controls.push_back({"", a.name(), a.value()});
    for (const pugi::xml_node c : root.child("Controls").children())
        for (const pugi::xml_attribute a : c.attributes()) file.Controls.push_back({c.name(), a.name(), a.value()});
    for (const pugi::xml_node m : root.child("Messages").children())
        file.Messages[m.name()] = m.attribute("Msg").value();
    return file;
}

std::string FormatLanguageFile(const std::string& root, const std::string& comment,
                               const TLanguageFile& file) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_comment).set_value(comment.c_str());
    pugi::xml_node top = doc.append_child(root.c_str());
    pugi::xml_node controls = top.append_child("Controls");
    pugi::xml_node current;
    for (const TFormText& t : file.Controls) {
        if (t.Component.empty()) {
            top.append_attribute(t.Attribute.c_str()) = t.Text.c_str();
            continue;
        }
        // A new element starts whenever the component differs from the previous one: entries for
        // A, A, B give two elements, but A, B, A would give three, with A split in two.
        if (!current || current.name() != t.Component) current = controls.append_child(t.Component.c_str());
        current.append_attribute(t.Attribute.c_str()) = t.Text.c_str();
    }
    // The map hands the messages over sorted by key, whatever their order in a file read before.
    if (!file.Messages.empty()) {
        pugi::xml_node messages = top.append_child("Messages");
        for (const auto& [key, text] : file.Messages)
            messages.append_child(key.c_str()).append_attribute("Msg") = text.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace forms_test
