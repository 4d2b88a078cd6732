/*
 * Turns the raw 19-element array of a lookup call into a TLookupRequest, or throws at the first
 * element that does not fit. The array's shape is checked first, because everything after it
 * indexes the elements without a range check. The kept elements are then read one by one, and the
 * fixed ones are tested last, so a fault in a kept element is the one reported when both are
 * wrong.
 */
#include "standins/shell/LookupRequest.h"

#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"

namespace kqxr {

namespace {

// Runs a typed read and rethrows a variant conversion error with the element's number in front;
// other exceptions pass through unchanged. The index must already be known to be in range.
template <class F> auto Element(const std::vector<vcl::Variant>& items, int index, F read) {
    try {
        return read(items[static_cast<std::size_t>(index)]);
    } catch (const vcl::EVariantError& e) {
        throw EShellServiceError("Lookup request element " + std::to_string(index) + ": " +
                                 e.Message());
    }
}

// The elements the form always fills the same way: a request that differs
// there was built for another layout, and its other elements cannot be
// trusted either.
void CheckFixedElements(const std::vector<vcl::Variant>& items) {
    // Arrays and objects are shown as "..." and never reach VarToStr, so building the message does
    // not depend on converting them to text.
    const auto fail = [](int index, const std::string& want, const vcl::Variant& got) {
        throw EShellServiceError("Lookup request element " + std::to_string(index) +
                                 " should be " + want + ", not " +
                                 vcl::VarTypeAsText(vcl::VarType(got)) + " \"" +
                                 (got.IsArray() || vcl::VarType(got) == vcl::varDispatch ||
                                          vcl::VarType(got) == vcl::varUnknown
                                      ? std::string("...")
                                      : vcl::VarToStr(got)) +
                                 "\"");
    };
    // The type is tested before the value, so a text "1" is refused even though it would convert.
    if (!vcl::VarIsInteger(items[8]) || items[8].AsInt64() != 1) fail(8, "the integer 1", items[8]);
    if (vcl::VarType(items[9]) != vcl::varBoolean || items[9].AsBoolean())
        fail(9, "False", items[9]);
    // Stricter than ArgText, which reads Empty as "": here an Empty element is refused.
    for (int i = 11; i <= 13; ++i)
        if (!vcl::VarIsStr(items[static_cast<std::size_t>(i)]) ||
            !vcl::VarToStr(items[static_cast<std::size_t>(i)]).empty())
            fail(i, "an empty text", items[static_cast<std::size_t>(i)]);
    const vcl::TVarType host = vcl::VarType(items[17]);
    if (host != vcl::varDispatch && host != vcl::varUnknown)
        fail(17, "the host object", items[17]);
}

} // namespace

TLookupRequest TLookupRequest::FromVariant(const vcl::Variant& request) {
    const std::vector<vcl::Variant> items = ArgItems(request, "The lookup request");
    // ArgItems returns the elements from the low bound on, so that bound has to be asked of the
    // request itself. An array 1..19 also has 19 elements and is refused only by the second test.
    if (items.size() != 19 || vcl::VarArrayLowBound(request, 1) != 0)
        throw EShellServiceError("The lookup request should have the bounds 0..18, not " +
                                 std::to_string(vcl::VarArrayLowBound(request, 1)) + ".." +
                                 std::to_string(vcl::VarArrayHighBound(request, 1)));
    const auto text = [&](int i) { return ArgText(items[static_cast<std::size_t>(i)],
                                                  "Lookup request element " + std::to_string(i)); };
    TLookupRequest r;
    r.Table = text(0);
    r.Kind = text(1);
    r.Keys = items[2];
    r.Multi = Element(items, 3, [](const vcl::Variant& v) { return v.AsBoolean(); });
    r.StartText = text(4);
    r.CompanyId = text(5);
    r.Database = text(6);
    r.WindowHandle = Element(items, 7, [](const vcl::Variant& v) { return v.AsInt64(); });
    r.ProductID = Element(items, 10, [](const vcl::Variant& v) { return v.AsInteger(); });
    r.Limits = text(14);
    r.Flag2 = Element(items, 15, [](const vcl::Variant& v) { return v.AsBoolean(); });
    r.Flag1 = Element(items, 16, [](const vcl::Variant& v) { return v.AsBoolean(); });
    r.UserId = text(18);
    CheckFixedElements(items);
    return r;
}

} // namespace kqxr
