// Arbitrary bytes as the ELF image of an unpacked server library: the check
// reads offsets from the image and must never read outside it.
#include "fuzz/FuzzSupport.h"

#include "services/DownLoadVerify.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past it.
    const std::string image(fuzz::Text(data, size));
    const bool accepted = kqxr::CheckLibraryImage(image, why);
    fuzz::Check(accepted == why.empty());
    return 0;
}
