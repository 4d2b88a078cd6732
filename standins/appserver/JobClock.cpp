/*
 * Builds the function that tells the job runner the time, either from vcl::Now or from a file read
 * again on each call.
 */
#include "standins/appserver/JobClock.h"

#include "platform/json/JsonDate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"

#include <fstream>
#include <sstream>

namespace kqxr {

vcl::TDateTime ReadClockFile(const std::string& clockFile) {
    std::ifstream in(clockFile, std::ios::binary);
    if (!in) throw vcl::Exception("the clock file " + clockFile + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string moment = vcl::Trim(text.str());
    // A text without milliseconds, such as 2024-05-01T08:30:00, has 19 characters; .000 completes
    // it for the parser.
    if (moment.size() == 19) moment += ".000";
    vcl::TDateTime value = 0;
    if (!vcl::TryParseJsonDate(moment, value))
        throw vcl::Exception("the clock file " + clockFile + " holds no time (YYYY-MM-DDThh:mm:ss): \"" +
                             moment.substr(0, 40) + "\"");
    return value;
}

std::function<vcl::TDateTime()> ConfiguredJobClock(const std::string& clockFile) {
    if (clockFile.empty()) return [] { return vcl::Now(); };
    // The name is captured by value, so the function can outlive the argument.
    return [clockFile] { return ReadClockFile(clockFile); };
}

} // namespace kqxr
