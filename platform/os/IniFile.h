// Read-only INI file with the platform's profile-reading rules.
//
// - Section and key names are compared without regard to ASCII case; the
//   first section of a name and the first key of a name win, later
//   duplicates are ignored.
// - Names and values are trimmed; one pair of matching surrounding quotes
//   (" or ') is removed from a value.
// - Lines starting with ';' are comments; LF and CR LF line ends; a UTF-8
//   byte-order mark is skipped; a line without "=" is a key with an empty
//   value; lines before the first section belong to no section.
// - A missing or unreadable file reads as an empty one: every read gives
//   its default.
// The file is read once, by the constructor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    // A reader over `text` as if it were the content of `fileName`.
    static TIniFile FromText(std::string_view text, std::string fileName = {});

    const std::string& FileName() const { return FFileName; }

    // The value; `defaultValue` only when the key is absent (an empty value
    // is read as "").
    std::string ReadString(std::string_view section, std::string_view ident,
                           const std::string& defaultValue) const;
    // Decimal with optional sign, or hexadecimal written "0x1F" or "$1F";
    // anything else (or out of range) gives the default.
    int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
    // A number: 0 is false, any other true; anything else gives the default.
    bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;
    // A finite decimal number with "." as separator; otherwise the default.
    double ReadFloat(std::string_view section, std::string_view ident,
                     double defaultValue) const;

    // A section exists when it has at least one key.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;

    // Key names of the section, in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // "Name=Value" for each key of the section, in file order.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    // Section names, in file order.
    std::vector<std::string> ReadSections() const;

private:
    struct TEntry {
        std::string Name;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };

    TIniFile() = default;
    void Parse(std::string_view text);
    const TSection* FindSection(std::string_view section) const;
    const TEntry* FindEntry(std::string_view section, std::string_view ident) const;

    std::string FFileName;
    std::vector<TSection> FSections;
};

} // namespace vcl
