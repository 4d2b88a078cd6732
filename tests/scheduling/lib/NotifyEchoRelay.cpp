// A relay for the notice tests: it answers every call with its address
// text (so a test chooses the portal's answer byte for byte), and fails
// with code 7 when the address is "fail".
#include <cstdio>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int NetRelayFx(const char* address, const char*,
                                                                const char*, const char* resultFile) {
    if (std::strcmp(address, "fail") == 0) return 7;
    std::FILE* file = std::fopen(resultFile, "wb");
    if (file == nullptr) return 3;
    std::fwrite(address, 1, std::strlen(address), file);
    std::fclose(file);
    return 0;
}
