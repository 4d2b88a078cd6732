// A zip archive read whole into memory: the central directory checked
// against the local headers, each entry's name split into safe parts, and
// stored or deflated entries unpacked with their checksum verified.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkdownload {

struct TZipEntry {
    std::string Name;                 // as stored
    std::vector<std::string> Parts;   // the name split below the target folder
    bool Folder = false;              // a folder entry (name ending in "/")
    std::uint16_t Method = 0;         // 0 stored, 8 deflated
    std::uint32_t Crc = 0;
    std::uint64_t PackedSize = 0;
    std::uint64_t Size = 0;
    std::uint64_t DataOffset = 0;     // of the packed data in the archive
    unsigned Mode = 0644;             // file mode to give an unpacked file
};

class TZipArchive {
public:
    // The most an archive, and all of its entries together, may hold.
    static constexpr std::uint64_t MaxSize = 512ull << 20;

    // Reads the directory of Data. Raises TDownLoadFailure: vkdeCorrupt for
    // a damaged archive, vkdeRefused for an entry whose name is absolute,
    // leaves the folder or is a link or device, vkdeUnsupported for
    // encryption, another method, ZIP64 or several disks; vkdeCorrupt too
    // for a name that is both a file and a folder or a file twice. Label names the
    // archive in the messages.
    TZipArchive(std::string Data, std::string Label);

    const std::vector<TZipEntry>& Entries() const { return FEntries; }
    // The unpacked content of a file entry, its size and checksum checked.
    std::string Unpack(const TZipEntry& Entry) const;

private:
    void ReadDirectory();
    void RefuseClashingNames() const;
    std::string FData;
    std::string FLabel;
    std::vector<TZipEntry> FEntries;
};

} // namespace vkdownload
