// An iconv conversion descriptor, and a cache of them per thread (a
// descriptor carries conversion state and must not be shared between threads).
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

class TIconv {
public:
    enum class TResult { Done, Invalid, Incomplete };

    TIconv(const std::string& to, const std::string& from);
    ~TIconv();
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // Appends the conversion of input to out from the initial state. Stops at
    // the first sequence it cannot convert (Invalid: not representable on the
    // other side or malformed; Incomplete: cut off at the end) and sets
    // consumed to the number of input bytes converted before it.
    TResult Convert(std::string_view input, std::string& out, std::size_t& consumed);

    // This thread's descriptor for the pair; nullptr when iconv lacks it.
    static TIconv* ForThread(const std::string& to, const std::string& from);

private:
    iconv_t FHandle;
};

} // namespace vcl
