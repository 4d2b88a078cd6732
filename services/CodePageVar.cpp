/*
 * Limits texts to the characters of a code page by encoding them and decoding them back, for
 * single texts and for texts held in Variants. VarToCodePage and VarFromCodePage differ in the
 * conversion function and log prefix they pass to Convert, which walks the value and handles
 * failures. The text routines below them raise, while the Variant routines log and return the
 * input.
 */
#include "services/CodePageVar.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "platform/variant/Variant.h"
#include "services/AlertLog.h"

#include <functional>

namespace kqxr {

namespace {

constexpr int MaxNesting = 64;

// The code page a conversion uses: CodePage, else the system code page,
// else 0 for the plain UTF conversion.
int EffectiveCodePage(int codePage) {
    if (codePage > 0 && vcl::IsCodePageSupported(codePage)) return codePage;
    int system = vcl::GetACP();
    return vcl::IsCodePageSupported(system) ? system : 0;
}

// UTF-8 text limited to what the code page holds. Malformed UTF-8 raises
// here (ToCodePageBytes) or at the caller's UTF-16 step.
std::string ThroughCodePage(const std::string& utf8, int codePage) {
    int cp = EffectiveCodePage(codePage);
    // Code page 65001 is UTF-8 itself, so a round trip would limit nothing; the text is returned
    // without being checked.
    if (cp == 0 || cp == 65001 || utf8.empty()) return utf8;
    std::string bytes = vcl::ToCodePageBytes(utf8, cp, vcl::TUnmappable::Replace);
    return vcl::FromCodePageBytes(bytes, cp, vcl::TUnmappable::Replace);
}

using TTextConversion = std::function<vcl::Variant(const vcl::Variant&)>;

// Converts the WideString elements of V (and, in one dimension, its nested
// arrays) in place.
void ConvertArray(vcl::Variant& v, const TTextConversion& convert, int depth) {
    // Convert starts at depth 1, so 64 levels pass and the 65th raises.
    if (depth > MaxNesting) throw vcl::EConvertError("Variant arrays nested too deeply");
    const int dims = vcl::VarArrayDimCount(v);
    if (dims == 1) {
        for (int i = vcl::VarArrayLowBound(v, 1); i <= vcl::VarArrayHighBound(v, 1); ++i) {
            // The reference makes the assignments below change the array itself. Narrow elements
            // match neither test and stay as they are.
            vcl::Variant& element = v[i];
            if (element.IsArray()) ConvertArray(element, convert, depth + 1);
            else if (vcl::VarType(element) == vcl::varOleStr) element = convert(element);
        }
    } else if (dims == 2) {
        for (int i = vcl::VarArrayLowBound(v, 1); i <= vcl::VarArrayHighBound(v, 1); ++i)
            for (int j = vcl::VarArrayLowBound(v, 2); j <= vcl::VarArrayHighBound(v, 2); ++j) {
                vcl::Variant& element = v(i, j);
                if (vcl::VarType(element) == vcl::varOleStr) element = convert(element);
            }
    }
}

vcl::Variant Convert(const vcl::Variant& V, const TTextConversion& convertText,
                     const char* logPrefix) {
    try {
        if (vcl::VarIsStr(V)) return convertText(V);
        if (!V.IsArray()) return V;
        // The conversion works on result, so a failure halfway drops the partly converted array
        // and V is returned with none of its texts changed.
        vcl::Variant result = V;
        ConvertArray(result, convertText, 1);
        return result;
    } catch (const vcl::Exception& e) {
        WriteAlertLog("libstrs", logPrefix + e.Message(), "D");
    } catch (const std::exception& e) {
        WriteAlertLog("libstrs", logPrefix + std::string(e.what()), "D");
    }
    return V;
}

} // namespace

std::string WideToCodePage(const vcl::WideString& S, int CodePage) {
    return ThroughCodePage(vcl::WideToUtf8(S), CodePage);
}

vcl::WideString CodePageToWide(const std::string& S, int CodePage) {
    return vcl::Utf8ToWide(ThroughCodePage(S, CodePage));
}

vcl::Variant VarToCodePage(const vcl::Variant& V, int CodePage) {
    return Convert(
        V,
        [CodePage](const vcl::Variant& text) {
            return vcl::Variant(WideToCodePage(text.AsWideString(), CodePage));
        },
        "LINE[2735] ");
}

vcl::Variant VarFromCodePage(const vcl::Variant& V, int CodePage) {
    return Convert(
        V,
        [CodePage](const vcl::Variant& text) {
            // A wide text is limited twice, first to the system code page and then to CodePage, so
            // a character has to exist in both to survive. A narrow text skips the first step.
            std::string ansi = vcl::VarType(text) == vcl::varOleStr
                                   ? WideToCodePage(text.AsWideString(), vcl::GetACP())
                                   : text.AsString();
            return vcl::Variant(CodePageToWide(ansi, CodePage));
        },
        "LINE[115] ");
}

} // namespace kqxr
