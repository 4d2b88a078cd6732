// The condition-form framework's routines: constants, the program code of
// a module file, the help context of a program, the lookup request message
// and the class reference the controller creates forms from.
#pragma once

#include "controls/LookupRequest.h"

#include <string>

namespace vcl {
class TClassInfo;
}

namespace kqxr {

class TfrmBaseGene;

// The framework version every condition form reports.
inline constexpr const char* FrameworkVersionText = "870401-0.00.00";

// The program code of a module file: the file name without folders and
// extension, less its last character but keeping at least 6 characters,
// upper case. "/x/X12345C.so" -> "X12345".
std::string ProgramCodeFromModulePath(const std::string& Path);

// The help call of a program code: SystemCode the first three characters,
// Context the help context text ("13120000" for ABCB12). False when the
// program code names no help topic (4th letter after its prefix neither B
// nor R).
bool HelpContextOfProgram(const std::string& ProgramCode, std::string& SystemCode,
                          std::string& Context);

// The class the controller creates its form from (a registered form class
// deriving from TfrmBaseGene); creates one with no owner. Raises
// EInvalidOperation when cls is not a condition form class.
TfrmBaseGene* CreateConditionForm(const vcl::TClassInfo& cls);

// The caption of a message-dialog button by its component name ("Yes" ->
// "是(&Y)"); any other name gives itself.
std::string GetLocalButtonCaption(const std::string& ButtonName);

} // namespace kqxr
