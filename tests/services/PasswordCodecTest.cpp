// The stored form of passwords: round trips, the text form, both markers
// and what a failing decode writes.
#include "services/PasswordCodec.h"

#include "services/GeneratorLog.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace services_test {
namespace {

using namespace kqxr;

// Encodes sample passwords, decodes them again and checks the shape of the stored text: two
// lowercase hexadecimal digits for each byte. An empty password travels as an encoded marker that
// decodes back to empty text. Input that is not hexadecimal yields a different marker and an entry
// in the generator log, so that test needs an installation with a registry, while the others call
// the codec directly.
TEST(PasswordCodec, RoundTripsAndTextForm) {
    std::string allBytes;
    // Covers the byte values 1 to 255, so bytes that are negative as a signed char are included.
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    for (const std::string& plain :
         {std::string("a"), std::string("sa"), std::string("P@ss w0rd;="), std::string("密码"),
          std::string(300, 'x'), allBytes}) {
        SCOPED_TRACE(plain.substr(0, 16));
        const std::string stored = EncodePassword(plain);
        EXPECT_EQ(stored.size(), plain.size() * 2);
        EXPECT_EQ(stored.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(DecodePassword(stored), plain);
        std::string upper = stored;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(DecodePassword(upper), plain);
        EXPECT_EQ(DecodePassword(stored + "7"), plain); // a trailing odd digit is ignored
        EXPECT_NE(stored.find_first_not_of("0"), std::string::npos);
    }
}

// Known answers worked out by hand from the documented formula
// (docs/configuration.md): a change of the transform breaks every stored
// password, so it must fail here.
TEST(PasswordCodec, KnownAnswersOfTheDocumentedFormula) {
    const struct {
        const char* Plain;
        const char* Stored;
    } cases[] = {
        {"sa", "52db"},
        {"Secret#1", "12cbbd3665fff568"},
        {"密码", "7fe0926fdd82"},
        {"abcdefghij", "76d7bd57657bd7daaca8"}, // past the 7-position rotation cycle
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodePassword(c.Plain), c.Stored) << c.Plain;
        EXPECT_EQ(DecodePassword(c.Stored), c.Plain) << c.Plain;
    }
}

TEST(PasswordCodec, EachPositionTransformsDifferently) {
    // Equal characters do not give equal pairs, and the text is not stored
    // as its plain hexadecimal form.
    const std::string stored = EncodePassword(std::string(7, 'a'));
    // A set drops duplicates, so a size of 7 means the seven pairs cut from the 14 digits all
    // differ.
    std::set<std::string> pairs;
    for (std::size_t i = 0; i < stored.size(); i += 2)
        pairs.insert(stored.substr(i, 2));
    EXPECT_EQ(pairs.size(), 7u);
    EXPECT_NE(EncodePassword("sa"), "7361");
}

TEST(PasswordCodec, EmptyPasswordIsTheEncodedMarker) {
    EXPECT_EQ(EncodePassword(""), EncodePassword(EmptyPasswordMarker));
    EXPECT_EQ(EncodePassword("").size(), std::string(EmptyPasswordMarker).size() * 2);
    EXPECT_EQ(DecodePassword(EncodePassword("")), "");
    EXPECT_EQ(DecodePassword(""), "");
    // A lone digit counts as the ignored odd digit, which leaves nothing to decode.
    EXPECT_EQ(DecodePassword("7"), "");
}

TEST(PasswordCodec, TextThatIsNotHexadecimalGivesTheMarkerAndAReport) {
    TInstallation inst;
    inst.SetStandardRegistry();
    const std::string log = inst.Client() + "Log/" + GeneratorLogFileName(vcl::Date());
    const std::string secret = "topsecret";
    // The first text has a valid beginning, which must not be returned as a partial result. "0x",
    // " 1" and "+1" are forms that lenient number parsers such as strtol accept.
    for (const std::string& bad : {EncodePassword(secret) + "g0", std::string("0x"),
                                   std::string(" 1"), std::string("+1"), std::string("zz")}) {
        SCOPED_TRACE(bad);
        // Deleting the log makes each bad text produce its own report.
        std::filesystem::remove(log);
        EXPECT_EQ(DecodePassword(bad), BadPasswordMarker);
        const std::string text = ReadWholeFile(log);
        // The report's location is written in encoded form, so the plain name would not be found
        // here.
        EXPECT_NE(text.find(EncodePassword("DecodeSQLSa")), std::string::npos);
        EXPECT_NE(text.find("解析 Sa 时发生错误!"), std::string::npos);
        EXPECT_EQ(text.find(secret), std::string::npos);
        EXPECT_EQ(text.find(EncodePassword(secret)), std::string::npos);
    }
}

} // namespace
} // namespace services_test
