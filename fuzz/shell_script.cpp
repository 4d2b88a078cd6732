// Arbitrary texts as kqxr-shell scripts: the reader refuses what it cannot
// run with a script error (exit 3 in the shell) and nothing else, whatever
// the nesting or the numbers.
#include "fuzz/FuzzSupport.h"

#include "standins/shell/app/ScriptError.h"
#include "standins/shell/app/ScriptRunner.h"

using namespace kqxr::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const TScript script = ParseScript(std::string(fuzz::Text(data, size)));
        fuzz::Check(script.Steps.is_array());
    } catch (const EScriptError&) {
    }
    return 0;
}
