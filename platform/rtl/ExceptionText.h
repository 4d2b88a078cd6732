// The text of whatever was thrown: the message of a platform exception, the
// what() of a standard one, Unknown for anything else.
#pragma once

#include <exception>
#include <string>

namespace vcl {

std::string ExceptionText(std::exception_ptr error, const std::string& Unknown);

} // namespace vcl
