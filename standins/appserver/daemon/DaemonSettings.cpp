/*
 * Reads the daemon's connection limits by starting from the defaults in TDaemonSettings and
 * replacing one only with a value that passes its range check. A refused value is described in
 * Problems and the reading goes on.
 */
#include "standins/appserver/daemon/DaemonSettings.h"

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "services/RelvaneIniS.h"

namespace kqxr {

namespace {

void ReadPositive(const vcl::TIniFile& ini, const char* key, int limit, int& value,
                  std::string& problems) {
    const std::string text = ini.ReadString("AppServer", key, "");
    if (text.empty())
        return;
    // Nine digits at most keep std::stoi within a 32-bit int. A sign, a space or a longer number
    // gives 0, which the range test then refuses.
    const bool digits = text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    const int number = digits ? std::stoi(text) : 0;
    if (number <= 0 || number > limit) {
        problems += std::string(problems.empty() ? "" : "; ") + key + "=" + text +
                    " is not a number 1.." + std::to_string(limit) + ", kept " +
                    std::to_string(value);
        return;
    }
    value = number;
}

} // namespace

TDaemonSettings ReadDaemonSettings() {
    TDaemonSettings settings;
    const TRelvaneIniS configuration;
    if (configuration.IniFileName.empty() || !vcl::FileExists(configuration.IniFileName))
        return settings;
    settings.Source = configuration.IniFileName;
    const vcl::TIniFile ini(settings.Source);
    ReadPositive(ini, "MaxConnections", 100000, settings.MaxConnections, settings.Problems);
    // At most 604800 s, which still fits an int when main.cpp turns it into 604800000 ms.
    ReadPositive(ini, "IdleTimeOut", 7 * 24 * 3600, settings.IdleTimeOut, settings.Problems);
    ReadPositive(ini, "FirstFrameTimeOut", 3600, settings.FirstFrameTimeOut, settings.Problems);
    return settings;
}

} // namespace kqxr
