// A failure of the company database: the statement's purpose and SQLite's text.
#pragma once

#include "platform/rtl/Exception.h"

namespace kqxr {

class ESqliteError : public vcl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "ESqliteError"; }
};

} // namespace kqxr
