/*
 * Builds the name table of an enumeration and converts between values, identifiers and set texts.
 * Init fills a TEnumInfo once, and from then on an identifier's index is its value. The table's
 * type info points back to it, and set type infos point to the same table, so the free functions
 * reach it through EnumOf, which checks the kind first.
 */
#include "platform/classes/EnumInfo.h"

#include "platform/classes/TextHelpers.h"
#include "platform/rtl/Text.h"
#include "platform/rtl/Exception.h"

namespace vcl {

namespace {
// An empty list gives no entries, and a comma at the very end adds none, because the loop stops
// once nothing is left.
std::vector<std::string> SplitIdentifiers(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view part = detail::TrimBlanks(list.substr(0, comma));
        out.emplace_back(part);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

const TEnumInfo& EnumOf(const TTypeInfo& type, TTypeKind kind) {
    // The pointer alone would not do: enumeration and set type infos both carry Enum, so only Kind
    // tells them apart.
    if (type.Kind != kind || type.Enum == nullptr)
        throw EPropertyError("Type " + type.Name +
                             (kind == tkSet ? " is not a set type" : " is not an enumeration type"));
    return *type.Enum;
}
} // namespace

TEnumInfo::TEnumInfo(std::string typeName, std::string_view identifierList) {
    // Set before Init, whose error message uses the name.
    FTypeInfo.Name = std::move(typeName);
    Init(SplitIdentifiers(identifierList));
}

TEnumInfo::TEnumInfo(std::string typeName, std::initializer_list<std::string_view> identifiers) {
    FTypeInfo.Name = std::move(typeName);
    Init(std::vector<std::string>(identifiers.begin(), identifiers.end()));
}

void TEnumInfo::Init(std::vector<std::string> identifiers) {
    // The table is made from the enumeration's own declaration; explicit
    // values would break the 0..n-1 numbering every reader relies on.
    for (const std::string& id : identifiers)
        if (!detail::IsValidIdent(id))
            throw EPropertyError("Enumeration " + FTypeInfo.Name + ": \"" + id +
                                 "\" is not a plain identifier");
    FIdentifiers = std::move(identifiers);
    FTypeInfo.Kind = tkEnumeration;
    FTypeInfo.MinValue = 0;
    // Three identifiers give the range 0..2; an empty list gives -1, so no value is in range.
    FTypeInfo.MaxValue = static_cast<Int64>(FIdentifiers.size()) - 1;
    // This is the object's own address, so the table must stay where it was built; copying is
    // deleted in the class.
    FTypeInfo.Enum = this;
}

std::string TEnumInfo::Identifier(int value) const {
    if (value < 0 || value >= Count()) return {};
    return FIdentifiers[static_cast<std::size_t>(value)];
}

// Tries the identifiers in order, so the lowest value wins if two match. Blanks are not stripped
// here; callers do that.
int TEnumInfo::ValueOf(std::string_view identifier) const {
    for (std::size_t i = 0; i < FIdentifiers.size(); ++i)
        if (SameText(identifier, FIdentifiers[i])) return static_cast<int>(i);
    return -1;
}

std::string GetEnumName(const TTypeInfo& enumType, int value) {
    return EnumOf(enumType, tkEnumeration).Identifier(value);
}

int GetEnumValue(const TTypeInfo& enumType, std::string_view name) {
    return EnumOf(enumType, tkEnumeration).ValueOf(detail::TrimBlanks(name));
}

TTypeInfo MakeSetTypeInfo(std::string setName, const TEnumInfo& elementEnum) {
    if (elementEnum.Count() > 32)
        throw EPropertyError("Set " + setName + ": " + elementEnum.Name() +
                             " has more than 32 elements");
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = std::move(setName);
    t.MinValue = 0;
    // Four elements give 15, the value with all four bits set.
    t.MaxValue = elementEnum.Count() == 32 ? Int64{0xFFFFFFFF}
                                           : (Int64{1} << elementEnum.Count()) - 1;
    // Only the address is kept, so elementEnum must outlive the type info.
    t.Enum = &elementEnum;
    return t;
}

std::string SetToString(const TTypeInfo& setType, int value, bool brackets) {
    const TEnumInfo& e = EnumOf(setType, tkSet);
    // Unsigned, because element 31 occupies the sign bit of value.
    auto bits = static_cast<std::uint32_t>(value);
    std::string out;
    // Bits beyond the last element are ignored. Value 5 over akLeft, akTop, akRight gives
    // "akLeft,akRight".
    for (int i = 0; i < e.Count(); ++i) {
        if ((bits & (std::uint32_t{1} << i)) == 0) continue;
        if (!out.empty()) out += ',';
        out += e.Identifiers()[static_cast<std::size_t>(i)];
    }
    return brackets ? "[" + out + "]" : out;
}

int StringToSet(const TTypeInfo& setType, std::string_view text) {
    const TEnumInfo& e = EnumOf(setType, tkSet);
    std::string_view s = detail::TrimBlanks(text);
    if (!s.empty() && s.front() == '[') {
        // A lone "[" also fails here, so substr below always has two brackets to remove.
        if (s.back() != ']') throw EPropertyError("Invalid set text \"" + std::string(text) + "\" for " + setType.Name);
        s = detail::TrimBlanks(s.substr(1, s.size() - 2));
    }
    std::uint32_t bits = 0;
    if (s.empty()) return 0;
    for (;;) {
        std::size_t comma = s.find(',');
        std::string_view name = detail::TrimBlanks(s.substr(0, comma));
        int v = e.ValueOf(name);
        if (v < 0)
            throw EPropertyError("Invalid set element \"" + std::string(name) + "\" for " +
                                 setType.Name);
        // "akLeft,akRight" gives 1 | 4 = 5. A repeated name sets the same bit again and changes
        // nothing.
        bits |= std::uint32_t{1} << v;
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return static_cast<int>(bits);
}

} // namespace vcl
