// The two-byte code of each Han character in GBK (936) or Big5 (950), for
// ordering Han texts the way a Chinese system does: GBK puts the common
// characters in pinyin order, Big5 in stroke order.
#pragma once

#include <cstdint>
#include <vector>

namespace vcl {

class THanCodes {
public:
    // The table of 936 or of 950 (any other number gives 950's); built on
    // first use, once, from iconv.
    static const THanCodes& For(int codePage);

    // 0 when the character has no code there or lies outside the table
    // (U+3400..U+9FFF and U+F900..U+FAFF).
    std::uint16_t Code(char32_t cp) const;

private:
    void Build(int codePage);

    std::vector<std::uint16_t> FMain, FCompat;
};

} // namespace vcl
