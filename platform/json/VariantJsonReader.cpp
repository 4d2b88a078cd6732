// JSON -> Variant, strictly: anything but the documented forms is refused.
#include "platform/json/VariantJson.h"

#include "platform/json/JsonDate.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonPath.h"
#include "platform/json/JsonText.h"
#include "platform/json/RecordedObject.h"
#include "platform/rtl/Unicode.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace vcl {

using jsonform::TJsonPath;
using json = nlohmann::ordered_json;

namespace {

// Marked noreturn so that functions with a result, such as Read and ReadBound, may end a branch in
// Fail without returning a value.
[[noreturn]] void Fail(const TJsonPath& path, const std::string& text) {
    throw EJsonError("Variant JSON at " + path.Text() + ": " + text);
}

// Lists the keys in document order for error texts: an object with the members low and rows gives
// {"low", "rows"}.
std::string KeysOf(const json& object) {
    std::string keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys += (keys.empty() ? "\"" : ", \"") + it.key() + "\"";
    return "{" + keys + "}";
}

// Refuses a missing key with an error that names both the keys present and the one wanted. The
// reference points into `object`, so it lives only as long as that document does.
const json& Field(const json& object, const char* key, const TJsonPath& path) {
    const auto it = object.find(key);
    if (it == object.end())
        Fail(path, "the form " + KeysOf(object) + " lacks \"" + key + "\"");
    return *it;
}

// is_number_integer() is true for unsigned values too, and those are checked a second time as
// UInt64. Read as Int64, 18446744073709551615 would turn into -1 and pass the signed range test;
// the unsigned comparison refuses it.
int ReadBound(const json& j, const TJsonPath& path) {
    if (j.is_number_integer()) {
        const Int64 value = j.get<Int64>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() &&
            !(j.is_number_unsigned() && j.get<UInt64>() > UInt64(std::numeric_limits<int>::max())))
            return static_cast<int>(value);
    }
    Fail(path, "a low bound must be an integer in the Integer range, not " + j.dump());
}

// Hands out a reference to the string inside `j`, not a copy, so the JSON value must outlive its
// use.
const std::string& ReadText(const json& j, const TJsonPath& path) {
    if (!j.is_string())
        Fail(path, "a text is expected, not " + j.dump());
    const std::string& text = j.get_ref<const std::string&>();
    if (!IsValidUtf8(text))
        Fail(path, "the text is not valid UTF-8");
    return text;
}

// The high bound of `count` elements from `low`, kept inside the Integer range.
int HighBound(int low, std::size_t count, const TJsonPath& path) {
    // Computed in 64 bits so that the sum cannot overflow before it is compared: low 2147483647
    // with two elements gives 2147483648 and is refused. Low 5 with three elements gives 7, and
    // with none gives 4, one below the low bound, which stands for an empty array.
    const Int64 high = Int64{low} + static_cast<Int64>(count) - 1;
    if (high > std::numeric_limits<int>::max())
        Fail(path, "the array's high bound " + std::to_string(high) + " leaves the Integer range");
    return static_cast<int>(high);
}

// Declared ahead because the readers are mutually recursive: Read passes objects to ReadObject,
// which passes arrays on, and these call Read for each element.
Variant Read(const json& j, const TJsonPath& path);

// Takes the bounds as low, high pairs, one pair per dimension. An Exception raised while the array
// is created is turned into an EJsonError that names the place in the document.
Variant CreateArray(std::initializer_list<int> bounds, const TJsonPath& path) {
    try {
        return VarArrayCreate(bounds);
    } catch (const Exception& e) {
        Fail(path, e.Message());
    }
}

