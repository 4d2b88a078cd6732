// TSelectPanel: ordering of the bounds, reading date bounds, and the value
// shapes handed to the form.
#include "controls/SelectPnl.h"

#include "platform/classes/StringList.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/variant/Variant.h"
#include "services/ConditionText.h"

#include <cstdlib>

namespace kqxr {

using namespace vcl;

namespace {

constexpr char kRangeMark = '\x04';
constexpr char kListMark = '\x05';
constexpr char kPartSep = kSchemePartSep;

// Gives one part more than there are separators, empty ones included, so the result holds at least
// one part and SetSavedText can read parts[0].
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    // An empty separator would be found at the same place again and again, and the loop would not
    // end.
    if (sep.empty()) return {text};
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "12 . 05" -> "12.05": both parts trimmed; a part that is not a number
// becomes 0. The fraction keeps its digits as written (leading zeros are
// part of its value). The sign stays with the number: "-0.5" has the
// integer part 0 and would otherwise lose it.
std::string RewriteFloat(const std::string& text) {
    size_t dot = text.find('.');
    if (dot == std::string::npos) return text;
    std::string ip = Trim(text.substr(0, dot)), fp = Trim(text.substr(dot + 1));
    int whole = StrToIntDef(ip, 0);
    // The second reading, with default 1, tells a real zero from a text that is no number: "-0.5"
    // keeps its sign, while "-x.5" becomes "0.5".
    bool negative = !ip.empty() && ip[0] == '-' && whole == 0 && StrToIntDef(ip, 1) == 0;
    ip = (negative ? "-" : "") + std::to_string(whole);
    bool digits = !fp.empty();
    for (char c : fp)
        if (c < '0' || c > '9') digits = false;
    // One odd character drops the whole fraction: "12.5a" becomes "12.0", and so does "12.5.1".
    if (!digits) fp = "0";
    return ip + "." + fp;
}

double FloatValue(const std::string& text) {
    size_t dot = text.find('.');
    if (dot == std::string::npos) return StrToIntDef(Trim(text), 0);
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

TDateTime TSelectPanel::ReadDateBound(const std::string& raw) const {
    std::string text = Trim(raw);
    if (text.empty() || text == Trim(FBlankText)) return 0;
    auto parts = Split(text, FDateSign);
    // Year and month alone are completed with day 01, put where the date type expects the day, so
    // that such bounds can be compared as dates.
    if (parts.size() == 2) {
        switch (FDateType) {
        case dt_YYYYMMDD:
        case dt_YYMMDD:
        case dt_YYYMMDD: text = text + FDateSign + "01"; break;
        case dt_MMDDYYYY:
            // Takes the month as the first two characters and the sign with the year as the next
            // five: "03/2024" becomes "03/01/2024".
            text = text.substr(0, 2) + FDateSign + "01" + (text.size() > 2 ? text.substr(2, 5) : std::string());
            break;
        case dt_DDMMYYYY: text = "01" + FDateSign + text; break;
        case dt_NoneCare: return 0;
        }
        parts = Split(text, FDateSign);
    }
    if (parts.size() != 3) return 0;
    int p[3];
    for (int i = 0; i < 3; ++i) {
        // -1 stands for "not a number", so a single unreadable part makes the whole bound 0.
        p[i] = StrToIntDef(Trim(parts[i]), -1);
        if (p[i] == -1) return 0;
    }
    int year = 0, month = 0, day = 0;
    switch (FDateType) {
    case dt_YYYYMMDD: year = p[0], month = p[1], day = p[2]; break;
    case dt_MMDDYYYY: year = p[2], month = p[0], day = p[1]; break;
    case dt_DDMMYYYY: year = p[2], month = p[1], day = p[0]; break;
    case dt_YYMMDD:
    // These two types count 1912 as year 1: 113 gives 2024.
    case dt_YYYMMDD: year = p[0] + 1911, month = p[1], day = p[2]; break;
    case dt_NoneCare: return 0;
    }
    TDateTime date = 0;
    return TryEncodeDate(year, month, day, date) ? date : 0;
}

void TSelectPanel::OrderBounds() {
    std::string b = FBeginEdit->Text(), e = FEndEdit->Text();
    // Texts under a mask that starts with '!' are not trimmed. The others are read back after
    // being set, so that the comparison uses what the edits really hold.
    if (FBeginEdit->EditMask().empty() || FBeginEdit->EditMask()[0] != '!') {
        b = Trim(b);
        e = Trim(e);
        FBeginEdit->SetText(b);
        FEndEdit->SetText(e);
        b = FBeginEdit->Text();
        e = FEndEdit->Text();
    }
    // With one bound empty there is no pair to order; the trimming above stays.
    if (b.empty() || e.empty()) return;
    auto blank = [&](const std::string& s) { return s == FBlankText || Trim(s) == Trim(FBlankText); };
    auto discarded = [&](const std::string& s) { return FUseDiscard && Trim(s) == Trim(FDiscard); };
    bool swap = false;
    switch (FValueType) {
    // Compared as numbers, since as text "9" would come after "10".
    case vt_Number: swap = StrToIntDef(Trim(e), 0) < StrToIntDef(Trim(b), 0); break;
    case vt_Date:
        if (!FAutoChangeDateSite || blank(b) || blank(e) || discarded(b) || discarded(e)) break;
        // Text order is not date order in every layout: 02/01/2024 sorts before 15/12/2023 day
        // first, yet is the later date. Without a layout only the text can be compared.
        swap = FDateType == dt_NoneCare ? b > e : ReadDateBound(b) > ReadDateBound(e);
        break;
    case vt_Float: {
        std::string rb = RewriteFloat(b), re = RewriteFloat(e);
        // Written back only when changed: "3 . 50" becomes "3.50", while "3.50" is left alone. The
        // swap below then moves the rewritten texts.
        if (rb != b) FBeginEdit->SetText(rb);
        if (re != e) FEndEdit->SetText(re);
        b = FBeginEdit->Text();
        e = FEndEdit->Text();
        swap = FloatValue(b) > FloatValue(e);
        break;
    }
    case vt_OtherMask: break;
    case vt_String:
    case vt_Time:
        if (blank(b) || blank(e) || discarded(b) || discarded(e)) break;
        // Plain byte order, which suits times with two-digit hours: "09:30" comes before "10:00".
        swap = b > e;
        break;
    }
    if (swap) {
        // b and e are copies, so overwriting the begin edit first loses nothing.
        FBeginEdit->SetText(e);
        FEndEdit->SetText(b);
    }
}

Variant TSelectPanel::RangeValue() const {
    if (IsRangeMode())
        return VarArrayOf({Variant(std::string(1, kRangeMark)), Variant(FBeginEdit->Text()), Variant(FEndEdit->Text())});
    // Each row becomes an array of its own after the marker: rows A, x and B, y give marker, [A,
    // x], [B, y]. An empty list gives the marker alone.
    std::vector<Variant> elements{Variant(std::string(1, kListMark))};
    TListItems* items = FListView->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        std::vector<Variant> row{Variant(item->Caption())};
        for (int k = 0; k < item->SubItems()->Count(); ++k) row.emplace_back(item->SubItems()->Strings(k));
        elements.push_back(VarArrayOf(std::move(row)));
    }
    return VarArrayOf(std::move(elements));
}

std::string TSelectPanel::RowsText() const {
    std::string out;
    TListItems* items = FListView->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        out += EscapeSchemeValue(item->Caption());
        for (int k = 0; k < item->SubItems()->Count(); ++k) {
            out += kSchemeCellSep;
            out += EscapeSchemeValue(item->SubItems()->Strings(k));
        }
        // Written after the last row too, so a list without rows gives an empty text.
        out += kSchemeRowEnd;
    }
    return out;
}

std::string TSelectPanel::SavedText() const {
    const std::string sep(1, kPartSep);
    // The places matter to SetSavedText: under sp_UserChoice the flag takes part 1, which moves
    // the bounds to parts 2 and 3 and the rows to part 2.
    switch (FStyle) {
    case sp_Range:
        return "sp_Range" + sep + EscapeSchemeValue(FBeginEdit->Text()) + sep + EscapeSchemeValue(FEndEdit->Text());
    case sp_Discrete: return "sp_Discrete" + sep + RowsText();
    case sp_UserChoice:
        if (FUserChoice)
            return "sp_UserChoice" + sep + "True" + sep + EscapeSchemeValue(FBeginEdit->Text()) + sep +
                   EscapeSchemeValue(FEndEdit->Text());
        return "sp_UserChoice" + sep + "False" + sep + RowsText();
    }
    return {};
}

void TSelectPanel::ReadRows(const std::string& text) {
    FListView->ClearRows();
    TListItems* items = FListView->Items();
    // Inside the block AddRow only marks the columns, so they are sized once at the end and not
    // per row.
    items->BeginUpdate();
    try {
        for (const std::string& row : SplitSchemeText(text, kSchemeRowEnd)) {
            if (row.empty()) continue;
            std::vector<std::string> cells = SplitSchemeText(row, kSchemeCellSep);
            // Unescaping has to follow both splits, or a separator inside a cell's own text would
            // cut it in two.
            for (std::string& cell : cells) cell = UnescapeSchemeValue(cell);
            FListView->AddRow(cells);
        }
    } catch (...) {
        // The block must be closed on failure as well, or the list would stay in its updating
        // state.
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
}

// A text that names no style is refused, so that a damaged scheme is
// reported rather than read into the wrong part.
void TSelectPanel::SetSavedText(const std::string& text) {
    auto parts = Split(text, std::string(1, kPartSep));
    // A missing part reads as empty, so "sp_Range" alone sets both bounds to an empty text. An
    // empty saved text has an empty parts[0] and ends in the exception.
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    if (parts[0] == "sp_Range") {
        SetStyle(sp_Range);
        FBeginEdit->SetText(UnescapeSchemeValue(part(1)));
        FEndEdit->SetText(UnescapeSchemeValue(part(2)));
    } else if (parts[0] == "sp_Discrete") {
        SetStyle(sp_Discrete);
        ReadRows(part(1));
    } else if (parts[0] == "sp_UserChoice") {
        SetStyle(sp_UserChoice);
        // Only the exact word "True" picks the range; with anything else part 2 is read as rows.
        bool range = part(1) == "True";
        SetUserChoice(range);
        if (range) {
            FBeginEdit->SetText(UnescapeSchemeValue(part(2)));
            FEndEdit->SetText(UnescapeSchemeValue(part(3)));
        } else {
            ReadRows(part(2));
        }
    } else {
        throw EConvertError("TSelectPanel " + Name() + ": saved value names no style: \"" + parts[0] + "\"");
    }
}

} // namespace kqxr
