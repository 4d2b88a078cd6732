// Reading libpq connection strings.
#pragma once

#include <string>

namespace kqxr {

// True when the connection string names a password (or cannot be read):
// such a text must not be kept where a log or a message may show it.
bool ConninfoCarriesPassword(const std::string& conninfo);

} // namespace kqxr
