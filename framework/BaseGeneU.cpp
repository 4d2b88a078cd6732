/*
 * Derives a program code from a library's path, works out a help context from such a code, creates
 * condition forms from their class description and supplies Chinese button captions. The functions
 * keep no state between calls and can be used in any order. The program code links two of them: it
 * is cut from the path in upper case, and its letters at positions four and five select the help
 * context.
 */
#include "framework/BaseGeneU.h"

#include "framework/BaseGene.h"
#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/FormCreation.h"

#include <algorithm>
#include <cctype>

namespace kqxr {

namespace {

std::string UpperAscii(std::string s) {
    // The cast is needed because toupper is undefined for negative values, which a plain char may
    // hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Drops folder and extension, then the last letter, but keeps at least six characters if there are
// that many. So invr01c.dll gives INVR01, and a name of just six letters stays whole.
std::string ProgramCodeFromModulePath(const std::string& Path) {
    std::string name = Path;
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    // The library's name has one letter more than the program code.
    std::size_t keep = std::max<std::size_t>(6, name.size() > 0 ? name.size() - 1 : 0);
    return UpperAscii(name.substr(0, std::min(keep, name.size())));
}

// INVR01 has R in fourth place: 1, then 2, then the last two characters and four zeros make
// 12010000, with INV as the system code. INVMB05 gives 8, 3 and 05, so 83050000. On false both
// outputs are left untouched.
bool HelpContextOfProgram(const std::string& ProgramCode, std::string& SystemCode,
                          std::string& Context) {
    auto charAt = [&](std::size_t position) -> char { // 1-based, 0 when missing
        return position <= ProgramCode.size()
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(ProgramCode[position - 1])))
                   : '\0';
    };
    char letter = charAt(4);
    std::string text;
    if (letter == 'A') {
        text = "6";
        letter = charAt(5);
    } else if (letter == 'M') {
        text = "8";
        letter = charAt(5);
    } else {
        text = "1";
    }
    if (letter == 'B') text += "3";
    else if (letter == 'R') text += "2";
    else return false;
    std::size_t n = ProgramCode.size();
    text += ProgramCode.substr(n >= 2 ? n - 2 : 0);
    text += "0000";
    SystemCode = ProgramCode.substr(0, 3);
    Context = text;
    return true;
}

// The class is checked before anything is created, and the cast then confirms the object itself. A
// form that fails the cast has no owner to free it, so it is deleted before the exception.
TfrmBaseGene* CreateConditionForm(const vcl::TClassInfo& cls) {
    if (!cls.InheritsFrom(TfrmBaseGene::StaticClassInfo()))
        throw vcl::EInvalidOperation("Class " + cls.Name() + " is not a condition form class");
    vcl::TCustomForm* form = vcl::CreateForm(cls, nullptr);
    auto* result = dynamic_cast<TfrmBaseGene*>(form);
    if (result == nullptr) {
        delete form;
        throw vcl::EInvalidOperation("Class " + cls.Name() + " did not create a condition form");
    }
    return result;
}

std::string GetLocalButtonCaption(const std::string& ButtonName) {
    static const std::pair<const char*, const char*> captions[] = {
        {"Yes", "是(&Y)"},       {"No", "否(&N)"},        {"OK", "确定"},
        {"Cancel", "取消"},      {"Abort", "中断(&A)"},   {"Retry", "重试(&R)"},
        {"Ignore", "忽略(&I)"},  {"All", "全部(&A)"},     {"NoToAll", "全否(&o)"},
        {"YesToAll", "全是(&A)"}, {"Help", "帮助(&H)"},
    };
    // The names are compared exactly, including case; one that isn't listed is returned as its own
    // caption.
    for (const auto& [name, caption] : captions)
        if (ButtonName == name) return caption;
    return ButtonName;
}

} // namespace kqxr
