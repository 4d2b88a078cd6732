// Variant -> JSON.
#include "platform/json/VariantJson.h"

#include "platform/json/JsonDate.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonPath.h"
#include "platform/json/RecordedObject.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/DispatchObject.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vcl {

using jsonform::TJsonPath;
using json = nlohmann::ordered_json;

namespace {

[[noreturn]] void Fail(const TJsonPath& path, const std::string& text) {
    throw EJsonError("Variant JSON at " + path.Text() + ": " + text);
}

// A recorded object gives back the name it was read with, so reading and writing again does not
// change the document. A null pointer gives "", which the reader turns back into no object; an
// object of neither known class is written under the general name "IDispatch".
std::string ObjectName(const std::shared_ptr<IDispatch>& object) {
    if (!object)
        return {};
    if (auto* recorded = dynamic_cast<const TRecordedObject*>(object.get()))
        return recorded->Name();
    if (auto* table = dynamic_cast<const TDispatchObject*>(object.get()))
        return table->OleClassName();
    return "IDispatch";
}

json Write(const Variant& v, const TJsonPath& path);

// Applies the same depth limit as the reader. JSON positions count from 0 whatever the low bound
// is: with low bounds 1 and 0, element (1, 0) becomes rows[0][0]. An array whose high bound lies
// below its low bound gives an empty list.
json WriteArray(const Variant& v, const TJsonPath& path) {
    if (path.Level >= jsonform::kMaxDepth)
        Fail(path, "arrays nested deeper than " + std::to_string(jsonform::kMaxDepth));
    const int low1 = VarArrayLowBound(v, 1), high1 = VarArrayHighBound(v, 1);
    json out = json::object();
    if (VarArrayDimCount(v) == 1) {
        const TJsonPath itemsPath = path.Member("items");
        json items = json::array();
        for (int i = low1; i <= high1; ++i)
            items.push_back(Write(v[i], itemsPath.Item(i - low1)));
        // Set before "items", although the items are built first, because ordered_json writes
        // members in the order in which they were inserted.
        out["low"] = low1;
        out["items"] = std::move(items);
        return out;
    }
    const int low2 = VarArrayLowBound(v, 2), high2 = VarArrayHighBound(v, 2);
    const TJsonPath rowsPath = path.Member("rows");
    json rows = json::array();
    for (int i = low1; i <= high1; ++i) {
        const TJsonPath rowPath = rowsPath.Item(i - low1);
        json row = json::array();
        for (int j = low2; j <= high2; ++j)
            row.push_back(Write(v(i, j), rowPath.Item(j - low2)));
        rows.push_back(std::move(row));
    }
    out["low"] = json::array({low1, low2});
    out["rows"] = std::move(rows);
    return out;
}

// Arrays are handled before the switch, whose cases deal with single values only. Elements come
// back here through WriteArray, so an array may hold further arrays.
json Write(const Variant& v, const TJsonPath& path) {
    if (v.IsArray())
        return WriteArray(v, path);
    switch (const TVarType t = v.Type()) {
    case varEmpty:
        // A braced list of pairs that start with a string becomes a JSON object, here
        // {"empty":true}; the other single-key forms below are built the same way.
        return json{{"empty", true}};
    case varNull:
        return nullptr;
    case varBoolean:
        return v.AsBoolean();
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64:
        // The width of the integer type is not recorded: a Byte 7 is written as 7 and reads back
        // as an Integer.
        return v.AsInt64();
    case varSingle: case varDouble: {
        const double d = v.AsDouble();
        // The JSON library would write NaN and the infinities as null, which would then read back
        // as Null.
        if (!std::isfinite(d))
            Fail(path, "the float " + v.AsString() + " has no JSON form");
        return json{{"float", d}};
    }
    case varCurrency:
        return json{{"currency", v.AsString()}};
    case varDate:
        return json{{"date", FormatJsonDate(v.AsDate())}};
    case varString: {
        std::string text = v.AsString();
        // Checked here because dump() would otherwise raise the library's own exception later,
        // when the path to the text is no longer known.
        if (!IsValidUtf8(text))
            Fail(path, "the text is not valid UTF-8");
        return text;
    }
    case varOleStr: {
        std::string text;
        if (!TryWideToUtf8(v.AsWideString(), text))
            Fail(path, "the wide text holds a lone surrogate");
        return json{{"wide", std::move(text)}};
    }
    case varDispatch:
        return json{{"object", ObjectName(v.AsDispatch())}};
    default:
        Fail(path, "a Variant of type " + VarTypeAsText(t) + " has no JSON form");
    }
}

} // namespace

json VariantToJsonValue(const Variant& value) { return Write(value, TJsonPath{}); }

// The indent goes straight to dump(), where a negative value means a single line without added
// spaces.
std::string VariantToJson(const Variant& value, int indent) {
    return VariantToJsonValue(value).dump(indent);
}

} // namespace vcl
