/*
 * Wraps an iconv descriptor: Convert gathers output of any length through a small buffer and turns
 * iconv's errors into a result, while ForThread keeps opened descriptors for reuse by the same
 * thread.
 */
#include "platform/rtl/Iconv.h"

#include <cerrno>
#include <map>
#include <memory>
#include <utility>

namespace vcl {

// A failed open does not throw; Valid must be asked before Convert is called.
TIconv::TIconv(const std::string& to, const std::string& from)
    : FHandle(iconv_open(to.c_str(), from.c_str())) {}

TIconv::~TIconv() {
    if (Valid())
        iconv_close(FHandle);
}

TIconv::TResult TIconv::Convert(std::string_view input, std::string& out, std::size_t& consumed) {
    iconv(FHandle, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    char* in = const_cast<char*>(input.data());          // iconv does not write it
    std::size_t inLeft = input.size();
    char buffer[1024];
    TResult result = TResult::Done;
    while (true) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // a null input flushes the shift state once everything is converted
        const std::size_t rc = inLeft > 0 ? iconv(FHandle, &in, &inLeft, &outPtr, &outLeft)
                                          : iconv(FHandle, nullptr, nullptr, &outPtr, &outLeft);
        // Saved at once, because the append below may allocate and change errno.
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            // Ends only after a flush that wrote nothing. If output was written, another round
            // follows.
            if (inLeft == 0 && outPtr == buffer)
                break;
            continue;
        }
        // The buffer was full. iconv has already moved in and inLeft forward, so the next round
        // goes on from there.
        if (error == E2BIG)
            continue;
        result = error == EINVAL ? TResult::Incomplete : TResult::Invalid;
        break;
    }
    consumed = input.size() - inLeft;
    return result;
}

TIconv* TIconv::ForThread(const std::string& to, const std::string& from) {
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<TIconv>> cache;
    // A pair that cannot be opened is stored too, so it is not tried again. The cache owns the
    // descriptors; a returned pointer is good until the thread ends and must not be deleted.
    auto& slot = cache[{to, from}];
    if (!slot)
        slot = std::make_unique<TIconv>(to, from);
    return slot->Valid() ? slot.get() : nullptr;
}

} // namespace vcl
