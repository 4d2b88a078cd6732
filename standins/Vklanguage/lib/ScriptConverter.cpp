/*
 * Conversion is one left-to-right scan that cuts the text into pieces and passes each through a
 * chain of dictionary groups. Convert asks the phrase table first, then the segmentation
 * dictionary; characters neither covers gather in a pending run, flushed before a match is written
 * so that output keeps the input's order. ConvertSegment hands one group's result to the next, and
 * ApplyGroup does the replacing. Search state and work buffers are per thread, which lets const
 * calls overlap.
 */
#include "standins/Vklanguage/lib/ScriptConverter.h"

namespace vklanguage {

namespace {

// One search state per thread for the tries (an agent keeps the last query).
marisa::Agent& ThreadAgent() {
    thread_local marisa::Agent agent;
    return agent;
}

// At least 1 for non-empty text, even where decoding fails, so the scanning loops move on past a
// bad byte.
std::size_t CharLength(std::string_view text) {
    std::size_t length = 0;
    DecodeUtf8(text, length);
    return length == 0 ? 1 : length;
}

} // namespace

TScriptConverter::TScriptConverter(const std::string& folder, TScript target, TPhraseTable phrases)
    : FPhrases(std::move(phrases)), FToTraditional(target == TScript::Traditional) {
    if (FToTraditional) {
        // s2tw.json
        const auto& phrasesDict = Map(folder, "STPhrases.ocd2");
        FSegmentation = &phrasesDict;
        FChain = {{&phrasesDict, &Map(folder, "STCharacters.ocd2")},
                  {&Map(folder, "TWVariants.ocd2")}};
    } else {
        // tw2s.json
        const auto& phrasesDict = Map(folder, "TSPhrases.ocd2");
        FSegmentation = &phrasesDict;
        FChain = {{&Map(folder, "TWVariantsRevPhrases.ocd2"), &Map(folder, "TWVariantsRev.ocd2")},
                  {&phrasesDict, &Map(folder, "TSCharacters.ocd2")}};
    }
}

// The dictionaries are held by pointer, so the addresses kept in FChain and FSegmentation stay
// valid when the vector grows.
const TScriptDictionary& TScriptConverter::Map(const std::string& folder, const char* file) {
    FDictionaries.push_back(std::make_unique<TScriptDictionary>(folder + "/" + file));
    return *FDictionaries.back();
}

void TScriptConverter::ApplyGroup(const TGroup& group, std::string_view text, std::string& out) {
    marisa::Agent& agent = ThreadAgent();
    while (!text.empty()) {
        std::size_t taken = 0;
        for (const TScriptDictionary* dict : group) {
            if (auto match = dict->MatchPrefix(text, agent)) {
                out += match->Value;
                taken = match->KeyLength;
                // Order in the group decides, not length: a later dictionary's longer key is not
                // considered.
                break;
            }
        }
        if (taken == 0) {
            taken = CharLength(text);
            out.append(text.data(), taken);
        }
        text.remove_prefix(taken);
    }
}

void TScriptConverter::ConvertSegment(std::string_view segment, std::string& out) const {
    if (segment.empty()) return;
    thread_local std::string current, next;
    current.assign(segment);
    for (std::size_t step = 0; step < FChain.size(); ++step) {
        // The last step appends straight to the caller's text. With two steps, the first fills
        // next, the swap makes it current, and the second writes to out.
        std::string& target = step + 1 == FChain.size() ? out : next;
        if (&target == &next) next.clear();
        ApplyGroup(FChain[step], current, target);
        if (&target == &next) current.swap(next);
    }
}

void TScriptConverter::Convert(std::string_view utf8, std::string& out) const {
    marisa::Agent& agent = ThreadAgent();
    std::size_t runStart = 0, pos = 0;
    auto flushRun = [&] {
        ConvertSegment(utf8.substr(runStart, pos - runStart), out);
    };
    while (pos < utf8.size()) {
        const std::string_view rest = utf8.substr(pos);
        if (auto phrase = FPhrases.MatchPrefix(rest, FToTraditional)) {
            flushRun();
            out += phrase->Value;
            pos += phrase->KeyLength;
            runStart = pos;
            continue;
        }
        if (auto match = FSegmentation->MatchPrefix(rest, agent)) {
            flushRun();
            // Only the key's length is used here; the value comes from the chain, whose earlier
            // groups may change the text first.
            ConvertSegment(rest.substr(0, match->KeyLength), out);
            pos += match->KeyLength;
            runStart = pos;
            continue;
        }
        // runStart stays behind, so this character joins the pending run.
        pos += CharLength(rest);
    }
    flushRun();
}

} // namespace vklanguage
