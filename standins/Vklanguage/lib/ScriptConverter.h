// TScriptConverter: OpenCC's conversion between simplified and traditional
// Chinese, done on OpenCC's own dictionaries mapped in place, with the
// suite's phrase table in front.
//
// The steps are OpenCC's for its configurations "s2tw" (to traditional,
// Taiwan forms) and "tw2s" (to simplified): the text is cut into segments
// by the longest key of the segmentation dictionary at each place (the
// characters between such keys form one segment), then each step of the
// chain rewrites every segment by the longest key of its group of
// dictionaries (the first dictionary of the group that has a key there
// wins); text no key covers stays. A phrase of the suite's table, where one
// starts, is taken as it is and no dictionary sees it.
//
// One converter serves every thread: it is read-only after construction.
#pragma once

#include "standins/Vklanguage/lib/PhraseTable.h"
#include "standins/Vklanguage/lib/ScriptDictionary.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vklanguage {

enum class TScript { Traditional, Simplified };

class TScriptConverter {
public:
    // Maps the dictionaries of the direction from `folder` (OpenCC's data
    // folder); throws std::runtime_error when one cannot be mapped.
    TScriptConverter(const std::string& folder, TScript target, TPhraseTable phrases);

    // Appends the conversion of `utf8` to `out`. Bytes that are not UTF-8
    // pass through one by one.
    void Convert(std::string_view utf8, std::string& out) const;

private:
    using TGroup = std::vector<const TScriptDictionary*>;

    const TScriptDictionary& Map(const std::string& folder, const char* file);
    void ConvertSegment(std::string_view segment, std::string& out) const;
    static void ApplyGroup(const TGroup& group, std::string_view text, std::string& out);

    std::vector<std::unique_ptr<TScriptDictionary>> FDictionaries;
    const TScriptDictionary* FSegmentation = nullptr;
    std::vector<TGroup> FChain;
    TPhraseTable FPhrases;
    bool FToTraditional;
};

} // namespace vklanguage
