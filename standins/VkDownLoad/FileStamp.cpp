/*
 * Strips a stamp to its digits, pads them to full seconds and has mktime turn them into epoch
 * seconds in the machine's time zone, setting Seconds only on success.
 */
#include "standins/VkDownLoad/FileStamp.h"

#include <ctime>

namespace vkdownload {

bool ParseFileStamp(const std::string& Text, long long& Seconds) {
    std::string digits;
    for (char c : Text)
        if (c >= '0' && c <= '9') digits += c;
        else if (c != ' ' && c != '/' && c != '-' && c != ':' && c != '.' && c != 'T') return false;
    if (digits.size() != 8 && digits.size() != 12 && digits.size() != 14 && digits.size() != 17)
        return false;
    // A 17-digit stamp loses its milliseconds and a shorter one gains zeros: 202403051230 becomes
    // 20240305123000, read as 12:30:00.
    digits.resize(14, '0');
    auto field = [&](std::size_t at, std::size_t n) { return std::stoi(digits.substr(at, n)); };
    std::tm t{};
    t.tm_year = field(0, 4) - 1900;
    t.tm_mon = field(4, 2) - 1;
    t.tm_mday = field(6, 2);
    t.tm_hour = field(8, 2);
    t.tm_min = field(10, 2);
    t.tm_sec = field(12, 2);
    t.tm_isdst = -1;
    // mktime rewrites t in place, so the fields asked for are kept for the comparison below.
    std::tm asked = t;
    const std::time_t seconds = std::mktime(&t);
    // mktime normalizes 31 February into March: such a stamp is not a date.
    if (seconds == static_cast<std::time_t>(-1) || t.tm_year != asked.tm_year ||
        t.tm_mon != asked.tm_mon || t.tm_mday != asked.tm_mday || asked.tm_hour > 23 ||
        asked.tm_min > 59 || asked.tm_sec > 59)
        return false;
    Seconds = static_cast<long long>(seconds);
    return true;
}

} // namespace vkdownload
