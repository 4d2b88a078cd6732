// Arbitrary text through the Variant JSON reader. Only EJsonError may come
// out; a value that reads must write a text that reads back to the same
// text.
#include "fuzz/FuzzSupport.h"

#include "platform/json/JsonError.h"
#include "platform/json/VariantJson.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Variant value;
    try {
        value = JsonToVariant(fuzz::Text(data, size));
    } catch (const EJsonError&) {
        return 0;
    }
    const std::string written = VariantToJson(value);
    fuzz::Check(VariantToJson(JsonToVariant(written)) == written);
    return 0;
}
