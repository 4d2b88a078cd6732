/*
 * Reads both forms of the notice item into one TJobNotice: a text fills Recipients, a number sets
 * the two flags, so a caller can tell the forms apart by the flags. The recipient text is passed
 * on unparsed.
 */
#include "standins/appserver/JobNotice.h"

#include "platform/rtl/Exception.h"

namespace kqxr {

using vcl::Variant;

namespace {

// The earlier release line's numbers.
enum : int { kNobody = 1, kMessage = 2, kPager = 3, kBoth = 4 };

} // namespace

TJobNotice ReadJobNotice(const Variant& Item) {
    TJobNotice notice;
    if (vcl::VarIsEmpty(Item)) return notice;
    if (vcl::VarIsStr(Item)) {
        const std::string text = vcl::VarToStr(Item);
        if (text != "N") notice.Recipients = text;
        return notice;
    }
    if (!vcl::VarIsInteger(Item))
        throw vcl::EVariantError("the notice (environment item 12) is a " +
                                 vcl::VarTypeAsText(vcl::VarType(Item)) +
                                 ", not a recipient text or a number 1..4");
    const long long number = Item.AsInt64();
    // The range test relies on kNobody and kBoth being the lowest and highest number.
    if (number < kNobody || number > kBoth)
        throw vcl::EVariantError("the notice (environment item 12) is " + std::to_string(number) +
                                 ", not 1 (nobody), 2 (message), 3 (pager) or 4 (both)");
    // 4 sets both flags, 1 sets neither and so equals an empty notice.
    notice.Message = number == kMessage || number == kBoth;
    notice.Pager = number == kPager || number == kBoth;
    return notice;
}

} // namespace kqxr
