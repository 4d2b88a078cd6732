/*
 * Registers the waiting window's class and, once the form has loaded, binds Label1 to the
 * component of that name, so Label1 stays null until Loaded has run.
 */
#include "framework/CallWaitForm.h"

#include "framework/FormComponent.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/stdctrls/Label.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TfrmCallWait::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmCallWait>("TfrmCallWait").Build();
    return info;
}

TfrmCallWait::TfrmCallWait(TComponent* owner) : TVKForm(owner) {}

TfrmCallWait::~TfrmCallWait() = default;

void TfrmCallWait::Loaded() {
    TVKForm::Loaded();
    Label1 = NeedComponent<TLabel>(this, "Label1");
}

} // namespace kqxr
