#include "standins/shell/LookupRequest.h"

#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"

namespace kqxr {

namespace {

template <class F> auto Element(const std::vector<vcl::Variant>& items, int index, F read) {
    try {
        return read(items[static_cast<std::size_t>(index)]);
    } catch (const vcl::EVariantError& e) {
        throw EShellServiceError("Lookup request element " + std::to_string(index) + ": " +
                                 e.Message());
    }
}

} // namespace

TLookupRequest TLookupRequest::FromVariant(const vcl::Variant& request) {
    const std::vector<vcl::Variant> items = ArgItems(request, "The lookup request");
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
    return r;
}

} // namespace kqxr
