// Damages an SQLite file the way a failing disk or a torn copy does: the
// last page (a table or index page, never the schema's first page) is
// overwritten with bytes that are no b-tree page. The file then still
// opens and lists its tables; PRAGMA quick_check finds the damage.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

namespace test_support {

inline void DamageLastSqlitePage(const std::string& fileName) {
    std::fstream file(fileName, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char header[100];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        throw std::runtime_error("no SQLite header in " + fileName);
    long pageSize = header[16] << 8 | header[17];
    if (pageSize == 1)
        pageSize = 65536;
    file.seekg(0, std::ios::end);
    const long size = static_cast<long>(file.tellg());
    if (size < 2 * pageSize)
        throw std::runtime_error(fileName + " has only one page");
    file.seekp(size - pageSize);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\x5A');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

} // namespace test_support
