// The place of a value inside a Variant's JSON form, kept on the stack while
// writing or reading and only turned into text ("$.items[2]") for a message.
// Internal to platform/json.
#pragma once

#include "platform/json/JsonText.h"

#include <string>

namespace vcl::jsonform {

// Nesting deeper than this is refused rather than risking the stack.
constexpr int kMaxDepth = kMaxJsonDepth;

struct TJsonPath {
    const TJsonPath* Parent = nullptr;
    const char* Key = nullptr; // a member name, or nullptr for an index
    int Index = 0;
    int Level = 0;

    TJsonPath Member(const char* key) const { return TJsonPath{this, key, 0, Level + 1}; }
    TJsonPath Item(int index) const { return TJsonPath{this, nullptr, index, Level + 1}; }
    std::string Text() const {
        if (!Parent)
            return "$";
        std::string text = Parent->Text();
        if (Key)
            return text + "." + Key;
        return text + "[" + std::to_string(Index) + "]";
    }
};

} // namespace vcl::jsonform
