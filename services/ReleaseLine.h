// The release line a module is built for. The current line and the earlier
// one are built from the same sources; the few places where the earlier
// line behaves differently ask ReleaseLine() which line they are in. Each
// module links exactly one choice (services/line/, docs/release-lines.md):
// the folder libraries are compiled once and serve both lines.
#pragma once

namespace kqxr {

struct TReleaseLine {
    const char* Name; // "current" or "earlier"
    // The completion notice names its recipients (item 12 the recipient
    // XML, the recipient and portal-user dialogs); otherwise it is two
    // check boxes, on-screen message and pager, and item 12 a number.
    bool NoticeRecipients;
    // The periodic schedule offers the hourly cycle.
    bool HourlyCycle;
    // The report form has the web report button and path.
    bool WebReport;
    // The program master (ADMMB kind 11, fourth column "Y") withholds the
    // direct query.
    bool ProgramMasterWithholdsQuery;
    // Date texts must lie between MinDate8 and MaxDate8.
    bool LimitedDateRange;
    // The client configuration has [TaskMessageCenter Setting] and
    // [UserDefine] CreateGifBeforeSendEF.
    bool MessageCentreSettings;
    // The server configuration has the system-control addresses.
    bool SystemControlAddresses;
    // The goods-classification options SYS007..SYS010 have default labels.
    bool GoodsClassLabels;
    // The base form gives button glyphs their disabled image.
    bool DisabledButtonGlyphs;
    // The condition form converts the labels and string fields of its
    // client data sets between code pages.
    bool ConvertDataSets;
    // Messages and field checks keep quiet while Cancel is the active control.
    bool QuietWhileCancelActive;
};

constexpr TReleaseLine CurrentReleaseLine{
    .Name = "current",
    .NoticeRecipients = true,
    .HourlyCycle = true,
    .WebReport = true,
    .ProgramMasterWithholdsQuery = true,
    .LimitedDateRange = true,
    .MessageCentreSettings = true,
    .SystemControlAddresses = true,
    .GoodsClassLabels = true,
    .DisabledButtonGlyphs = true,
    .ConvertDataSets = true,
    .QuietWhileCancelActive = true,
};
constexpr TReleaseLine EarlierReleaseLine{
    .Name = "earlier",
    .NoticeRecipients = false,
    .HourlyCycle = false,
    .WebReport = false,
    .ProgramMasterWithholdsQuery = false,
    .LimitedDateRange = false,
    .MessageCentreSettings = false,
    .SystemControlAddresses = false,
    .GoodsClassLabels = false,
    .DisabledButtonGlyphs = false,
    .ConvertDataSets = false,
    .QuietWhileCancelActive = false,
};

// The line this module was linked for. Hidden: a module never answers with
// another loaded module's line.
__attribute__((visibility("hidden"))) const TReleaseLine& ReleaseLine();

} // namespace kqxr
