// An in-process server registered through the registry stand-in: the class
// "VariantTest.Echo", made by the exported factory VariantTestCreate.
#include "platform/variant/ComObj.h"
#include "platform/variant/DispatchObject.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

namespace {

class TEcho : public vcl::TDispatchObject {
public:
    TEcho() : TDispatchObject("VariantTest.Echo") {
        AddMethod("Echo", 1, [](Args& a) { return a[0]; });
        // Doubles its argument in place and answers the old value.
        AddMethod("Twice", 1, [](Args& a) {
            vcl::Variant old = a[0];
            a[0] = a[0].AsInteger() * 2;
            return old;
        });
        AddMethod("Fail", 0, [](Args&) -> vcl::Variant {
            throw vcl::EConvertError("nothing to convert");
        });
    }
};

} // namespace

VCL_OLE_FACTORY(VariantTestCreate) {
    try {
        if (progID && vcl::SameText(progID, "VariantTest.Echo"))
            return new TEcho;
    } catch (...) {
    }
    return nullptr;
}