// Relies on ReadObject having seen a numeric "low" first: operator[] on a const JSON object
// requires the key to exist.
Variant ReadArray1(const json& j, const TJsonPath& path) {
    const int low = ReadBound(j["low"], path.Member("low"));
    const TJsonPath itemsPath = path.Member("items");
    const json& items = Field(j, "items", path);
    if (!items.is_array())
        Fail(itemsPath, "\"items\" must be a JSON array");
    Variant result = CreateArray({low, HighBound(low, items.size(), itemsPath)}, path);
    // Two counters run side by side: `k` is the zero-based position used in the JSON and in error
    // paths, `index` the Variant's own index. With low 3, items[0] is stored at index 3 but
    // reported as items[0].
    int index = low;
    for (std::size_t k = 0; k < items.size(); ++k, ++index)
        VarArrayPut(result, Read(items[k], itemsPath.Item(static_cast<int>(k))), {index});
    return result;
}

// Checks the whole shape, both low bounds and the length of each row, before the array is created
// and before an element is read. The caller has already made sure that "low" is present and is a
// JSON array.
Variant ReadArray2(const json& j, const TJsonPath& path) {
    const TJsonPath lowPath = path.Member("low");
    const json& low = j["low"];
    if (low.size() != 2)
        Fail(lowPath, "a two-dimensional array has two low bounds, not " + low.dump());
    const int low1 = ReadBound(low[0], lowPath.Item(0));
    const int low2 = ReadBound(low[1], lowPath.Item(1));
    const TJsonPath rowsPath = path.Member("rows");
    const json& rows = Field(j, "rows", path);
    if (!rows.is_array())
        Fail(rowsPath, "\"rows\" must be a JSON array");
    // The first row sets the width for the rest. rows[0] may not be an array at this point, but
    // size() works on any JSON value and the first pass of the loop below refuses it. With no rows
    // the width is 0.
    const std::size_t width = rows.empty() ? 0 : rows[0].size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TJsonPath rowPath = rowsPath.Item(static_cast<int>(r));
        if (!rows[r].is_array())
            Fail(rowPath, "a row must be a JSON array");
        if (rows[r].size() != width)
            Fail(rowPath, "the row has " + std::to_string(rows[r].size()) + " elements, the first " +
                              std::to_string(width));
    }
    // For "low":[1,0] and two rows of three elements the bounds are {1, 2, 0, 2}, so rows[1][2]
    // ends up at (2, 2).
    Variant result = CreateArray({low1, HighBound(low1, rows.size(), rowsPath), low2,
                                  HighBound(low2, width, rowsPath.Item(0))},
                                 path);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TJsonPath rowPath = rowsPath.Item(static_cast<int>(r));
        for (std::size_t c = 0; c < width; ++c)
            VarArrayPut(result, Read(rows[r][c], rowPath.Item(static_cast<int>(c))),
                        {low1 + static_cast<int>(r), low2 + static_cast<int>(c)});
    }
    return result;
}

// "-12.5": an optional sign, digits, and at most four decimals.
bool IsCurrencyText(const std::string& text) {
    // Traced on "-12.5": the sign puts `start` at 1, the digits stop at 3, `point` becomes 4 and
    // the scan ends at 5, which leaves one decimal. "12.", ".5", "+1" and "1.23456" are all
    // refused.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == start)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.')
        return false;
    const std::size_t point = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size() && i > point && i - point <= 4;
}

