// Saved event handlers of chained controls, kept in a string list by name:
// "<component>.<event>.Code" with the handler's code address as the line's
// object and "<component>.<event>.Data" with the handler's instance. A nil
// part is not stored. Lines are never removed and a lookup takes the first
// line of that text, so saving the same event again (after the chain's own
// handler was installed) never hides the handler saved first.
#pragma once

#include "platform/classes/Method.h"

#include <string>

namespace vcl {
class TComponent;
class TStrings;
} // namespace vcl

namespace kqxr {

// Adds the lines of Handler under "<Component>.<EventName>".
void SaveHandler(vcl::TStrings* List, const std::string& Component, const std::string& EventName,
                 const vcl::TMethod& Handler);

// The first saved handler of that event; an unassigned method when none.
vcl::TMethod FindSavedHandler(const vcl::TStrings* List, const std::string& Component,
                              const std::string& EventName);

// Saves the current handler of Control's published event EventName and puts
// Handler there; nothing is saved when Handler is installed already. False
// (nothing done) when Control has no such event.
bool ChainEvent(vcl::TStrings* List, vcl::TComponent* Control, const std::string& EventName,
                const vcl::TMethod& Handler);

// Puts the first saved handler of the event back (nil when none was saved).
// False when Control has no such event.
bool UnchainEvent(const vcl::TStrings* List, vcl::TComponent* Control, const std::string& EventName);

// Calls the first saved notify handler of the event with Sender; nothing
// when none was saved.
void CallSavedHandler(const vcl::TStrings* List, vcl::TComponent* Control,
                      const std::string& EventName, vcl::TObject* Sender);

} // namespace kqxr
