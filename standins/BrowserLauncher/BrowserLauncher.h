// The browser's automation class "InternetExplorer.Application", as the
// report forms drive it: the window properties are kept (this launcher has
// no window of its own), Navigate hands the address to the system's opener
// (VKR_OPENER, else xdg-open) as its only argument and raises when the
// opener cannot be started or fails.
#pragma once

#include "platform/variant/DispatchObject.h"

#include <map>
#include <string>

namespace browserlauncher {

class TBrowserLauncher : public vcl::TDispatchObject {
public:
    static constexpr const char* ProgID = "InternetExplorer.Application";

    // Opener: the program that opens an address; empty takes VKR_OPENER,
    // else xdg-open.
    explicit TBrowserLauncher(std::string Opener);

    const std::string& Opener() const { return FOpener; }
    // The window properties as last set (Visible, left, top, height, width,
    // menubar, addressbar, toolbar).
    const std::map<std::string, vcl::Variant>& WindowProperties() const { return FWindow; }
    void Navigate(const std::string& URL) const;

private:
    std::string FOpener;
    std::map<std::string, vcl::Variant> FWindow;
};

} // namespace browserlauncher
