/*
 * Shows a memo's text as a string list while holding no lines itself: reads split the text through
 * TextLines, and Put, Insert and Delete change that copy and write all of it back with
 * SetTextLines.
 */
#include "platform/stdctrls/MemoLines.h"

#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/TextLines.h"

namespace vcl {

std::string TMemoLines::Get(int index) const {
    std::vector<std::string> lines = FMemo.TextLines();
    // The access below relies on IndexError not returning.
    if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
    return lines[static_cast<std::size_t>(index)];
}

int TMemoLines::GetCount() const { return static_cast<int>(FMemo.TextLines().size()); }

void TMemoLines::Put(int index, const std::string& s) {
    std::vector<std::string> lines = FMemo.TextLines();
    if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
    lines[static_cast<std::size_t>(index)] = s;
    FMemo.SetTextLines(lines);
}

void TMemoLines::Insert(int index, const std::string& s) {
    std::vector<std::string> lines = FMemo.TextLines();
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > static_cast<int>(lines.size())) IndexError(index);
    // A line with breaks of its own becomes several lines.
    std::vector<std::string> parts = SplitLines(s);
    lines.insert(lines.begin() + index, parts.begin(), parts.end());
    FMemo.SetTextLines(lines);
}

void TMemoLines::Delete(int index) {
    std::vector<std::string> lines = FMemo.TextLines();
    if (index < 0 || index >= static_cast<int>(lines.size())) IndexError(index);
    lines.erase(lines.begin() + index);
    FMemo.SetTextLines(lines);
}

void TMemoLines::Clear() { FMemo.SetText(""); }

void TMemoLines::SetText(std::string_view text) {
    FMemo.SetTextLines(text.empty() ? std::vector<std::string>{} : SplitLines(text));
}

} // namespace vcl
