/*
 * Converts caller-supplied Variants into texts, element lists and key lists for the services.
 * ArgKeys builds on the other two, and what names the argument in each error.
 */
#include "standins/shell/ServiceArgs.h"

#include "standins/shell/ShellErrors.h"

namespace kqxr {

std::string ArgText(const vcl::Variant& value, const std::string& what) {
    if (value.IsNull() || value.IsArray() || vcl::VarType(value) == vcl::varDispatch ||
        vcl::VarType(value) == vcl::varUnknown)
        throw EShellServiceError(what + " should be a text, not " +
                                 vcl::VarTypeAsText(vcl::VarType(value)));
    // A value that passed the type test can still fail to convert; that failure is raised again
    // with the argument's name in front.
    try {
        return vcl::VarToStr(value);
    } catch (const vcl::Exception& e) {
        throw EShellServiceError(what + ": " + e.Message());
    }
}

std::vector<vcl::Variant> ArgItems(const vcl::Variant& value, const std::string& what) {
    if (!value.IsArray() || vcl::VarArrayDimCount(value) != 1)
        throw EShellServiceError(what + " should be a one-dimensional array, not " +
                                 vcl::VarTypeAsText(vcl::VarType(value)));
    std::vector<vcl::Variant> items;
    // The result is numbered from 0 whatever the bounds: an array 1..3 gives items 0 to 2.
    const int low = vcl::VarArrayLowBound(value, 1), high = vcl::VarArrayHighBound(value, 1);
    for (int i = low; i <= high; ++i)
        items.push_back(value[i]);
    return items;
}

std::vector<std::string> ArgKeys(const vcl::Variant& keys, const std::string& what) {
    if (keys.IsEmpty() || keys.IsNull())
        return {};
    if (!keys.IsArray()) {
        std::string text = ArgText(keys, what);
        // A single empty text means no key, whereas an empty text inside an array is kept: ["",
        // "A"] gives two keys.
        if (text.empty())
            return {};
        return {std::move(text)};
    }
    std::vector<std::string> texts;
    int index = 0;
    for (const vcl::Variant& item : ArgItems(keys, what))
        texts.push_back(ArgText(item, what + " element " + std::to_string(index++)));
    return texts;
}

} // namespace kqxr
