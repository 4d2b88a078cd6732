/*
 * Turns a live component tree into form file text, leaving out plain values that match those of a
 * freshly made object of the same class. The constructor groups the root's components by parent;
 * Write emits the header and starts Body, which writes a component's properties and then recurses
 * into its children. Properties gets simple values as text from Value and passes class-kind ones
 * to ClassProperty, which may call Properties again for nested objects. These methods append to
 * the shared buffer FOut, so the order of calls is the order of the text.
 */
#include "platform/formfile/FormWriter.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/formfile/FormCollection.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"

#include <charconv>
#include <map>
#include <memory>
#include <vector>

namespace vcl {

namespace {

// "text" with escapes; control characters as #N pieces between the quotes.
std::string QuoteText(std::string_view s) {
    // An empty text still yields a pair of quotes, because Properties takes an empty result to
    // mean that the value cannot be written.
    if (s.empty()) return "\"\"";
    std::string out;
    bool open = false;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        // A control character closes the open quotes and stands outside them: a, line feed, b
        // becomes "a" #10 "b".
        if (c < 0x20 || c == 0x7F) {
            if (open) out += "\" ";
            else if (!out.empty()) out += ' ';
            out += "#" + std::to_string(c);
            open = false;
            continue;
        }
        if (!open) {
            if (!out.empty()) out += ' ';
            out += '"';
            open = true;
        }
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    if (open) out += '"';
    return out;
}

// to_chars gives the shortest text that reads back as the same double, whatever the locale. A
// whole number gets ".0" so that it stays a float: 12 becomes 12.0, while 1e+20 is left alone. The
// digit test keeps the suffix off inf and nan.
std::string FloatText(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, end);
    if (s.find_first_of(".eE") == std::string::npos && s.find_first_of("0123456789") != std::string::npos)
        s += ".0";
    return s;
}

// Quotes a printable character and writes the rest as #N. A narrow code from 0x7F up is a lone
// byte, not valid UTF-8, so 200 becomes #200; wide codes are quoted only below the surrogates at
// 0xD800. The quote and the backslash become #34 and #92, which avoids escaping.
std::string CharText(long code, bool wide) {
    if (code >= 0x20 && code != '"' && code != '\\' && code < (wide ? 0xD800 : 0x7F) && code != 0x7F) {
        std::string s;
        AppendUtf8(s, static_cast<char32_t>(code));
        return "\"" + s + "\"";
    }
    return "#" + std::to_string(code);
}

class TWriter {
public:
    explicit TWriter(TComponent* root) : FRoot(root) {
        for (int i = 0; i < root->ComponentCount(); ++i) {
            TComponent* c = root->Components(i);
            TComponent* parent = c->HasParent() ? c->GetParentComponent() : nullptr;
            // A component with no parent, or with one that root does not own, is listed directly
            // under root; otherwise Body would never reach it.
            if (parent == nullptr || parent->Owner() != root) parent = root;
            FChildren[parent].push_back(c);
        }
    }

    std::string Write() {
        const TClassInfo& cls = FRoot->ClassInfo();
        std::string ancestor = cls.Parent() != nullptr ? cls.Parent()->Name() : "TObject";
        std::string name = FRoot->Name();
        // An unnamed root takes its class name without the T, so TfrmMain gives frmMain; a class
        // name that does not fit gives "Form".
        if (name.empty()) name = cls.Name().size() > 1 && cls.Name()[0] == 'T' ? cls.Name().substr(1) : "Form";
        FOut = "form " + name + ": " + cls.Name() + " extends " + ancestor + " {\n";
        Body(FRoot, 1);
        FOut += "}\n";
        return FOut;
    }

private:
    void Indent(int depth) { FOut.append(static_cast<std::size_t>(depth) * 4, ' '); }

