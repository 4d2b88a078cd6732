/*
 * Reads an INI text into memory once and answers typed lookups from it. The constructor and
 * FromText both go through Parse, which takes lines from TIniLineReader, drops repeated names and
 * keeps sections and entries in file order. Lookups pass through FindSection and FindEntry, which
 * compare names without regard to case. Values are stored as text and converted at each read, so a
 * text that does not convert gives the caller's default.
 */
#include "platform/os/IniFile.h"

#include "platform/os/Files.h"
#include "platform/os/IniLines.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace vcl {

namespace {

// Only one prefix is taken, so a sign and a hexadecimal mark do not combine: "-$1F" is refused.
// `value` is written only on success.
bool ParseProfileInteger(std::string_view text, int& value) {
    int base = 10;
    bool negative = false;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    // Hexadecimal texts are 32-bit patterns ("$FFFFFFFF" is -1), as the
    // platform read them.
    unsigned long long magnitude = 0;
    // Parsing into an unsigned type makes from_chars refuse a further minus sign, as in "+-5" or
    // "$-1". The check of `end` refuses trailing characters, as in "12abc".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (base == 16) {
        if (magnitude > std::numeric_limits<unsigned>::max())
            return false;
        value = static_cast<int>(static_cast<unsigned>(magnitude));
        return true;
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const unsigned long long limit =
        negative ? 1ull + std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
    if (magnitude > limit)
        return false;
    // Negated as a long long, because 2147483648 does not fit an int before its sign is changed.
    value = negative ? static_cast<int>(-static_cast<long long>(magnitude))
                     : static_cast<int>(magnitude);
    return true;
}

bool ParseProfileFloat(std::string_view text, double& value) {
    // One optional sign; from_chars itself takes only "-".
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would be read as -5 once the plus is gone.
        if (!text.empty() && text[0] == '-')
            return false;
    }
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    // from_chars also accepts "inf" and "nan"; isfinite() turns them away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

} // namespace

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {
    std::string text;
    if (ReadFileText(FFileName, text))
        Parse(text);
}

// Starts from the private default constructor, so no file is opened; the name is only kept for
// FileName().
TIniFile TIniFile::FromText(std::string_view text, std::string fileName) {
    TIniFile ini;
    ini.FFileName = std::move(fileName);
    ini.Parse(text);
    return ini;
}

void TIniFile::Parse(std::string_view text) {
    // Folded names seen so far, so that large files stay linear.
    std::unordered_set<std::string> sections;
    std::unordered_set<std::string> keys;
    TIniLineReader reader(text);
    TIniLine line;
    TSection* current = nullptr; // null before the first section and in duplicates
    while (reader.Next(line)) {
        if (line.Kind == TIniLine::TKind::Section) {
            current = nullptr;
            // A repeated section is dropped whole, not merged: after [A] with x=1, a later [a]
            // with y=2 leaves y unknown. `current` stays null, so the lines that follow are
            // skipped.
            if (sections.insert(FoldCase(line.Name)).second) {
                FSections.push_back({std::string(line.Name), {}});
                // Points into the vector, which may move its elements when it grows. That is
                // harmless here because the pointer is replaced right after each push_back.
                current = &FSections.back();
                // Key names need to be unique only within their section. A repeated section needs
                // no clearing, because its keys are never looked at.
                keys.clear();
            }
            continue;
        }
        // Names and values are stored as copies, since the constructor's text is gone once it
        // returns.
        if (current && keys.insert(FoldCase(line.Name)).second)
            current->Entries.push_back(
                {std::string(line.Name), std::string(UnquoteValue(line.Value))});
    }
}

// A linear search in file order. The pointer leads into FSections and is valid as long as this
// object is neither changed nor destroyed.
const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const {
    for (const TSection& s : FSections)
        if (SameName(s.Name, section))
            return &s;
    return nullptr;
}

const TIniFile::TEntry* TIniFile::FindEntry(std::string_view section,
                                            std::string_view ident) const {
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            if (SameName(e.Name, ident))
                return &e;
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 const std::string& defaultValue) const {
    const TEntry* e = FindEntry(section, ident);
    return e ? e->Value : defaultValue;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident,
                          int defaultValue) const {
    int value = 0;
    const TEntry* e = FindEntry(section, ident);
    return (e && ParseProfileInteger(e->Value, value)) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident,
                        bool defaultValue) const {
    // The default travels as 1 or 0 through ReadInteger, so a word such as "yes" is not a number
    // and gives the default, while "$10" is true.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view ident,
                           double defaultValue) const {
    double value = 0;
    const TEntry* e = FindEntry(section, ident);
    return (e && ParseProfileFloat(e->Value, value)) ? value : defaultValue;
}

bool TIniFile::SectionExists(std::string_view section) const {
    const TSection* s = FindSection(section);
    // A section header without keys does not count here, yet ReadSections still lists its name.
    return s && !s->Entries.empty();
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    return FindEntry(section, ident) != nullptr;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> names;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            names.push_back(e.Name);
    return names;
}

// Rebuilt from the stored parts and not copied from the file: Name="x" comes out as Name=x, and a
// key line without "=" gains one.
std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> lines;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            lines.push_back(e.Name + '=' + e.Value);
    return lines;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const TSection& s : FSections)
        names.push_back(s.Name);
    return names;
}

} // namespace vcl
