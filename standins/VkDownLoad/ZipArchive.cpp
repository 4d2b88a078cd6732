/*
 * Checks a zip archive held in memory and unpacks its entries one at a time. Construction finds
 * the end record, walks the central directory it points to, compares each entry with its local
 * header and fills FEntries; the names are then compared with one another. One unacceptable entry
 * makes the constructor throw, so an archive object that exists has passed all of these checks.
 * Unpack relies on the offsets and sizes checked there without testing them again, so pass it only
 * entries taken from the same archive.
 */
#include "standins/VkDownLoad/ZipArchive.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Unicode.h"
#include "services/VKDownLoadApi.h"
#include "standins/VkDownLoad/DownLoadFailure.h"
#include "standins/VkDownLoad/SafeFolder.h"

#include <zlib.h>

#include <algorithm>
#include <set>

namespace vkdownload {

using namespace kqxr;

namespace {

constexpr std::uint32_t EndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t DirectorySignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndOfDirectorySize = 22;
constexpr std::size_t DirectoryHeaderSize = 46;
constexpr std::size_t LocalHeaderSize = 30;
constexpr unsigned UnixHost = 3;

// Zip numbers are little-endian: bytes 50 4B read as 0x4B50. Neither reader checks bounds, so
// callers must first know that at + 1, or at + 3 for U32, lies inside the data.
std::uint16_t U16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      (static_cast<unsigned char>(d[at + 1]) << 8));
}
std::uint32_t U32(const std::string& d, std::size_t at) {
    return static_cast<std::uint32_t>(U16(d, at)) | (static_cast<std::uint32_t>(U16(d, at + 2)) << 16);
}

// An entry's name as UTF-8. Names flagged as UTF-8 must be; unflagged ones
// are kept when they read as UTF-8 (tools on this platform write them so)
// and are otherwise in the system code page (GBK from Chinese Windows tools).
std::string EntryName(const std::string& Raw, bool FlaggedUtf8, const std::string& Label) {
    const bool ascii = std::all_of(Raw.begin(), Raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || vcl::IsValidUtf8(Raw)) return Raw;
    std::string name;
    // A name flagged as UTF-8 never falls back to the code page; it fails instead of being read as
    // something else.
    if (!FlaggedUtf8 && vcl::TryFromCodePageBytes(Raw, vcl::GetACP(), name)) return name;
    throw TDownLoadFailure(vkdeCorrupt, "Archive [" + Label + "] is damaged: an entry's name cannot be read" +
                                            (FlaggedUtf8 ? std::string(" as UTF-8")
                                                         : " in code page " + std::to_string(vcl::GetACP())));
}

} // namespace

TZipArchive::TZipArchive(std::string Data, std::string Label)
    : FData(std::move(Data)), FLabel(std::move(Label)) {
    ReadDirectory();
}

