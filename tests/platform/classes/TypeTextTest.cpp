// Name tables: enumerations, sets, colours, cursors.
#include "tests/platform/classes/TestClasses.h"

#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

namespace classes_test {
namespace {

// Text to value ignores case and outer blanks, and returns -1 for a name it does not know. Value
// to text returns an empty string outside the range, so 4 and -1 both give "" for an enumeration
// of four names.
TEST(EnumNames, BothWaysCaseInsensitiveWithUnknowns) {
    // The value passed in only selects the enumeration; the result describes all of its names.
    const TTypeInfo& align = EnumInfoOf(taNone).TypeInfo();
    struct Case {
        const char* Name;
        int Value;
    } cases[] = {{"taNone", 0}, {"taClient", 3}, {"TACLIENT", 3}, {" taTop ", 1}, {"taFoo", -1}, {"", -1}};
    for (const Case& k : cases) EXPECT_EQ(GetEnumValue(align, k.Name), k.Value) << k.Name;
    EXPECT_EQ(GetEnumName(align, 2), "taBottom");
    EXPECT_EQ(GetEnumName(align, 4), "");
    EXPECT_EQ(GetEnumName(align, -1), "");
    EXPECT_EQ(GetEnumName(taClient), "taClient");
    EXPECT_EQ(GetEnumValue(TypeInfoBoolean(), "true"), 1);
    EXPECT_EQ(GetEnumName(TypeInfoBoolean(), 0), "False");
    EXPECT_EQ(EnumCountOf(taNone), 4);
    // Asking a type that is not an enumeration is an error, not an unknown name, so it raises
    // instead of returning -1.
    EXPECT_THROW(GetEnumValue(TypeInfoInteger(), "x"), EPropertyError);
    // Names are numbered by their position, so a declaration that assigns its own numbers is
    // refused.
    EXPECT_THROW(TEnumInfo("TBad", "a = 1, b"), EPropertyError);
}

TEST(SetTexts, BothWays) {
    const TTypeInfo& anchors = SetTypeInfoOf(TTestAnchors{});
    // All four elements together: 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(anchors.MaxValue, 15);
    struct Case {
        TTestAnchors Set;
        // The text follows the order of declaration, not the order in which a set was written, so
        // {akTop, akLeft} reads "[akLeft,akTop]".
        const char* Text;
    } cases[] = {{{}, "[]"}, {{akLeft}, "[akLeft]"}, {{akTop, akLeft}, "[akLeft,akTop]"},
                 {{akLeft, akTop, akRight, akBottom}, "[akLeft,akTop,akRight,akBottom]"}};
    for (const Case& k : cases) {
        int bits = static_cast<int>(k.Set.Bits());
        EXPECT_EQ(SetToString(anchors, bits, true), k.Text);
        EXPECT_EQ(StringToSet(anchors, k.Text), bits) << k.Text;
    }
    // Without the third argument the brackets are left out.
    EXPECT_EQ(SetToString(anchors, 3), "akLeft,akTop");
    // Reading accepts a list without brackets, in either order, with blanks and in another case.
    // The result here is 1 + 8 = 9.
    EXPECT_EQ(StringToSet(anchors, " akbottom , akLeft "), int(TTestAnchors{akLeft, akBottom}.Bits()));
    EXPECT_EQ(StringToSet(anchors, ""), 0);
    // An unknown element, a bracket that is not closed, a comma at the end and an empty place
    // between commas all raise, rather than giving a partial set.
    for (const char* bad : {"[akLeft,akFoo]", "[akLeft", "akLeft,", "akLeft,,akTop"})
        EXPECT_THROW(StringToSet(anchors, bad), EPropertyError) << bad;

    TTestAnchors s{akLeft};
    // Both calls change s itself and can be chained: {akLeft} becomes {akLeft,akBottom}, then
    // {akBottom}.
    s.Include(akBottom).Exclude(akLeft);
    EXPECT_EQ(s, TTestAnchors{akBottom});
    TTestAnchors leftTop{akLeft, akTop}, topRight{akTop, akRight};
    // Plus is the union and * the intersection: left, top and right, cut down to top and right.
    EXPECT_EQ((leftTop + TTestAnchors{akRight}) * topRight, topRight);
    EXPECT_EQ(leftTop - TTestAnchors{akLeft}, TTestAnchors{akTop});
}

// A system colour is the top bit combined with its index, so clWindow with index 5 is 0x80000005.
// Each one must survive the way to its name and back.
TEST(Colors, SystemColoursUseThePlatformIndices) {
    struct Case {
        TColor Color;
        const char* Ident;
        int Index;
    } cases[] = {
        {clScrollBar, "clScrollBar", 0},         {clBackground, "clBackground", 1},
        {clActiveCaption, "clActiveCaption", 2}, {clInactiveCaption, "clInactiveCaption", 3},
        {clMenu, "clMenu", 4},                   {clWindow, "clWindow", 5},
        {clWindowFrame, "clWindowFrame", 6},     {clMenuText, "clMenuText", 7},
        {clWindowText, "clWindowText", 8},       {clCaptionText, "clCaptionText", 9},
        {clAppWorkSpace, "clAppWorkSpace", 12},  {clHighlight, "clHighlight", 13},
        {clHighlightText, "clHighlightText", 14}, {clBtnFace, "clBtnFace", 15},
        {clBtnShadow, "clBtnShadow", 16},        {clGrayText, "clGrayText", 17},
        {clBtnText, "clBtnText", 18},            {clInactiveCaptionText, "clInactiveCaptionText", 19},
        {clBtnHighlight, "clBtnHighlight", 20},  {cl3DDkShadow, "cl3DDkShadow", 21},
        {cl3DLight, "cl3DLight", 22},            {clInfoText, "clInfoText", 23},
        {clInfoBk, "clInfoBk", 24},
    };
    for (const Case& k : cases) {
        // Compared as unsigned numbers because the top bit is set.
        EXPECT_EQ(static_cast<std::uint32_t>(k.Color), 0x80000000u | unsigned(k.Index)) << k.Ident;
        EXPECT_EQ(ColorToString(k.Color), k.Ident);
        EXPECT_EQ(StringToColor(k.Ident), k.Color);
        EXPECT_TRUE(IsSystemColor(k.Color));
    }
}

// Names are read without regard to case, numbers as decimal or as hexadecimal with $ or 0x.
// Writing prefers a name whenever the value has one, so "$0000FF" comes back as clRed; other
// values are written as $ and eight hexadecimal digits, so 11534335 gives "$00AFFFFF".
TEST(Colors, IdentifiersHexAndDecimalTexts) {
    struct Case {
        const char* Text;
        TColor Color;
        // Null marks a name that the table must not know; the Color of such a case is not used.
        const char* Back; // ColorToString
    } cases[] = {
        {"clRed", 0x0000FF, "clRed"},          {"clbtnface", clBtnFace, "clBtnFace"},
        {"clBlack", 0, "clBlack"},             {"clWhite", 0xFFFFFF, "clWhite"},
        {"clNone", 0x1FFFFFFF, "clNone"},      {"clDefault", 0x20000000, "clDefault"},
        {"clLtGray", 0, nullptr},              {"$00FF8000", 0x00FF8000, "$00FF8000"},
        {"$0000FF", 0xFF, "clRed"},            {"11534335", 0xAFFFFF, "$00AFFFFF"},
        {"$80000005", clWindow, "clWindow"},   {"0x10", 16, "$00000010"},
    };
    for (const Case& k : cases) {
        if (k.Back == nullptr) {
            TColor c;
            EXPECT_FALSE(IdentToColor(k.Text, c)) << k.Text; // a constant, not in the table
            continue;
        }
        EXPECT_EQ(StringToColor(k.Text), k.Color) << k.Text;
        EXPECT_EQ(ColorToString(k.Color), k.Back) << k.Text;
    }
    // The two constants share one value, and a value can be written back under one name only.
    EXPECT_EQ(clLtGray, clSilver);
    EXPECT_THROW(StringToColor("clFoo"), EConvertError);
    EXPECT_THROW(StringToColor(""), EConvertError);
    std::string ident;
    // Here a colour without a name is an ordinary result, reported by the return value and not by
    // an exception.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    // Guards against the property type and the colour table drifting apart in their number of
    // names.
    EXPECT_EQ(TypeInfoColor().Idents.size(), ColorIdents().size());
}

// Named cursors are zero or negative here. A number without a name, such as 5 or -30, is read as
// it stands and written back in decimal.
TEST(Cursors, IdentifiersAndNumbers) {
    struct Case {
        const char* Text;
        TCursor Cursor;
        const char* Back;
    } cases[] = {{"crDefault", 0, "crDefault"}, {"crArrow", -2, "crArrow"},
                 {"crhourglass", -11, "crHourGlass"}, {"crHandPoint", -21, "crHandPoint"},
                 {"crSizeAll", -22, "crSizeAll"}, {"5", 5, "5"}, {"-30", -30, "-30"}};
    for (const Case& k : cases) {
        EXPECT_EQ(StringToCursor(k.Text), k.Cursor) << k.Text;
        EXPECT_EQ(CursorToString(k.Cursor), k.Back) << k.Text;
    }
    // One value with two names; the cases above show that -22 is written as crSizeAll.
    EXPECT_EQ(crSize, crSizeAll);
    EXPECT_THROW(StringToCursor("crFoo"), EConvertError);
    // Well formed as a number but still refused, with the same exception as an unknown name.
    EXPECT_THROW(StringToCursor("40000"), EConvertError);
}

} // namespace
} // namespace classes_test
