/*
 * Lets a chain take over a control's event while remembering the handler it displaced. ChainEvent
 * saves the current method in the list and installs the new one; CallSavedHandler runs the
 * displaced one, and UnchainEvent puts it back. The key is the control's Name, so the name must
 * stay the same from chaining to unchaining.
 */
#include "framework/FieldCheckEvents.h"

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"

namespace kqxr {

using namespace vcl;

namespace {

// The code address rides in the line's object slot; it is never used as an
// object, only handed back.
TObject* CodeAsObject(void* code) { return static_cast<TObject*>(code); }

// Null stands for a missing list, a missing line and a line without an object alike.
void* ObjectAt(const TStrings* List, const std::string& Line) {
    int index = List != nullptr ? List->IndexOf(Line) : -1;
    return index < 0 ? nullptr : static_cast<void*>(List->Objects(index));
}

} // namespace

void SaveHandler(TStrings* List, const std::string& Component, const std::string& EventName,
                 const TMethod& Handler) {
    if (List == nullptr) return;
    std::string prefix = Component + "." + EventName;
    if (Handler.Code != nullptr) List->AddObject(prefix + ".Code", CodeAsObject(Handler.Code));
    if (Handler.Data != nullptr) List->AddObject(prefix + ".Data", static_cast<TObject*>(Handler.Data));
}

TMethod FindSavedHandler(const TStrings* List, const std::string& Component,
                         const std::string& EventName) {
    std::string prefix = Component + "." + EventName;
    return TMethod{ObjectAt(List, prefix + ".Code"), ObjectAt(List, prefix + ".Data")};
}

bool ChainEvent(TStrings* List, TComponent* Control, const std::string& EventName,
                const TMethod& Handler) {
    const TPropInfo* prop = GetPropInfo(Control, EventName);
    if (prop == nullptr || prop->Kind() != tkMethod) return false;
    TMethod current = GetMethodProp(Control, *prop);
    // Already chained: saving the chain's own handler would make it call itself.
    if (current == Handler) return true;
    // Saving uses the method read above, before SetMethodProp overwrites the property; afterwards
    // the displaced handler could no longer be read from the control.
    SaveHandler(List, Control->Name(), EventName, current);
    SetMethodProp(Control, *prop, Handler);
    return true;
}

bool UnchainEvent(const TStrings* List, TComponent* Control, const std::string& EventName) {
    const TPropInfo* prop = GetPropInfo(Control, EventName);
    if (prop == nullptr || prop->Kind() != tkMethod) return false;
    TMethod saved = FindSavedHandler(List, Control->Name(), EventName);
    // A code saved without its instance cannot be called: nil instead.
    SetMethodProp(Control, *prop, saved.Data != nullptr ? saved : TMethod{});
    return true;
}

void CallSavedHandler(const TStrings* List, TComponent* Control, const std::string& EventName,
                      TObject* Sender) {
    TMethod saved = FindSavedHandler(List, Control->Name(), EventName);
    // Both halves are needed for a call. The method is then invoked as a notify event, so
    // EventName must name an event whose one parameter is Sender.
    if (saved.Code == nullptr || saved.Data == nullptr) return;
    TNotifyEvent::FromMethod(saved)(Sender);
}

} // namespace kqxr
