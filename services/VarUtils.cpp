#include "services/VarUtils.h"

#include "platform/os/Paths.h"
#include "platform/os/SystemInfo.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <climits>
#include <cstdlib>

namespace kqxr {

namespace {
constexpr std::size_t MaxTempPathLength = 260;
}

vcl::Variant IfThenVar(bool Condition, const vcl::Variant& WhenTrue, const vcl::Variant& WhenFalse) {
    return Condition ? WhenTrue : WhenFalse;
}

bool VarIsBlank(const vcl::Variant& V) { return V.IsEmpty() || V.IsNull(); }

vcl::Extended StrToFloatDefault(const std::string& Text, vcl::Extended Default) {
    static const vcl::TFormatSettings pointSettings = [] {
        vcl::TFormatSettings s;
        s.SetDecimalSeparator('.');
        return s;
    }();
    return vcl::StrToFloatDef(Text, Default, pointSettings);
}

bool IsLocalAddress(const std::string& Address) { return Address == "127.0.0.1"; }

std::string GetTempDirectory() {
    std::string folder = vcl::GetTempDirectory();
    // The long form of the name: on this system, the name with its links
    // resolved (a folder that does not exist is kept as configured).
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
        folder = vcl::IncludeTrailingPathDelimiter(real);
        std::free(real);
    }
    if (folder.size() > MaxTempPathLength) return std::string();
    return folder;
}

} // namespace kqxr