void TZipArchive::ReadDirectory() {
    auto corrupt = [this](const std::string& why) {
        return TDownLoadFailure(vkdeCorrupt, "Archive [" + FLabel + "] is damaged: " + why);
    };
    if (FData.size() < EndOfDirectorySize)
        throw TDownLoadFailure(vkdeCorrupt, "Archive [" + FLabel + "] is not a zip archive");
    // The end record sits in the last 22 bytes plus at most a 64 KB comment.
    std::size_t end = std::string::npos;
    // Guarded because the subtraction is unsigned. For 100000 bytes the search stops at 100000 -
    // 22 - 65535 = 34443; archives of up to 65557 bytes are searched down to 0.
    const std::size_t lowest = FData.size() > EndOfDirectorySize + 0xFFFF
                                   ? FData.size() - EndOfDirectorySize - 0xFFFF : 0;
    // Starts one past the last possible position because at-- lowers the index after the test: 22
    // bytes of data give a start of 1 and a single pass with at = 0.
    for (std::size_t at = FData.size() - EndOfDirectorySize + 1; at-- > lowest;) {
        // The comment length must carry the record exactly to the end of the data, so signature
        // bytes that happen to occur inside a comment are not enough on their own.
        if (U32(FData, at) == EndOfDirectorySignature &&
            at + EndOfDirectorySize + U16(FData, at + 20) == FData.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        throw TDownLoadFailure(vkdeCorrupt, "Archive [" + FLabel + "] is not a zip archive");
    const std::uint16_t disk = U16(FData, end + 4), directoryDisk = U16(FData, end + 6);
    const std::uint16_t diskEntries = U16(FData, end + 8), entries = U16(FData, end + 10);
    const std::uint32_t directorySize = U32(FData, end + 12), directoryOffset = U32(FData, end + 16);
    // All ones in these fields is the ZIP64 mark for a value kept in another record, so it must be
    // caught before the numbers are used as real ones.
    if (entries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        throw TDownLoadFailure(vkdeUnsupported, "Archive [" + FLabel + "] is a ZIP64 archive");
    if (disk != 0 || directoryDisk != 0 || diskEntries != entries)
        throw TDownLoadFailure(vkdeUnsupported, "Archive [" + FLabel + "] spans several disks");
    // Added in 64 bits: in 32 bits, 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass.
    if (static_cast<std::uint64_t>(directoryOffset) + directorySize > end)
        throw corrupt("the directory lies outside the archive");

    std::uint64_t total = 0;
    std::size_t at = directoryOffset;
    for (unsigned i = 0; i < entries; ++i) {
        if (at + DirectoryHeaderSize > end || U32(FData, at) != DirectorySignature)
            throw corrupt("directory entry " + std::to_string(i + 1) + " is unreadable");
        TZipEntry e;
        const unsigned host = U16(FData, at + 4) >> 8;
        const std::uint16_t flags = U16(FData, at + 8);
        e.Method = U16(FData, at + 10);
        e.Crc = U32(FData, at + 16);
        e.PackedSize = U32(FData, at + 20);
        e.Size = U32(FData, at + 24);
        const std::size_t nameLength = U16(FData, at + 28);
        const std::size_t extraLength = U16(FData, at + 30), commentLength = U16(FData, at + 32);
        const std::uint32_t external = U32(FData, at + 38);
        const std::uint32_t localOffset = U32(FData, at + 42);
        if (at + DirectoryHeaderSize + nameLength + extraLength + commentLength > end)
            throw corrupt("directory entry " + std::to_string(i + 1) + " is cut short");
        // The undecoded bytes are kept because the local header is compared with them further
        // down, not with the UTF-8 name.
        const std::string rawName = FData.substr(at + DirectoryHeaderSize, nameLength);
        at += DirectoryHeaderSize + nameLength + extraLength + commentLength;
        e.Name = EntryName(rawName, (flags & 0x0800) != 0, FLabel);

        const std::string entryLabel = "Entry [" + e.Name + "] of archive [" + FLabel + "]";
        if (e.Name.empty() || e.Name.find('\0') != std::string::npos)
            throw corrupt("an entry has no name");
        // Names are checked before anything else: a refused entry must say so.
        const bool absolute = e.Name[0] == '/' || e.Name[0] == '\\' ||
                              (e.Name.size() > 1 && e.Name[1] == ':');
        if (absolute)
            throw TDownLoadFailure(vkdeRefused, entryLabel + " is refused: it has an absolute name");
        try {
            e.Parts = SplitRelativeName(e.Name, true);
        } catch (const TDownLoadFailure& f) {
            throw TDownLoadFailure(vkdeRefused, entryLabel + " is refused: " + f.what());
        }
        // Must look at the name itself, since splitting drops the empty part after a trailing
        // separator.
        e.Folder = e.Name.back() == '/' || e.Name.back() == '\\';
        if (host == UnixHost) {
            // Unix tools keep the file mode in the upper 16 bits. For 0x81ED0000 that is 0100755:
            // a regular file with the owner's execute bit, so Mode becomes 0755. A type of 0 means
            // none was recorded and is accepted.
            const std::uint32_t type = (external >> 16) & 0170000;
            if (type == 0120000)
                throw TDownLoadFailure(vkdeRefused, entryLabel + " is refused: it is a link");
            if (type != 0 && type != 0100000 && type != 0040000)
                throw TDownLoadFailure(vkdeRefused, entryLabel + " is refused: it is not a file");
            if (type == 0040000) e.Folder = true;
            if (((external >> 16) & 0100) != 0) e.Mode = 0755;
        }
        if (e.Parts.empty())
            throw TDownLoadFailure(vkdeRefused, entryLabel + " is refused: it names no file");
        if (flags & 0x0001)
            throw TDownLoadFailure(vkdeUnsupported, entryLabel + " is encrypted");
        if (e.Method != 0 && e.Method != 8)
            throw TDownLoadFailure(vkdeUnsupported,
                                   entryLabel + " uses compression method " + std::to_string(e.Method));
        if (e.PackedSize == 0xFFFFFFFF || e.Size == 0xFFFFFFFF)
            throw TDownLoadFailure(vkdeUnsupported, entryLabel + " is a ZIP64 entry");
        // Unpack copies PackedSize bytes of a stored entry without comparing the length to Size,
        // so the two must agree here.
        if (e.Method == 0 && e.PackedSize != e.Size)
            throw corrupt(e.Name + ": a stored entry's sizes differ");
        // Adds up the declared sizes before anything is unpacked. As Unpack allocates Entry.Size
        // bytes up front, this limit also bounds that allocation and keeps the size within zlib's
        // 32-bit counters.
        total += e.Size;
        if (total > MaxSize)
            throw TDownLoadFailure(vkdeUnsupported, "Archive [" + FLabel + "] unpacks to too much data");

        if (static_cast<std::uint64_t>(localOffset) + LocalHeaderSize > directoryOffset ||
            U32(FData, localOffset) != LocalSignature)
            throw corrupt(e.Name + ": its local header is missing");
        const std::size_t localName = U16(FData, localOffset + 26);
        const std::size_t localExtra = U16(FData, localOffset + 28);
        // Uses the local header's own lengths, because its extra field may differ from the
        // directory's. A header at 0 with a 5-byte name and 28 extra bytes puts the data at 30 + 5
        // + 28 = 63.
        e.DataOffset = static_cast<std::uint64_t>(localOffset) + LocalHeaderSize + localName + localExtra;
        if (localOffset + LocalHeaderSize + localName > directoryOffset ||
            FData.compare(localOffset + LocalHeaderSize, localName, rawName) != 0)
            throw corrupt(e.Name + ": its local header names another file");
        // The packed size comes from the directory; the local header's may be zero when the
        // archive was written as a stream.
        if (e.DataOffset + e.PackedSize > directoryOffset)
            throw corrupt(e.Name + ": its data lies outside the archive");
        FEntries.push_back(std::move(e));
    }
    RefuseClashingNames();
}

// A name that is both a file and a folder (or a file twice) cannot all be
// unpacked: found here, before anything is written, instead of half way.
void TZipArchive::RefuseClashingNames() const {
    // Works on the joined parts, so "a\b" and "a/b" count as the same path. The comparison is by
    // exact bytes, and names differing only in case do not clash.
    std::set<std::string> files, folders;
    for (const TZipEntry& e : FEntries) {
        std::string path;
        for (std::size_t k = 0; k < e.Parts.size(); ++k) {
            path += (k == 0 ? "" : "/") + e.Parts[k];
            // Every leading path is a folder, even without an entry of its own: "a/b/c.txt" adds
            // folders "a" and "a/b" and file "a/b/c.txt". Repeated folders are harmless.
            if (k + 1 < e.Parts.size() || e.Folder)
                folders.insert(path);
            else if (!files.insert(path).second)
                throw TDownLoadFailure(vkdeCorrupt, "Archive [" + FLabel + "] is damaged: [" + path +
                                                        "] is in it twice");
        }
    }
    // Needs a pass of its own after all names are collected: file "a" may come before the "a/b"
    // that makes it a folder.
    for (const std::string& file : files)
        if (folders.count(file) != 0)
            throw TDownLoadFailure(vkdeCorrupt, "Archive [" + FLabel + "] is damaged: [" + file +
                                                    "] is both a file and a folder");
}

std::string TZipArchive::Unpack(const TZipEntry& Entry) const {
    const std::string label = "Entry [" + Entry.Name + "] of archive [" + FLabel + "]";
    std::string out;
    if (Entry.Method == 0) {
        out = FData.substr(Entry.DataOffset, Entry.PackedSize);
    } else {
        // The buffer has exactly the declared size and inflate is told so, which means data that
        // expands further cannot write past it.
        out.assign(Entry.Size, '\0');
        z_stream z{};
        // Negative window bits select raw deflate; zip data has no zlib header or trailer, and a
        // positive value would make inflate reject it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            throw TDownLoadFailure(vkdeIO, label + ": the decompressor cannot start");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(FData.data() + Entry.DataOffset));
        z.avail_in = static_cast<uInt>(Entry.PackedSize);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        // One call with Z_FINISH is enough, as the whole input and the whole output buffer are at
        // hand.
        int rc = inflate(&z, Z_FINISH);
        const uLong produced = z.total_out;
        inflateEnd(&z);
        // More output than declared ends as Z_BUF_ERROR with no room left.
        if (rc != Z_STREAM_END || produced != Entry.Size)
            throw TDownLoadFailure(vkdeCorrupt, label + " is damaged: its data does not unpack");
    }
    // Runs for stored entries too, where it is the only check on the content. The inner call
    // yields zlib's starting value.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.data()),
                            static_cast<uInt>(out.size()));
    if (crc != Entry.Crc)
        throw TDownLoadFailure(vkdeCorrupt, label + " is damaged: its checksum does not match");
    return out;
}

} // namespace vkdownload
