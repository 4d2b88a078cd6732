#include "scheduling/WideRecord.h"

#include "platform/rtl/Exception.h"
#include "platform/variant/Variant.h"
#include "services/CodePageVar.h"

namespace kqxr {

using namespace vcl;

namespace {

constexpr int kMaxNesting = 64;

// VarFromCodePage converts a text given on its own whatever its kind, but
// inside arrays only wide elements; the module's records hold narrow texts,
// so each text is handed over on its own.
void ConvertTexts(Variant& v, int codePage, int depth) {
    if (depth > kMaxNesting) throw EConvertError("Variant arrays nested too deeply");
    if (VarIsStr(v)) {
        v = VarFromCodePage(v, codePage);
        return;
    }
    const int dims = VarArrayDimCount(v);
    if (dims == 1) {
        for (int i = VarArrayLowBound(v, 1); i <= VarArrayHighBound(v, 1); ++i)
            ConvertTexts(v[i], codePage, depth + 1);
    } else if (dims == 2) {
        for (int i = VarArrayLowBound(v, 1); i <= VarArrayHighBound(v, 1); ++i)
            for (int j = VarArrayLowBound(v, 2); j <= VarArrayHighBound(v, 2); ++j)
                if (VarIsStr(v(i, j))) v(i, j) = VarFromCodePage(v(i, j), codePage);
    }
}

} // namespace

Variant RecordTextsFromCodePage(const Variant& Record, int CodePage) {
    Variant result = Record;
    ConvertTexts(result, CodePage, 0);
    return result;
}

} // namespace kqxr