// Tells the forms apart by their number of keys: two for arrays, one for the rest. The depth check
// comes before any descent, so that deeply nested input ends in an EJsonError and not in an
// exhausted stack.
Variant ReadObject(const json& j, const TJsonPath& path) {
    if (path.Level >= jsonform::kMaxDepth)
        Fail(path, "values nested deeper than " + std::to_string(jsonform::kMaxDepth));
    // The type of "low" picks the array form: a number goes with "items", an array with "rows". A
    // mixed pair, such as a numeric "low" beside "rows", falls through and is reported as an
    // unknown form.
    if (j.size() == 2 && j.contains("low")) {
        if (j.contains("items") && j["low"].is_number())
            return ReadArray1(j, path);
        if (j.contains("rows") && j["low"].is_array())
            return ReadArray2(j, path);
    }
    // Also keeps out the empty object, for which begin() below would have no member to refer to.
    if (j.size() != 1)
        Fail(path, "unknown Variant form " + KeysOf(j));
    const std::string& key = j.begin().key();
    const json& value = j.begin().value();
    const TJsonPath valuePath = path.Member(key.c_str());
    if (key == "empty") {
        // Compared as JSON values, so a number does not pass for a boolean: {"empty":1} is refused
        // just as {"empty":false} is.
        if (value != true)
            Fail(valuePath, "Empty is written {\"empty\":true}");
        return Variant();
    }
    if (key == "float") {
        // An integer is accepted here too: {"float":3} reads as the Double 3.
        if (!value.is_number())
            Fail(valuePath, "a float must be a JSON number, not " + value.dump());
        return Variant(value.get<double>());
    }
    if (key == "currency") {
        const std::string& text = ReadText(value, valuePath);
        if (!IsCurrencyText(text))
            Fail(valuePath, "\"" + text + "\" is not a currency amount (digits, at most four "
                            "decimals)");
        // IsCurrencyText checks only the shape and sets no limit on the number of digits before
        // the point, so the conversion itself may still fail; its error is given the path as well.
        try {
            return VarAsType(Variant(text), varCurrency);
        } catch (const Exception& e) {
            Fail(valuePath, e.Message());
        }
    }
    if (key == "date") {
        const std::string& text = ReadText(value, valuePath);
        TDateTime date;
        if (!TryParseJsonDate(text, date))
            Fail(valuePath, "\"" + text + "\" is not a date YYYY-MM-DDThh:mm:ss.zzz");
        return Variant::FromDate(date);
    }
    if (key == "wide")
        return Variant(Utf8ToWide(ReadText(value, valuePath)));
    if (key == "object") {
        const std::string& name = ReadText(value, valuePath);
        // The empty name is what the writer puts out for a null object pointer, so it becomes a
        // null pointer again and not a TRecordedObject without a name.
        if (name.empty())
            return Variant(std::shared_ptr<IDispatch>());
        return Variant(std::make_shared<TRecordedObject>(name));
    }
    Fail(path, "unknown Variant form " + KeysOf(j));
}

Variant Read(const json& j, const TJsonPath& path) {
    switch (j.type()) {
    case json::value_t::null:
        return Null();
    case json::value_t::boolean:
        return Variant(j.get<bool>());
    // The parser stores non-negative integers as unsigned, so this is the usual case for them. The
    // upper limit has to be tested before falling through, because get<Int64>() would turn a
    // larger value into a negative one.
    case json::value_t::number_unsigned:
        if (j.get<UInt64>() > UInt64(std::numeric_limits<Int64>::max()))
            Fail(path, "the integer " + j.dump() + " leaves the Int64 range");
        [[fallthrough]];
    case json::value_t::number_integer: {
        const Int64 value = j.get<Int64>();
        // The smaller type is preferred: 2147483647 becomes an Integer, 2147483648 an Int64.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return Variant(static_cast<int>(value));
        return Variant(static_cast<long long>(value));
    }
    case json::value_t::number_float:
        Fail(path, "a bare number must be an integer; a float is written {\"float\":" + j.dump() +
                       "}");
    case json::value_t::string:
        return Variant(ReadText(j, path));
    case json::value_t::array:
        Fail(path, "a bare JSON array is not a Variant; arrays are written "
                   "{\"low\":L,\"items\":[...]}");
    case json::value_t::object:
        return ReadObject(j, path);
    // Reached by the library's binary and discarded values, which JSON text cannot produce but a
    // caller of JsonValueToVariant can pass in.
    default:
        Fail(path, "not a Variant form");
    }
}

} // namespace

Variant JsonValueToVariant(const json& value) { return Read(value, TJsonPath{}); }

Variant JsonToVariant(std::string_view text) {
    try {
        return Read(ParseJsonText(text), TJsonPath{});
    } catch (const EJsonError& e) {
        throw EJsonError("Variant JSON: " + e.Message());
    }
}

} // namespace vcl
