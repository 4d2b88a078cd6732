/*
 * Writes a parsed property into a live object by way of its published property information. Assign
 * follows the dotted path to the object that has the last part, and SetValue picks a setter by the
 * property's kind. Blocks and collection items come back into Assign with the nested object as
 * instance, while subject stays the component being described and where grows into the place shown
 * in messages. References to components are not set here but queued in the context until the
 * file's components exist. Faults go through FContext.Fail with the position of the value or
 * property concerned.
 */
#include "platform/formfile/FormPropertySetter.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/formfile/FormCollection.h"
#include "platform/formfile/FormLoadContext.h"
#include "platform/formfile/FormReadError.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"

#include <cstdint>
#include <limits>

namespace vcl {

namespace {

std::string Label(const TPropInfo& prop) {
    return "property " + prop.Name() + " (" + prop.PropType().Name + ")";
}

std::string Describe(const TFormValue& v) {
    switch (v.Kind) {
    case TFormValueKind::Integer: return "an integer";
    case TFormValueKind::Float: return "a fractional number";
    case TFormValueKind::Text: return "a text";
    case TFormValueKind::Ident: return "the identifier " + v.Text;
    case TFormValueKind::Nil: return "nil";
    case TFormValueKind::List: return "a list";
    case TFormValueKind::Block: return "a { } block";
    }
    return "a value";
}

// Has to be kept in step with what the setters below accept, since its wording tells the user what
// to write instead.
std::string Expected(const TTypeInfo& type) {
    switch (type.Kind) {
    case tkInteger:
    case tkInt64:
        return type.Idents.empty() ? "an integer" : "an integer or a " + type.Name + " identifier";
    case tkChar:
    case tkWChar: return "a character";
    case tkEnumeration:
        return type.Name == "Boolean" ? std::string("True or False") : "an identifier of " + type.Name;
    case tkSet: return "a list of " + type.Name + " elements";
    case tkFloat: return "a number";
    case tkString:
    case tkWString: return "a text";
    case tkClass: return "a component name, nil, a { } block or a list";
    case tkMethod: return "a method name or nil";
    case tkVariant: return "a number, a text, True or False";
    case tkUnknown: break;
    }
    return "a value it cannot take from a form file";
}

// Reads an integer literal for a type: $80000000..$FFFFFFFF is the 32-bit
// pattern for signed 32-bit types (how colours such as system colours are
// written in hex).
Int64 IntegerFor(const TTypeInfo& type, const TFormValue& v) {
    // $FFFFFFFF is 4294967295; less 2^32 it becomes -1, and $80000000 becomes -2147483648.
    // $7FFFFFFF is not above int32Max and stays as it is. Types with another range, such as a
    // 64-bit one, keep the plain number. So do decimal literals and anything above $FFFFFFFF,
    // which then fail the range test in SetInteger for a 32-bit type.
    constexpr Int64 int32Max = std::numeric_limits<std::int32_t>::max();
    if (v.Hex && type.MinValue < 0 && type.MaxValue == int32Max && v.Integer > int32Max &&
        v.Integer <= Int64{0xFFFFFFFF})
        return v.Integer - (Int64{1} << 32);
    return v.Integer;
}

} // namespace

void TFormPropertySetter::Fail(const TFormValue& at, const std::string& where,
                               const std::string& detail) {
    FContext.Fail(at.Line, at.Column, where, detail);
}

// Does not return, because Fail throws. The setters rely on this: after the call they go on as if
// the kind were right.
void TFormPropertySetter::WrongKind(const TPropInfo& prop, const TFormValue& value,
                                    const std::string& where) {
    Fail(value, where,
         Label(prop) + " expects " + Expected(prop.PropType()) + ", not " + Describe(value));
}

// Adds the property's label and the value's position to exceptions from accessors, string lists
// and collections. The recursive calls to Assign are made outside it, so a fault in a nested
// property is not labelled a second time by the outer one.
template <class F>
void TFormPropertySetter::Guard(const TPropInfo& prop, const TFormValue& value,
                                const std::string& where, F&& call) {
    try {
        call();
    } catch (const EFormReadError&) {
        throw;
    } catch (const Exception& e) {
        Fail(value, where, Label(prop) + ": " + e.Message());
    }
}

void TFormPropertySetter::Assign(TComponent* subject, TObject* instance,
                                 const TFormProperty& property, const std::string& where) {
    TObject* target = instance;
    std::string at = where;
    TFormValue position; // the property's own place, for lookup errors
    position.Line = property.Line;
    position.Column = property.Column;
    // For Font.Name in btnOk, the first round fetches the font object and extends the place to
    // btnOk.Font; the second finds Name in the font's class and sets it there. The path must have
    // at least one part, which the parser sees to; an empty one would set nothing.
    for (std::size_t i = 0; i < property.Path.size(); ++i) {
        const std::string& name = property.Path[i];
        const TPropInfo* prop = target->ClassInfo().FindProperty(name);
        if (prop == nullptr)
            Fail(position, at, "unknown property \"" + name + "\" of " + target->ClassName());
        if (i + 1 == property.Path.size()) {
            // The place names the object that has the property, not the property itself, which the
            // setters add through Label.
            SetValue(subject, target, *prop, property.Value, at);
            return;
        }
        if (prop->Kind() != tkClass)
            Fail(position, at, Label(*prop) + " has no properties of its own (in " +
                                   property.PathText() + ")");
        target = HeldObject(target, *prop, position, at);
        at += "." + prop->Name();
    }
}

// Serves paths, blocks and lists alike. The object has to exist already, as nothing is created
// here. If it is a component, instance must be its owner: a subcomponent owned by instance passes,
// while a menu owned by the form and merely referred to does not.
TObject* TFormPropertySetter::HeldObject(TObject* instance, const TPropInfo& prop,
                                         const TFormValue& at, const std::string& where) {
    TObject* object = nullptr;
    Guard(prop, at, where, [&] { object = GetObjectProp(instance, prop); });
    if (object == nullptr) Fail(at, where, Label(prop) + " is nil");
    // Another component referred to is set in its own object, never through
    // a path: a file would otherwise change a component it does not describe.
    if (auto* component = dynamic_cast<TComponent*>(object);
        component != nullptr && component->Owner() != instance)
        Fail(at, where, Label(prop) + " refers to the component " + component->Name() +
                            "; set its properties in its own object");
    return object;
}

void TFormPropertySetter::SetValue(TComponent* subject, TObject* instance, const TPropInfo& prop,
                                   const TFormValue& value, const std::string& where) {
    TTypeKind kind = prop.Kind();
    // A block or a list works on the object the property already holds and does not call the
    // property's own setter, so a read-only property can take it. A reference or nil replaces the
    // object and needs the setter.
    bool changesInPlace = kind == tkClass && (value.Kind == TFormValueKind::Block ||
                                              value.Kind == TFormValueKind::List);
    if (!prop.IsWritable() && !changesInPlace) Fail(value, where, Label(prop) + " is read-only");
    switch (kind) {
    case tkInteger:
    case tkInt64: return SetInteger(instance, prop, value, where);
    case tkChar:
    case tkWChar: return SetChar(instance, prop, value, where);
    case tkEnumeration: {
        if (value.Kind != TFormValueKind::Ident) WrongKind(prop, value, where);
        // A negative ordinal stands for an unknown name, so it is tested before anything is
        // written.
        int ordinal = GetEnumValue(prop.PropType(), value.Text);
        if (ordinal < 0)
            Fail(value, where, Label(prop) + " has no value \"" + value.Text + "\"");
        return Guard(prop, value, where, [&] { SetOrdProp(instance, prop, ordinal); });
    }
    case tkSet: return SetSet(instance, prop, value, where);
    case tkFloat: {
        // An integer literal is fine for a float property, so 2 is stored as 2.0; the reverse does
        // not hold, and SetInteger refuses 2.0. Integers beyond 2^53 may be rounded by the
        // conversion.
        double d = 0;
        if (value.Kind == TFormValueKind::Float) d = value.Float;
        else if (value.Kind == TFormValueKind::Integer) d = static_cast<double>(value.Integer);
        else WrongKind(prop, value, where);
        return Guard(prop, value, where, [&] { SetFloatProp(instance, prop, d); });
    }
    case tkString:
    case tkWString:
        // A lone #13 is of kind Text as well, so it is accepted here just like a quoted text.
        if (value.Kind != TFormValueKind::Text) WrongKind(prop, value, where);
        return Guard(prop, value, where, [&] { SetStrProp(instance, prop, value.Text); });
    case tkVariant: return SetVariant(instance, prop, value, where);
    case tkClass: return SetClass(subject, instance, prop, value, where);
    case tkMethod: return SetMethod(instance, prop, value, where);
    case tkUnknown: break;
    }
    WrongKind(prop, value, where);
}

void TFormPropertySetter::SetInteger(TObject* instance, const TPropInfo& prop,
                                     const TFormValue& value, const std::string& where) {
    const TTypeInfo& type = prop.PropType();
    Int64 n = 0;
    if (value.Kind == TFormValueKind::Integer) {
        n = IntegerFor(type, value);
    } else if (value.Kind == TFormValueKind::Ident && !type.Idents.empty()) {
        // Reached only for types that bring a table of identifiers; for a plain integer type an
        // identifier is a wrong kind.
        int mapped = 0;
        if (!IdentToInt(value.Text, mapped, type.Idents))
            Fail(value, where, Label(prop) + " has no identifier \"" + value.Text + "\"");
        n = mapped;
    } else {
        WrongKind(prop, value, where);
    }
    // Tested on the final number, so decimal, hex and identifiers are all held to the same range,
    // and a value outside it is refused before the property is touched.
    if (n < type.MinValue || n > type.MaxValue)
        Fail(value, where, Label(prop) + " accepts " + std::to_string(type.MinValue) + ".." +
                               std::to_string(type.MaxValue) + ", not " + std::to_string(n));
    Guard(prop, value, where, [&] { SetInt64Prop(instance, prop, n); });
}

void TFormPropertySetter::SetChar(TObject* instance, const TPropInfo& prop,
                                  const TFormValue& value, const std::string& where) {
    if (value.Kind != TFormValueKind::Text) WrongKind(prop, value, where);
    // Limits for #N, where the number is the character code itself: #200 fits a byte Char, #300
    // does not.
    const long max = prop.Kind() == tkChar ? 0xFF : 0xFFFF;
    long code = value.CharCode;
    if (code < 0) {
        // A quoted text: one character, an ASCII one for a (byte) Char.
        std::size_t pos = 0;
        char32_t cp = 0;
        // "A" decodes to 65 with pos at 1, the whole text, and is taken. In "AB" pos stops at 1 of
        // 2, so code stays -1. For a byte Char a quoted character above $7F is refused as well,
        // since its code point need not be its byte in the Char's encoding; a wide one stops at
        // $FFFF, the largest single UTF-16 unit.
        if (!value.Text.empty() && DecodeUtf8Char(value.Text, pos, cp) && pos == value.Text.size() &&
            cp <= static_cast<char32_t>(prop.Kind() == tkChar ? 0x7F : 0xFFFF))
            code = static_cast<long>(cp);
    }
    // A code still at -1 means that the text was empty, held more than one character, could not be
    // decoded or lay above the limit for quoted characters.
    if (code < 0 || code > max)
        Fail(value, where, Label(prop) + " takes a single character of code 0.." +
                               std::to_string(max) +
                               (prop.Kind() == tkChar ? " (write other bytes as #N)" : ""));
    Guard(prop, value, where, [&] { SetOrdProp(instance, prop, static_cast<int>(code)); });
}

void TFormPropertySetter::SetSet(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                                 const std::string& where) {
    if (value.Kind != TFormValueKind::List) WrongKind(prop, value, where);
    // Without element information each name ends as an unknown element, while an empty list still
    // works.
    const TEnumInfo* elements = prop.PropType().Enum;
    std::uint32_t bits = 0;
    for (const TFormValue& item : value.Items) {
        if (item.Kind != TFormValueKind::Ident)
            Fail(item, where, Label(prop) + " has elements, not " + Describe(item));
        int e = elements != nullptr ? elements->ValueOf(item.Text) : -1;
        if (e < 0) Fail(item, where, Label(prop) + " has no element \"" + item.Text + "\"");
        // Elements with ordinals 0 and 2 give 1 + 4 = 5. Naming an element twice changes nothing,
        // and an empty list gives 0. The list is the complete new value and is not added to the
        // elements already set. The mask has 32 bits, so ordinals have to lie in 0..31.
        bits |= std::uint32_t{1} << e;
    }
    Guard(prop, value, where, [&] { SetOrdProp(instance, prop, static_cast<int>(bits)); });
}

void TFormPropertySetter::SetVariant(TObject* instance, const TPropInfo& prop,
                                     const TFormValue& value, const std::string& where) {
    Variant v;
    switch (value.Kind) {
    case TFormValueKind::Integer:
        // The literal picks the narrowest of two types: 5 is stored as an int, 3000000000 as a
        // long long.
        if (value.Integer >= std::numeric_limits<int>::min() &&
            value.Integer <= std::numeric_limits<int>::max())
            v = Variant(static_cast<int>(value.Integer));
        else
            v = Variant(static_cast<long long>(value.Integer));
        break;
    case TFormValueKind::Float: v = Variant(value.Float); break;
    case TFormValueKind::Text: v = Variant(value.Text); break;
    case TFormValueKind::Ident:
        // A variant has no enumeration to look names up in, so these two words, in any case, are
        // the only identifiers it takes.
        if (SameText(value.Text, "True")) v = Variant(true);
        else if (SameText(value.Text, "False")) v = Variant(false);
        else WrongKind(prop, value, where);
        break;
    default: WrongKind(prop, value, where);
    }
    Guard(prop, value, where, [&] { SetVariantProp(instance, prop, v); });
}

void TFormPropertySetter::SetClass(TComponent* subject, TObject* instance, const TPropInfo& prop,
                                   const TFormValue& value, const std::string& where) {
    switch (value.Kind) {
    case TFormValueKind::Ident:
    case TFormValueKind::Nil:
        // Nil is queued too, with an empty reference, so that assignments to class properties keep
        // their file order among themselves. The entry keeps the address of prop, which must stay
        // valid until ResolveFixups. Whether the component exists and has the right class is found
        // out only there.
        FContext.AddFixup(TFormFixup{subject, instance, &prop,
                                     value.Kind == TFormValueKind::Ident ? value.Text : std::string(),
                                     value.Line, value.Column, where});
        return;
    case TFormValueKind::Block: {
        TObject* object = HeldObject(instance, prop, value, where);
        std::string at = where + "." + prop.Name();
        // Subject is passed on unchanged although the instance is now the nested object: a
        // reference queued from inside the block is then dropped if the component is freed.
        for (const TFormProperty& p : value.Block) Assign(subject, object, p, at);
        return;
    }
    case TFormValueKind::List:
        return SetList(subject, HeldObject(instance, prop, value, where), prop, value, where);
    default: WrongKind(prop, value, where);
    }
}

void TFormPropertySetter::SetList(TComponent* subject, TObject* object, const TPropInfo& prop,
                                  const TFormValue& value, const std::string& where) {
    // Does not return, as Fail throws. Messages count items from 1, whereas the place text built
    // for collections counts from 0, so the first item is "item 1" here and "[0]" there.
    auto itemError = [&](std::size_t i, const TFormValue& item, const char* expected) {
        Fail(item, where, Label(prop) + ": item " + std::to_string(i + 1) + " is " + Describe(item) +
                              ", not " + expected);
    };
    if (auto* strings = dynamic_cast<TStrings*>(object)) {
        // All items are checked before Clear, so a wrong kind anywhere in the list leaves the old
        // lines as they were.
        for (std::size_t i = 0; i < value.Items.size(); ++i)
            if (value.Items[i].Kind != TFormValueKind::Text) itemError(i, value.Items[i], "a text");
        Guard(prop, value, where, [&] {
            strings->BeginUpdate();
            try {
                // The list replaces what is there, including lines set by the constructor or by an
                // ancestor's file.
                strings->Clear();
                for (const TFormValue& item : value.Items) strings->Add(item.Text);
            } catch (...) {
                // Balances BeginUpdate when Clear or Add throws. The normal EndUpdate stands
                // outside the try, so an exception from it does not cause a second call.
                strings->EndUpdate();
                throw;
            }
            strings->EndUpdate();
        });
        return;
    }
    // IFormCollection need not be a base of TObject's side of the class: dynamic_cast also finds
    // it as a separate base of the actual object.
    if (auto* collection = dynamic_cast<IFormCollection*>(object)) {
        for (std::size_t i = 0; i < value.Items.size(); ++i)
            if (value.Items[i].Kind != TFormValueKind::Block)
                itemError(i, value.Items[i], "a { } block");
        // Only the kinds of the items have been checked when the old ones go; the properties
        // inside the blocks are checked as they are assigned.
        Guard(prop, value, where, [&] { collection->FormClearItems(); });
        std::string base = where + "." + prop.Name();
        for (std::size_t i = 0; i < value.Items.size(); ++i) {
            TPersistent* item = nullptr;
            Guard(prop, value.Items[i], where, [&] { item = collection->FormAddItem(); });
            if (item == nullptr) Fail(value.Items[i], where, Label(prop) + ": the collection added no item");
            std::string at = base + "[" + std::to_string(i) + "]";
            // Each item is filled completely before the next one is added. Subject is still the
            // enclosing component, not the item.
            for (const TFormProperty& p : value.Items[i].Block) Assign(subject, item, p, at);
        }
        return;
    }
    Fail(value, where, Label(prop) + " takes no list: " + object->ClassName() +
                           " is neither a string list nor a collection");
}

void TFormPropertySetter::SetMethod(TObject* instance, const TPropInfo& prop,
                                    const TFormValue& value, const std::string& where) {
    // Nil clears the event at once with an empty TMethod; unlike a component reference it has
    // nothing to wait for.
    if (value.Kind == TFormValueKind::Nil)
        return Guard(prop, value, where, [&] { SetMethodProp(instance, prop, TMethod{}); });
    if (value.Kind != TFormValueKind::Ident) WrongKind(prop, value, where);
    TComponent* root = FContext.Root();
    // Handlers are looked up in the root's class, not in the class of the component that has the
    // event, and the root is also the object they are bound to.
    const TPublishedMethod* method = root->ClassInfo().FindMethod(value.Text);
    if (method == nullptr)
        Fail(value, where, Label(prop) + ": unknown method \"" + value.Text + "\" of " +
                               root->ClassName());
    const std::type_info* wanted = prop.PropType().Signature;
    // A handler with other parameters would be called through the wrong function type, so the
    // signatures must match exactly; an event type without one takes no handler. The type_info
    // objects are compared by value, because one type may have several at different addresses.
    if (wanted == nullptr || *method->Code->Signature != *wanted)
        Fail(value, where, Label(prop) + ": method " + method->Name + " of " + root->ClassName() +
                               " has other parameters than " + prop.PropType().Name);
    Guard(prop, value, where, [&] { BindMethodProp(instance, prop.Name(), root, method->Name); });
}

} // namespace vcl