    void Body(TComponent* component, int depth) {
        // The fresh object supplies the default values to compare with and is freed when Body
        // returns. Without a factory it is null, and every writable value that has a text is
        // written.
        std::unique_ptr<TComponent> fresh = Fresh(component->ClassInfo());
        Properties(component, fresh.get(), depth, true);
        auto it = FChildren.find(component);
        if (it == FChildren.end()) return;
        for (TComponent* child : it->second) {
            // Skipping the child also skips whatever is parented to it, since only Body on the
            // child would write that.
            if (child->Name().empty()) continue; // a file cannot name it
            Indent(depth);
            FOut += "object " + child->Name() + ": " + child->ClassName() + " {\n";
            Body(child, depth + 1);
            Indent(depth);
            FOut += "}\n";
        }
    }

    static std::unique_ptr<TComponent> Fresh(const TClassInfo& cls) {
        if (cls.Factory() == nullptr) return nullptr;
        return std::unique_ptr<TComponent>(cls.Factory()(nullptr));
    }

    // Every property of instance that differs from reference (nullptr: all).
    void Properties(TObject* instance, TObject* reference, int depth, bool isComponent) {
        for (const TPropInfo* prop : instance->ClassInfo().Properties()) {
            if (isComponent && prop->Name() == "Name") continue; // in the object's header
            // Handled before the IsWritable test, because a read-only property can still hold an
            // object whose own properties need writing.
            if (prop->Kind() == tkClass) {
                ClassProperty(instance, reference, *prop, depth);
                continue;
            }
            if (!prop->IsWritable()) continue;
            std::string value = Value(instance, *prop);
            if (value.empty()) continue;
            // Values are compared as written text, so a difference that does not show in the text
            // counts as none.
            if (reference != nullptr && Value(reference, *prop) == value) continue;
            Indent(depth);
            FOut += prop->Name() + " = " + value + "\n";
        }
    }

    // The value as written, or "" when it cannot be written.
    std::string Value(TObject* instance, const TPropInfo& prop) {
        const TTypeInfo& type = prop.PropType();
        switch (prop.Kind()) {
        case tkInteger: {
            int v = GetOrdProp(instance, prop);
            std::string ident;
            if (!type.Idents.empty() && IntToIdent(v, ident, type.Idents)) return ident;
            if (type.Name == "TColor") { // colours read best as $BBGGRR
                char buf[16];
                // The cast to unsigned rules out a minus sign and limits the text to 8 digits,
                // which the padding below relies on: -16777201 gives $FF00000F and 255 gives
                // $000000FF.
                auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(v), 16);
                std::string hex(buf, end);
                for (char& c : hex) if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
                return "$" + std::string(8 - hex.size(), '0') + hex;
            }
            return std::to_string(GetInt64Prop(instance, prop));
        }
        case tkInt64: return std::to_string(GetInt64Prop(instance, prop));
        // The mask brings a sign-extended char back to its byte value: -56 becomes 200.
        case tkChar: return CharText(GetOrdProp(instance, prop) & 0xFF, false);
        case tkWChar: return CharText(GetOrdProp(instance, prop), true);
        case tkEnumeration: return GetEnumProp(instance, prop);
        case tkSet: {
            std::string s = GetSetProp(instance, prop, false);
            std::string out = "[";
            // Only the spacing changes: akLeft,akTop becomes [akLeft, akTop]. An empty set gives
            // [], which is not an empty result, so it is still written when the default has
            // members.
            for (char c : s) out += c == ',' ? std::string(", ") : std::string(1, c);
            return out + "]";
        }
        case tkFloat: return FloatText(GetFloatProp(instance, prop));
        case tkString:
        case tkWString: return QuoteText(GetStrProp(instance, prop));
        case tkVariant: {
            Variant v = GetVariantProp(instance, prop);
            switch (v.Type()) {
            case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
            case varLongWord: case varInt64: return std::to_string(v.AsInt64());
            case varSingle: case varDouble: return FloatText(v.AsDouble());
            case varBoolean: return v.AsBoolean() ? "True" : "False";
            case varString: case varOleStr: return QuoteText(v.AsString());
            // Other variant types, such as empty and null, have no text here, and the property is
            // left out.
            default: return "";
            }
        }
        case tkMethod: {
            TMethod m = GetMethodProp(instance, prop);
            // A handler is written by name alone, so it has to be a method of the root; one bound
            // to another object is left out.
            if (!m.Assigned() || m.Data != static_cast<TObject*>(FRoot)) return "";
            return FRoot->MethodName(m.Code);
        }
        case tkClass:
        case tkUnknown: break;
        }
        return "";
    }

