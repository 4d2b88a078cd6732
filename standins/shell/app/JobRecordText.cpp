/*
 * Turns a stored job record, a nested variant array, into indented lines of text.
 * DescribeJobRecord walks the top level, where element 0 holds the environment, 1 the condition
 * captions, 2 the condition values and any further ones the period and date rules. The values go
 * through DescribeValue, which calls itself for arrays and recognises ranges and lists by a mark
 * in their first element. Unexpected shapes and values that cannot be converted still produce text
 * instead of ending the description.
 */
#include "standins/shell/app/JobRecordText.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace kqxr::shell {

namespace {

// The position is the item number less one. The generation mode must stay the tenth name, because
// DescribeJobRecord picks that item out by its number.
constexpr const char* kEnvironmentNames[] = {
    "程序代码", "环境项数", "条件项数", "公司代号", "用户代号", "数据库", "收集时间",
    "服务器类别", "程序类别", "生成方式", "生成时间", "通知收件人", "报表输出", "报表格式",
};

// These marks stand as one-character texts in element 0 of an array and tell a range or a list
// from a plain array.
constexpr char kRangeMark = '\x04';
constexpr char kListMark = '\x05';

std::vector<vcl::Variant> Elements(const vcl::Variant& array) {
    std::vector<vcl::Variant> items;
    // A value that is not an array yields no elements, so callers can take apart a malformed
    // record without checking first. The result counts from 0 whatever the array's lower bound.
    if (!array.IsArray()) return items;
    for (int i = vcl::VarArrayLowBound(array, 1); i <= vcl::VarArrayHighBound(array, 1); ++i)
        items.push_back(array[i]);
    return items;
}

bool IsText(const vcl::Variant& v) { return v.Type() == vcl::varString || v.Type() == vcl::varOleStr; }

std::string DateText(vcl::TDateTime value) {
    // Milliseconds are decoded but dropped, not rounded.
    vcl::Word y, mo, d, h, mi, s, ms;
    vcl::DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return text;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

std::string Line(int indent, const std::string& text) { return std::string(indent, ' ') + text + "\n"; }

std::string GenerationMode(const vcl::Variant& v) {
    try {
        switch (v.AsInteger()) {
        case 0: return "0 作业队列";
        case 1: return "1 实时生成";
        case 2: return "2 指定时间";
        default: break;
        }
    } catch (const vcl::Exception&) {
        // Not a number: the value is shown as it is, which is the answer.
    }
    // Reached for numbers other than 0 to 2 as well as for values that are not numbers.
    return DescribeValue(v);
}

} // namespace

std::string EnvironmentItemName(int item) {
    // The range check comes before the subtraction is used as an index; item 14 is the last one
    // with a name.
    if (item < 1 || item > static_cast<int>(std::size(kEnvironmentNames))) return "";
    return kEnvironmentNames[item - 1];
}

std::string DescribeValue(const vcl::Variant& value) {
    if (value.IsEmpty()) return "（空）";
    if (value.IsNull()) return "Null";
    if (value.Type() == vcl::varDate) return DateText(value.AsDate());
    if (value.IsArray()) {
        const std::vector<vcl::Variant> items = Elements(value);
        // Only a text is read as a mark, so an array starting with a number, a date or another
        // array goes on to the bracketed form.
        const std::string mark = !items.empty() && IsText(items[0]) ? items[0].AsString() : "";
        // A range must have exactly mark, from and to; with any other length it is written as a
        // plain array, which keeps all its elements visible.
        if (mark == std::string(1, kRangeMark) && items.size() == 3)
            return "区间 " + DescribeValue(items[1]) + " ～ " + DescribeValue(items[2]);
        if (mark == std::string(1, kListMark)) {
            std::vector<std::string> rows;
            // Starts at 1 to skip the mark. A row may be an array of cells or a single value:
            // mark, ["A", "B"], "C" gives "清单 A B；C".
            for (std::size_t i = 1; i < items.size(); ++i) {
                std::vector<std::string> cells;
                if (items[i].IsArray()) {
                    for (const vcl::Variant& cell : Elements(items[i])) cells.push_back(DescribeValue(cell));
                } else {
                    cells.push_back(DescribeValue(items[i]));
                }
                rows.push_back(Join(cells, " "));
            }
            return "清单 " + (rows.empty() ? std::string("（无）") : Join(rows, "；"));
        }
        std::vector<std::string> parts;
        for (const vcl::Variant& item : items) parts.push_back(DescribeValue(item));
        return "[" + Join(parts, ", ") + "]";
    }
    try {
        const std::string text = value.AsString();
        // An empty text is written as two quotes, to tell it from an Empty variant, shown as （空）.
        return IsText(value) && text.empty() ? "\"\"" : text;
    } catch (const vcl::Exception& e) {
        return "（" + e.Message() + "）";
    }
}

std::string DescribeJobRecord(const vcl::Variant& record, int indent) {
    const std::vector<vcl::Variant> parts = Elements(record);
    // Without all three leading parts there is nothing to pair up, so the whole value is written
    // on one line behind a notice.
    if (parts.size() < 3) return Line(indent, "（作业记录的形状不对）" + DescribeValue(record));
    std::string out = Line(indent, "环境：");
    int item = 1;
    for (const vcl::Variant& v : Elements(parts[0])) {
        const std::string name = EnvironmentItemName(item);
        char label[64];
        std::snprintf(label, sizeof label, "%2d %s", item, name.c_str());
        out += Line(indent + 2, std::string(label) + "：" + (item == 10 ? GenerationMode(v) : DescribeValue(v)));
        ++item;
    }
    const std::vector<vcl::Variant> texts = Elements(parts[1]);
    const std::vector<vcl::Variant> values = Elements(parts[2]);
    out += Line(indent, "条件：");
    // Runs to the longer of the two arrays: with 3 captions and 2 values the third line reads （无）,
    // and a value without a caption still gets its numbered line.
    for (std::size_t i = 0; i < std::max(texts.size(), values.size()); ++i) {
        std::string caption;
        if (i < texts.size()) {
            // A pair is caption and component name; any other form is described as it stands.
            const std::vector<vcl::Variant> pair = Elements(texts[i]);
            caption = pair.size() == 2 ? DescribeValue(pair[0]) + "（" + DescribeValue(pair[1]) + "）"
                                       : DescribeValue(texts[i]);
        }
        char number[32];
        std::snprintf(number, sizeof number, "%2zu ", i + 1);
        out += Line(indent + 2, number + caption + "：" + (i < values.size() ? DescribeValue(values[i]) : "（无）"));
    }
    // Element 3 is the period, and each later one is labelled as a date rule.
    for (std::size_t i = 3; i < parts.size(); ++i)
        out += Line(indent, (i == 3 ? "周期：" : "日期规则：") + DescribeValue(parts[i]));
    return out;
}

} // namespace kqxr::shell
