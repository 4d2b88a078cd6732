// Builds small zip archives in memory for the download library's tests:
// stored entries, "deflated" ones written as deflate stored blocks (valid
// deflate data without a compressor), Unix modes (links), and the raw
// fields a damaged archive needs.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zip_test {

// Tests fill this by position, as in {"X.so", "x", 0, 0, 1}, so a new field belongs at the end.
struct TEntry {
    std::string Name;
    std::string Data;
    std::uint16_t Method = 0;    // 0 stored, 8 deflate (stored blocks)
    std::uint32_t UnixMode = 0;  // 0: made on a FAT host; else the st_mode
    std::uint16_t Flags = 0;     // bit 0: encrypted
    bool BadCrc = false;         // write a wrong checksum
};

// The CRC-32 that zip uses, in its reflected form. The table is built on the first call and then
// kept; empty data gives 0.
inline std::uint32_t Crc32(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian: 0x04034b50, written through Put32, becomes the bytes 50 4b 03 04.
inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Deflate data made of stored blocks (at most 65535 bytes each).
inline std::string DeflateStored(const std::string& data) {
    std::string out;
    std::size_t at = 0;
    // The loop runs at least once, so empty data still gets the final block that a deflate stream
    // must have.
    do {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + n == data.size();
        // Bit 0 marks the last block, and the two type bits above it stay 0 for "stored".
        out += static_cast<char>(last ? 1 : 0);
        Put16(out, static_cast<std::uint32_t>(n));
        // The length is followed by its complement, which lets a reader detect a damaged block.
        Put16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
        out += data.substr(at, n);
        at += n;
    } while (at < data.size());
    return out;
}

// Local headers and data go straight to out, while the central directory grows beside it and is
// appended after the last entry.
inline std::string MakeZip(const std::vector<TEntry>& entries) {
    std::string out, directory;
    for (const TEntry& e : entries) {
        const std::string packed = e.Method == 8 ? DeflateStored(e.Data) : e.Data;
        // Taken over the unpacked data. BadCrc flips one bit in both headers alike, so the error
        // shows only against the data.
        const std::uint32_t crc = Crc32(e.Data) ^ (e.BadCrc ? 1u : 0u);
        // Noted before the header is written, since the directory must point at its first byte.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, e.Flags);
        Put16(out, e.Method);
        Put32(out, 0);  // time and date
        Put32(out, crc);
        Put32(out, static_cast<std::uint32_t>(packed.size()));
        Put32(out, static_cast<std::uint32_t>(e.Data.size()));
        Put16(out, static_cast<std::uint32_t>(e.Name.size()));
        Put16(out, 0);
        out += e.Name + packed;

        Put32(directory, 0x02014b50);
        // Host number 3 in the high byte means Unix and tells a reader that the attributes below
        // hold a mode; 20 stands for version 2.0.
        Put16(directory, e.UnixMode ? (3u << 8) | 20 : 20);
        Put16(directory, 20);
        Put16(directory, e.Flags);
        Put16(directory, e.Method);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, static_cast<std::uint32_t>(packed.size()));
        Put32(directory, static_cast<std::uint32_t>(e.Data.size()));
        Put16(directory, static_cast<std::uint32_t>(e.Name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        // The mode sits in the upper 16 bits: 0100755 is 0x81ED and is stored as 0x81ED0000.
        Put32(directory, e.UnixMode << 16);
        Put32(directory, offset);
        directory += e.Name;
    }
    // Must be read before the directory is appended, or it would point behind it.
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

} // namespace zip_test
