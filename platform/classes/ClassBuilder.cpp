/*
 * Raises the builder's errors and tells which storage a type kind needs, so that an explicit
 * property type can be checked against the member's C++ type.
 */
#include "platform/classes/ClassBuilder.h"

#include "platform/rtl/Exception.h"

namespace vcl::detail {

void RaiseBuilderError(const std::string& message) { throw EPropertyError(message); }

TPropStorage StorageOfKind(TTypeKind kind) {
    switch (kind) {
    case tkFloat: return TPropStorage::Float;
    case tkString: return TPropStorage::String;
    case tkWString: return TPropStorage::WideString;
    case tkClass: return TPropStorage::Object;
    case tkMethod: return TPropStorage::Method;
    case tkVariant: return TPropStorage::Variant;
    // Integers, characters, enumerations and sets share this storage.
    default: return TPropStorage::Ordinal;
    }
}

} // namespace vcl::detail
