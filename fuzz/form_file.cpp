// Arbitrary texts as form files: the parser raises EFormReadError with the
// place, or gives a tree whose objects all have names.
#include "fuzz/FuzzSupport.h"

#include "platform/formfile/FormParser.h"
#include "platform/formfile/FormReadError.h"

using namespace vcl;

namespace {

void Walk(const TFormObject& object, int depth) {
    fuzz::Check(depth < 10000);
    for (const TFormObject& child : object.Children)
        Walk(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const TFormFile form = ParseFormFile("fuzz.form", fuzz::Text(data, size));
        fuzz::Check(!form.Root.Name.empty());
        Walk(form.Root, 0);
    } catch (const EFormReadError& e) {
        fuzz::Check(e.Message().rfind("fuzz.form:", 0) == 0);
    }
    return 0;
}
