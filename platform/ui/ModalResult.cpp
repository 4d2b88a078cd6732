/*
 * Pairs the modal result numbers with their names and builds the type description that carries
 * them.
 */
#include "platform/ui/ModalResult.h"

namespace vcl {

namespace {
constexpr TIdentMapEntry kModalResults[] = {
    {mrNone, "mrNone"},   {mrOk, "mrOk"},         {mrCancel, "mrCancel"},   {mrAbort, "mrAbort"},
    {mrRetry, "mrRetry"}, {mrIgnore, "mrIgnore"}, {mrYes, "mrYes"},         {mrNo, "mrNo"},
    {mrAll, "mrAll"},     {mrNoToAll, "mrNoToAll"}, {mrYesToAll, "mrYesToAll"},
};
} // namespace

std::span<const TIdentMapEntry> ModalResultIdents() { return kModalResults; }

const TTypeInfo& TypeInfoModalResult() {
    static const TTypeInfo info = [] {
        // Starts from a copy of the integer description, so just the name and the identifiers
        // differ from a plain integer.
        TTypeInfo t = TypeInfoInteger();
        t.Name = "TModalResult";
        t.Idents = kModalResults;
        return t;
    }();
    return info;
}

} // namespace vcl
