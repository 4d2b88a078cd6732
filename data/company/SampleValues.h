// What the sample company and the generated large companies are made of: a
// fixed-seed random sequence and the account dates of 2023 and 2024.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kqxr {

// splitmix64 from a fixed seed: the same sequence on every build.
class TSampleRandom {
public:
    explicit TSampleRandom(std::uint64_t seed = 20230101) : FState(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t FState;
};

// "YYYYMMDD" of day Day, day 0 being 2023/01/01 (731 days cover 2023 and 2024).
inline std::string SampleDate(int day) {
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 2023;
    for (int length; day >= (length = year % 4 == 0 ? 366 : 365); day -= length)
        ++year;
    int month = 0;
    for (;; ++month) {
        const int length = kMonthDays[month] + (month == 1 && year % 4 == 0 ? 1 : 0);
        if (day < length) break;
        day -= length;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month + 1, day + 1);
    return text;
}

} // namespace kqxr
