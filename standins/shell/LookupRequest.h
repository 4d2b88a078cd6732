// The lookup request of "F2GetData": a 0-based array of 19 elements.
//
//   0 table code   1 query kind   2 keys   3 multi-selection (Boolean)
//   4 start text (what the user typed)   5 company id   6 database name
//   7 window handle   8 1   9 False   10 product id   11-13 ""
//   14 data-access limits text   15, 16 two rights flags (Boolean)
//   17 the host object   18 user id
#pragma once

#include "platform/variant/Variant.h"

#include <string>

namespace kqxr {

struct TLookupRequest {
    std::string Table;
    std::string Kind;
    vcl::Variant Keys;
    bool Multi = false;
    std::string StartText;
    std::string CompanyId;
    std::string Database;
    vcl::Int64 WindowHandle = 0;
    int ProductID = 0;
    std::string Limits;
    bool Flag2 = false; // element 15
    bool Flag1 = false; // element 16
    std::string UserId;

    // EShellServiceError naming the element for a request of another shape;
    // elements 8 (the integer 1), 9 (False), 11-13 (empty texts) and 17 (an
    // automation object: the host) are checked and not kept.
    static TLookupRequest FromVariant(const vcl::Variant& request);
};

} // namespace kqxr
