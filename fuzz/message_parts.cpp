// Feeds arbitrary message strings to TMessageParts::Parse and formats
// a catalogue text taken from the same input with the parsed slots. Parse
// never raises; FormatText never lets an exception out; the split keeps its
// shape (no ";" in type or number, a ";" inside an argument only when the
// whole argument text went into the first slot).
#include "framework/MessageParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the catalogue text ends.
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t cut = input.empty() ? 0 : data[0] % (input.size() + 1);
    const std::string pattern = input.substr(0, cut);
    const std::string text = input.substr(cut);

    const kqxr::TMessageParts spec = kqxr::TMessageParts::Parse(text);
    if (spec.Type.find(';') != std::string::npos) std::abort();
    if (spec.Number.find(';') != std::string::npos) std::abort();
    if (text.compare(0, spec.Type.size(), spec.Type) != 0) std::abort();
    bool restEmpty = true;
    for (std::size_t i = 1; i < spec.Args.size(); ++i) {
        if (spec.Args[i].find(';') != std::string::npos) std::abort();
        if (!spec.Args[i].empty()) restEmpty = false;
    }
    if (spec.Args[0].find(';') != std::string::npos && !restEmpty) std::abort();
    (void)spec.FormatText(pattern);
    return 0;
}
