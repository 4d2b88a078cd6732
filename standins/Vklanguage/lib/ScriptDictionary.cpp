/*
 * The constructor checks a mapped dictionary file from front to back and builds small lookup
 * tables beside it; after that, lookups only read. MatchPrefix decodes the first character and
 * uses the tables to choose between a hash lookup and a trie search. Values are handed out as
 * views into the mapping, so they are valid only while the dictionary lives. Failures in the
 * constructor go through Fail, which puts the file name in front of the reason.
 */
#include "standins/Vklanguage/lib/ScriptDictionary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace vklanguage {

namespace {

constexpr std::string_view Header = "OPENCC_MARISA_0.2.5";

// Reading byte by byte needs no alignment and gives the same number on any host. The top byte is
// widened to unsigned first, since shifting an int by 24 could reach its sign bit.
std::uint32_t Read32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t Read16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

} // namespace

// Length stays 0 until the whole character has been checked, so callers must test it and not the
// code point, which is 0 for a real NUL too. Example: E7 AD BE starts with 7, becomes 0x1ED after
// the second byte and 0x7B7E after the third, with length 3.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& length) {
    length = 0;
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t n;
    std::uint32_t cp;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Four-byte forms can encode more than this. The limit also keeps the result a valid index
    // into FStartsLonger.
    if (cp > 0x10FFFF) return 0;
    length = n;
    return cp;
}

TScriptDictionary::TScriptDictionary(const std::string& fileName) : FFileName(fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        Fail("empty or unreadable");
    }
    FSize = static_cast<std::size_t>(st.st_size);
    void* data = ::mmap(nullptr, FSize, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        FSize = 0;
        Fail(std::strerror(errno));
    }
    FData = static_cast<const char*>(data);
    // A destructor does not run for an object whose constructor throws, so the handler at the end
    // has to release the mapping.
    try {
        if (FSize < Header.size() || std::string_view(FData, Header.size()) != Header)
            Fail("not an ocd2 dictionary");
        std::size_t at = Header.size();
        try {
            FTrie.map(FData + at, FSize - at);
        } catch (const marisa::Exception& e) {
            Fail(std::string("bad key trie: ") + e.what());
        }
        // The trie reports its own stored size, which is the only way to find where the values
        // begin.
        at += FTrie.io_size();
        if (FSize - at < 8) Fail("cut off before the values");
        const std::uint32_t count = Read32(FData + at);
        const std::uint32_t textSize = Read32(FData + at + 4);
        at += 8;
        // Equal counts make each key id a valid index into FValueOffsets.
        if (count != FTrie.num_keys() || FSize - at < textSize) Fail("values do not match the keys");
        FValues = FData + at;
        const char* sizes = FValues + textSize;
        const char* end = FData + FSize;
        FValueOffsets.reserve(count);
        std::uint32_t offset = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (end - sizes < 2) Fail("cut off in the value sizes");
            const std::uint16_t values = Read16(sizes);
            sizes += 2;
            if (values == 0 || end - sizes < 2 * values) Fail("bad value count");
            FValueOffsets.push_back(offset);
            // Only the first value's offset was stored, but the sizes of all are added to reach
            // the next entry. An entry at offset 0 with sizes 4 and 7 puts the next one at 11.
            for (std::uint16_t v = 0; v < values; ++v, sizes += 2) offset += Read16(sizes);
            if (offset > textSize) Fail("value past the value text");
        }
        // Every value must end with its zero inside the text.
        if (textSize > 0 && FValues[textSize - 1] != '\0') Fail("value text not ended");
        // One flag for each code point up to 0x10FFFF, so a decoded character indexes it without a
        // range check.
        FStartsLonger.assign(0x110000, false);
        marisa::Agent agent;
        agent.set_query("");
        // An empty query is a prefix of every key, so this walks the whole trie.
        while (FTrie.predictive_search(agent)) {
            const std::string_view key(agent.key().ptr(), agent.key().length());
            if (key.size() > FKeyMaxLength) FKeyMaxLength = key.size();
            std::size_t length = 0;
            const std::uint32_t cp = DecodeUtf8(key, length);
            if (length == 0) Fail("a key is not UTF-8");
            // A key that is one whole character goes to the hash table; a longer one only marks
            // its first character. A character may be in both, and the trie search then finds its
            // single form as well.
            if (length == key.size())
                FSingle.emplace(cp, std::string_view(FValues + FValueOffsets[agent.key().id()]));
            else
                FStartsLonger[cp] = true;
        }
    } catch (...) {
        ::munmap(const_cast<char*>(FData), FSize);
        throw;
    }
}

TScriptDictionary::~TScriptDictionary() {
    // The trie points into the mapping and must let go of it before the unmapping.
    FTrie.clear();
    if (FData != nullptr) ::munmap(const_cast<char*>(FData), FSize);
}

std::vector<std::string> TScriptDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(Count());
    marisa::Agent agent;
    agent.set_query("");
    while (FTrie.predictive_search(agent)) keys.emplace_back(agent.key().ptr(), agent.key().length());
    return keys;
}

void TScriptDictionary::Fail(const std::string& reason) const {
    throw std::runtime_error(FFileName + ": " + reason);
}

std::optional<TScriptDictionary::TMatch>
TScriptDictionary::MatchPrefix(std::string_view text, marisa::Agent& agent) const {
    std::size_t length = 0;
    const std::uint32_t cp = DecodeUtf8(text, length);
    // Without a longer key for this character, the hash table alone gives the full answer.
    if (length == 0 || !FStartsLonger[cp]) {
        if (length == 0) return std::nullopt;
        const auto single = FSingle.find(cp);
        if (single == FSingle.end()) return std::nullopt;
        return TMatch{length, single->second};
    }
    // No key is longer than this, so the rest cannot matter. A cut inside a character does no
    // harm, as the trie compares bytes.
    if (text.size() > FKeyMaxLength) text = text.substr(0, FKeyMaxLength);
    agent.set_query(text.data(), text.size());
    std::optional<TMatch> best;
    // The trie yields matching keys from short to long, so the last one kept is the longest.
    while (FTrie.common_prefix_search(agent)) {
        const std::size_t id = agent.key().id();
        best = TMatch{agent.key().length(), std::string_view(FValues + FValueOffsets[id])};
    }
    return best;
}

} // namespace vklanguage
