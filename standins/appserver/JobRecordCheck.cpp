/*
 * Checks the shape of a job record from the outside in and returns the first thing wrong as a text
 * for the user. The order of the checks matters: each one indexes only into what an earlier one
 * has found to be an array of sufficient size.
 */
#include "standins/appserver/JobRecordCheck.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "standins/appserver/JobNotice.h"

namespace kqxr {

using vcl::Variant;

namespace {

bool IsList(const Variant& v) { return v.IsArray() && vcl::VarArrayDimCount(v) == 1; }

// Both bounds are inclusive: 0..8 and 1..9 each count as 9 items.
int Count(const Variant& v) {
    return vcl::VarArrayHighBound(v, 1) - vcl::VarArrayLowBound(v, 1) + 1;
}

} // namespace

std::string CheckJobRecord(const Variant& record) {
    if (!IsList(record))
        return "作业记录应为一维数组";
    const int low = vcl::VarArrayLowBound(record, 1), high = vcl::VarArrayHighBound(record, 1);
    // 0..3 is refused as well: the schedule and the date rules come together or not at all.
    if (low != 0 || (high != 2 && high != 4))
        return "作业记录的下标应为 0..2 或 0..4, 而不是 " + std::to_string(low) + ".." +
               std::to_string(high);
    const Variant& env = record[0];
    if (!IsList(env) || Count(env) < 9)
        return "作业记录的环境 (元素 0) 应为至少 9 项的数组";
    try {
        if (vcl::Trim(vcl::VarToStr(env[vcl::VarArrayLowBound(env, 1)])).empty())
            return "作业记录缺少程序代码 (环境第 1 项)";
    } catch (const vcl::Exception&) {
        return "作业记录的程序代码 (环境第 1 项) 不是文字";
    }
    // Item 12, when there is one: recipients (a text) or the earlier
    // release line's number.
    if (Count(env) >= 12) {
        // Called only for the exception it may throw; the notice it reads is not used here.
        try {
            ReadJobNotice(env[vcl::VarArrayLowBound(env, 1) + 11]);
        } catch (const vcl::Exception& e) {
            return std::string("作业记录的通知 (环境第 12 项) 无法使用: ") + e.what();
        }
    }
    const Variant &texts = record[1], &values = record[2];
    if (!IsList(texts) || !IsList(values))
        return "作业记录的条件文字和条件值 (元素 1, 2) 应为数组";
    const auto bounds = [](const Variant& v) {
        return std::to_string(vcl::VarArrayLowBound(v, 1)) + ".." +
               std::to_string(vcl::VarArrayHighBound(v, 1));
    };
    // Bounds are compared, not counts: 0..2 against 1..3 is refused although both hold three
    // items, because one index must reach a text and its value.
    if (bounds(texts) != bounds(values))
        return "作业记录的条件文字 (下标 " + bounds(texts) + ") 与条件值 (下标 " + bounds(values) +
               ") 不对应";
    return {};
}

} // namespace kqxr
