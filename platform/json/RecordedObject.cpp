/*
 * Represents an object known only from a record: any member call raises EOleException naming the
 * member and the object.
 */
#include "platform/json/RecordedObject.h"

#include "platform/rtl/Exception.h"

namespace vcl {

Variant TRecordedObject::Invoke(const std::string& member, TInvokeKind, std::vector<Variant>&) {
    throw EOleException("The object \"" + FName +
                            "\" was read back from a record and cannot be called",
                        member, FName, DISP_E_EXCEPTION);
}

} // namespace vcl
