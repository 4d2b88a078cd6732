/*
 * Answers an object's questions about its class by asking the virtual ClassInfo, so a class that
 * overrides it through VCL_CLASS gets its own name, parent and published methods from these base
 * functions.
 */
#include "platform/classes/Object.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/Method.h"

namespace vcl {

TObject::~TObject() = default;

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TObject>("TObject").Build();
    return info;
}

// While a base constructor or destructor runs, the call resolves to that base's description, not
// the derived one.
const TClassInfo& TObject::ClassInfo() const { return StaticClassInfo(); }

const std::string& TObject::ClassName() const { return ClassInfo().Name(); }

const TClassInfo* TObject::ClassParent() const { return ClassInfo().Parent(); }

bool TObject::InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }

// The result has the form of TMethod::Code; the caller supplies Data.
void* TObject::MethodAddress(std::string_view name) const {
    const TPublishedMethod* m = ClassInfo().FindMethod(name);
    return m != nullptr ? detail::CodeAddress(*m->Code) : nullptr;
}

std::string TObject::MethodName(const void* code) const {
    const TPublishedMethod* m = ClassInfo().FindMethodByCode(code);
    return m != nullptr ? m->Name : std::string();
}

} // namespace vcl