    void ClassProperty(TObject* instance, TObject* reference, const TPropInfo& prop, int depth) {
        TObject* value = GetObjectProp(instance, prop);
        TObject* defaultValue = reference != nullptr ? GetObjectProp(reference, prop) : nullptr;
        // A null value gives null here too, so nil gets past the component test and is dealt with
        // below.
        auto* component = dynamic_cast<TComponent*>(value);
        if (component != nullptr && component->Owner() != instance) {
            if (!prop.IsWritable()) return;
            if (component != FRoot && component->Owner() != FRoot) return; // outside the form
            Indent(depth);
            FOut += prop.Name() + " = " + component->Name() + "\n";
            return;
        }
        if (value == nullptr) {
            // nil is written only to undo an object that a fresh instance would have; if both are
            // null there is nothing to say.
            if (prop.IsWritable() && defaultValue != nullptr) {
                Indent(depth);
                FOut += prop.Name() + " = nil\n";
            }
            return;
        }
        if (auto* strings = dynamic_cast<TStrings*>(value)) {
            auto* before = dynamic_cast<TStrings*>(defaultValue);
            // The list is written whole or not at all; one differing line brings all the lines
            // into the file.
            if (before != nullptr && strings->Equals(before)) return;
            Indent(depth);
            FOut += prop.Name() + " = [";
            for (int i = 0; i < strings->Count(); ++i)
                FOut += (i > 0 ? ", " : "") + QuoteText(strings->Strings(i));
            FOut += "]\n";
            return;
        }
        if (auto* collection = dynamic_cast<IFormCollection*>(value)) {
            auto* before = dynamic_cast<IFormCollection*>(defaultValue);
            // Items are not compared with the default's. If either collection has items, the whole
            // list is written, so one that was emptied appears as an empty list.
            if (collection->FormItemCount() == 0 && (before == nullptr || before->FormItemCount() == 0))
                return;
            Indent(depth);
            FOut += prop.Name() + " = [\n";
            for (int i = 0; i < collection->FormItemCount(); ++i) {
                TPersistent* item = collection->FormItem(i);
                Indent(depth + 1);
                FOut += "{\n";
                // No reference object is passed, so each item lists all its writable values,
                // defaults included.
                Properties(item, nullptr, depth + 2, false);
                Indent(depth + 1);
                FOut += "},\n";
            }
            Indent(depth);
            FOut += "]\n";
            return;
        }
        // A nested object: a block of what differs, omitted when nothing does.
        std::string saved = std::move(FOut);
        // A moved-from string has unspecified contents, so it is cleared before the nested text is
        // collected in it. Collecting apart shows whether the block would be empty before its
        // header is written.
        FOut.clear();
        // The nested lines are already indented one level deeper, so they can be put between the
        // braces unchanged.
        Properties(value, defaultValue, depth + 1, component != nullptr);
        std::string inner = std::move(FOut);
        FOut = std::move(saved);
        if (inner.empty()) return;
        Indent(depth);
        FOut += prop.Name() + " {\n" + inner;
        Indent(depth);
        FOut += "}\n";
    }

    TComponent* FRoot;
    // Keyed by address and used only for lookup, so the map's order never reaches the file; each
    // vector keeps the order of the root's component list.
    std::map<TComponent*, std::vector<TComponent*>> FChildren;
    std::string FOut;
};

} // namespace

// root must not be null: the constructor reads its component list at once.
std::string WriteFormFile(TComponent* root) { return TWriter(root).Write(); }

} // namespace vcl
