/*
 * Makes the graphics classes, the control classes and the button known by name, and registers
 * TForm and TMessageForm through RegisterFormClass instead of the plain class list, since these
 * two serve as form classes.
 */
#include "platform/ui/UiClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/MessageForm.h"

namespace vcl {

void RegisterUiClasses() {
    RegisterGraphicsClasses();
    RegisterClasses({&TControl::StaticClassInfo(), &TWinControl::StaticClassInfo(),
                     &TCustomControl::StaticClassInfo(), &TGraphicControl::StaticClassInfo(),
                     &TCustomForm::StaticClassInfo(), &TButton::StaticClassInfo()});
    RegisterFormClass<TForm>();
    RegisterFormClass<TMessageForm>();
}

} // namespace vcl
