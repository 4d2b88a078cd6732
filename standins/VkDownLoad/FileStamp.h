// The modification stamps the server gives its files, read as local time.
#pragma once

#include <string>

namespace vkdownload {

// The digits of Text as yyyymmdd, yyyymmddhhnn, yyyymmddhhnnss or
// yyyymmddhhnnsszzz (separators of any kind between them are ignored;
// milliseconds are dropped), as seconds since the epoch in local time.
// False for anything else, or a date or time out of range.
bool ParseFileStamp(const std::string& Text, long long& Seconds);

} // namespace vkdownload
