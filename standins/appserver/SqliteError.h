// A failure of the company database: the statement's purpose and SQLite's text.
#pragma once

#include "platform/rtl/Exception.h"

namespace kqxr {

class ESqliteError : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "ESqliteError"; }
};

// A database file a server refuses to serve: missing, damaged, or not one
// of its own.
class EAppServerDatabase : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "EAppServerDatabase"; }
};

} // namespace kqxr
