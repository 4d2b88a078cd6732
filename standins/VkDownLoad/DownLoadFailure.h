// The failure every part of the download library raises; the exported
// functions turn it into their error text and code.
#pragma once

#include <stdexcept>
#include <string>

namespace vkdownload {

class TDownLoadFailure : public std::runtime_error {
public:
    TDownLoadFailure(int code, const std::string& text) : std::runtime_error(text), FCode(code) {}
    int Code() const { return FCode; }

private:
    int FCode;
};

} // namespace vkdownload
