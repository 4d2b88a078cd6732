// Committed text in pieces: characters cut at a piece's end wait for the
// next piece; bytes that are no text are dropped.
#include "platform/rtl/Unicode.h"
#include "platform/window/TextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// Feeds pieces of UTF-8 to a joiner in order and checks the UTF-16 units that come out and the
// number of bytes still held back. The cases are rows of a table run by one test; a separate test
// covers Reset.
struct PieceCase {
    const char* Name;
    std::vector<std::string> Pieces;
    std::u16string Expected;
    std::size_t Pending;
};

class TextPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(TextPieces, JoinToTheCodeUnits) {
    TTextInputJoiner joiner;
    std::u16string units;
    // Add returns what is complete so far: for 客 cut after E5 AE, the first call gives 选 and the
    // second 客户.
    for (const std::string& piece : GetParam().Pieces) units += joiner.Add(piece);
    EXPECT_EQ(units, GetParam().Expected);
    EXPECT_EQ(joiner.Pending(), GetParam().Pending);
}

// U+1F600 is cut after two of its four bytes and comes out as two units, a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    TextInput, TextPieces,
    ::testing::Values(PieceCase{"Ascii", {"abc"}, u"abc", 0},
                      PieceCase{"WholeHanCharacters", {"客户"}, u"客户", 0},
                      PieceCase{"HanCutAcrossPieces", {"选\xE5\xAE", "\xA2户"}, u"选客户", 0},
                      PieceCase{"CutAtTheVeryEnd", {"a\xE5"}, u"a", 1},
                      PieceCase{"OutsideTheBasicPlane", {"\xF0\x9F", "\x98\x80"}, u"\U0001F600", 0},
                      PieceCase{"StrayBytesDropped", {"a\xFF" "b\xC0" "c"}, u"abc", 0},
                      PieceCase{"UnfinishedThenAscii", {"\xE5", "x"}, u"x", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextInput, ResetDropsAnUnfinishedCharacter) {
    TTextInputJoiner joiner;
    EXPECT_EQ(joiner.Add("\xE5\xAE"), u"");
    joiner.Reset();
    // After Reset the A2 has no beginning to complete and is dropped; without it, the three bytes
    // would have made 客.
    EXPECT_EQ(joiner.Add("\xA2z"), u"z");
}

} // namespace
