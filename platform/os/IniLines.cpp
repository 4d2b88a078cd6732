/*
 * Cuts INI text into headers and entries without copying: each Next call takes lines from the
 * stored position until one is worth reporting, and fills the caller's TIniLine with views into
 * the text. That text must therefore outlive the reader and the lines it fills. Removing quotes
 * and matching names without case are separate helpers that the reader does not call itself.
 */
#include "platform/os/IniLines.h"

namespace vcl {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // This search must succeed, because a non-blank character was found above. For "  a b " first
    // is 2 and last is 4, so the length is 3.
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view UnquoteValue(std::string_view text) {
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = LowerAscii(c);
    return folded;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

TIniLineReader::TIniLineReader(std::string_view text) : FText(text) {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF")
        FPos = 3;
}

bool TIniLineReader::Next(TIniLine& line) {
    while (FPos < FText.size()) {
        auto end = FText.find('\n', FPos);
        if (end == std::string_view::npos)
            end = FText.size();
        std::string_view raw = FText.substr(FPos, end - FPos);
        FPos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the file.
        ++FLine;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string_view text = TrimBlanks(raw);
        if (text.empty() || text.front() == ';')
            continue;
        line.Line = FLine;
        // Clears what an earlier call left when the caller reuses one TIniLine.
        line.Value = {};
        if (text.front() == '[') {
            // The name ends at the first "]"; anything after it is ignored.
            const auto close = text.find(']');
            line.Kind = TIniLine::TKind::Section;
            line.Name = TrimBlanks(text.substr(1, close == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : close - 1));
            return true;
        }
        line.Kind = TIniLine::TKind::Entry;
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) {
            line.Name = text;
        } else {
            line.Name = TrimBlanks(text.substr(0, eq));
            line.Value = TrimBlanks(text.substr(eq + 1));
        }
        return true;
    }
    return false;
}

} // namespace vcl
