// Arbitrary text through the Variant text conversions: to each numeric, date
// and Boolean type and back to text. Nothing may crash; a value that did
// convert must read back from its own text as the same value (a Double or
// a date: to the same text, a date's from the second round on).
#include "platform/variant/Variant.h"

#include "platform/rtl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace vcl;

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

void RoundTrip(const Variant& text, TVarType type) {
    Variant value;
    try {
        value = VarAsType(text, type);
    } catch (const EVariantError&) {
        return; // not convertible: a clean error is the expected outcome
    }
    Check(value.Type() == type);
    const std::string written = value.AsString();
    const Variant again = VarAsType(Variant(written), type);
    switch (type) {
    case varSingle:
        break; // seven digits do not always name the same Single
    case varDouble:
        Check(again.AsString() == written); // the written form is stable
        break;
    case varDate: {
        // The text shows whole seconds, and the time only when the value has
        // one (DateTimeToStr): "0:0:0.5" writes "1899/12/30 00:00:00", which
        // reads back as midnight and writes "1899/12/30". From there on the
        // form is stable.
        const std::string second = again.AsString();
        Check(VarAsType(Variant(second), varDate).AsString() == second);
        break;
    }
    default:
        Check(VarCompareValue(again, value) == TVariantRelationship::vrEqual);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Variant narrow(text);
    for (TVarType type : {varInteger, varInt64, varSmallint, varByte, varLongWord, varDouble,
                          varSingle, varBoolean, varDate, varCurrency})
        RoundTrip(narrow, type);
    try {
        const Variant wide = VarAsType(narrow, varOleStr);
        Check(wide.AsString() == text);
        RoundTrip(wide, varDouble);
    } catch (const EVariantError&) {
    }
    try {
        (void)(narrow == Variant(1.5));
        (void)(narrow < Variant::FromDate(45000));
    } catch (const EVariantError&) {
    }
    return 0;
}
