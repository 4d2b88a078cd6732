// TScriptDictionary: one of OpenCC's binary dictionaries (".ocd2", as the
// Debian package libopencc-data ships them), memory-mapped and read in
// place.
//
// The file is the text "OPENCC_MARISA_0.2.5", a MARISA trie of the keys,
// then the values: the number of entries and the size of the value text
// (two little-endian 32-bit numbers), the value text (zero-ended strings
// one after the other), and per entry, in the trie's key-id order, the
// number of its values and the size of each with its zero (16-bit numbers).
// Only the first value of an entry is used (OpenCC's default). The trie
// and the value text stay in the mapping; the dictionary adds one offset
// per entry.
#pragma once

#include <marisa.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vklanguage {

// The code point that starts `text` and its length in bytes; length 0
// when `text` is empty or does not start with a whole UTF-8 character.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& length);

class TScriptDictionary {
public:
    struct TMatch {
        std::size_t KeyLength; // bytes of the input the key covers
        std::string_view Value;
    };

    // Maps the file; a file that is missing or not a dictionary of this
    // format throws std::runtime_error naming the file and the reason.
    explicit TScriptDictionary(const std::string& fileName);
    ~TScriptDictionary();
    TScriptDictionary(const TScriptDictionary&) = delete;
    TScriptDictionary& operator=(const TScriptDictionary&) = delete;

    // The longest key that starts `text`. The trie is searched only when a
    // key of several characters starts with that character; single
    // characters come from a table. `agent` is the caller's (one per thread).
    std::optional<TMatch> MatchPrefix(std::string_view text, marisa::Agent& agent) const;
    // Longest key in bytes.
    std::size_t KeyMaxLength() const { return FKeyMaxLength; }
    std::size_t Count() const { return FValueOffsets.size(); }
    // Every key, in the trie's order (for comparisons with OpenCC).
    std::vector<std::string> Keys() const;

private:
    [[noreturn]] void Fail(const std::string& reason) const;

    std::string FFileName;
    const char* FData = nullptr;
    std::size_t FSize = 0;
    marisa::Trie FTrie;
    const char* FValues = nullptr;
    std::vector<std::uint32_t> FValueOffsets; // by key id, into FValues
    std::size_t FKeyMaxLength = 0;
    // Code points that begin a key of several characters.
    std::vector<bool> FStartsLonger;
    std::unordered_map<std::uint32_t, std::string_view> FSingle;
};

} // namespace vklanguage
