// The free routines of the job record: the range shape, the ordering of two
// date texts and the check of one item array against its count.
#include "framework/ResultShapes.h"

#include <gtest/gtest.h>

namespace {

using kqxr::CheckResultItems;
using vcl::Variant;
using vcl::VarArrayOf;

// The array is 0-based, unlike the item arrays of the record, which start at 1.
TEST(ResultShapesTest, RangeValueIsMarkFromTo) {
    Variant v = kqxr::MakeRangeValue("20240101", "20241231");
    ASSERT_TRUE(vcl::VarIsArray(v));
    EXPECT_EQ(vcl::VarArrayLowBound(v, 1), 0);
    EXPECT_EQ(vcl::VarArrayHighBound(v, 1), 2);
    EXPECT_EQ(vcl::VarToStr(v[0]), std::string(1, '\x04'));
    EXPECT_EQ(vcl::VarToStr(v[1]), "20240101");
    EXPECT_EQ(vcl::VarToStr(v[2]), "20241231");
}

// Dates as YYYYMMDD sort as texts just as they do as dates, so a text comparison is enough. The
// last two cases pin the case rule: by character code "B" comes before "a" and the pair would be
// swapped, but ignoring case it is already in order.
TEST(ResultShapesTest, DateBoundsAreSwappedOnlyWhenBothAreGivenAndOutOfOrder) {
    struct TCase {
        const char* From;
        const char* To;
        const char* WantFrom;
        const char* WantTo;
    } cases[] = {
        {"20241231", "20240101", "20240101", "20241231"},
        {"20240101", "20241231", "20240101", "20241231"},
        {"20240101", "20240101", "20240101", "20240101"},
        {"20241231", "", "20241231", ""},
        {"", "20240101", "", "20240101"},
        // Texts that are no dates compare as texts, ignoring case.
        {"b", "A", "A", "b"},
        {"a", "B", "a", "B"},
    };
    for (const TCase& c : cases) {
        // OrderDateBounds changes its arguments in place, so each case works on copies.
        std::string from = c.From, to = c.To;
        kqxr::OrderDateBounds(from, to);
        EXPECT_EQ(from, c.WantFrom) << c.From << " / " << c.To;
        EXPECT_EQ(to, c.WantTo) << c.From << " / " << c.To;
    }
}

// The size is compared first, and blanks are looked for only when it fits. Unassigned and Null are
// blank; an empty text is not.
TEST(ResultShapesTest, ItemArraysAreCheckedForSizeThenForTheFirstBlankItem) {
    // Builds an array with bounds 1 to N, the base CheckResultItems counts from; VarArrayOf would
    // start at 0.
    auto oneBased = [](std::initializer_list<Variant> items) {
        Variant v = vcl::VarArrayCreate({1, static_cast<int>(items.size())});
        int i = 1;
        for (const Variant& item : items) v[i++] = item;
        return v;
    };
    struct TCase {
        const char* Name;
        Variant Items;
        int Count;
        // The high bound actually found, or -1 when the value is no array.
        int High;
        // Index of the first blank item, or 0 when there is none or the size already differs.
        int Missing;
        bool Complete;
    } cases[] = {
        {"complete", oneBased({"a", 1, VarArrayOf({"x"})}), 3, 3, 0, true},
        {"empty text counts as filled", oneBased({"", "b"}), 2, 2, 0, true},
        {"second of five unassigned", oneBased({"a", Variant(), "c", "d", "e"}), 5, 5, 2, false},
        {"Null item", oneBased({"a", "b", vcl::Null()}), 3, 3, 3, false},
        {"first blank wins", oneBased({"a", vcl::Null(), Variant()}), 3, 3, 2, false},
        {"too short", oneBased({"a", "b"}), 3, 2, 0, false},
        {"too long", oneBased({"a", "b", "c", "d"}), 3, 4, 0, false},
        {"not an array", Variant("a"), 1, -1, 0, false},
        {"no conditions", vcl::VarArrayCreate({1, 0}), 0, 0, 0, true},
        // A 0-based array of the right high bound has no item 0 to count.
        {"0-based, item 1 missing", VarArrayOf({"a", Variant()}), 1, 1, 1, false},
    };
    for (const TCase& c : cases) {
        const kqxr::TResultItemsCheck check = CheckResultItems(c.Items, c.Count);
        EXPECT_EQ(check.HighBound, c.High) << c.Name;
        EXPECT_EQ(check.MissingIndex, c.Missing) << c.Name;
        EXPECT_EQ(check.Complete(), c.Complete) << c.Name;
        EXPECT_EQ(check.SizeMatches(), c.High == c.Count) << c.Name;
    }
}

TEST(ResultShapesTest, FilledArraysAndElementsOutOfRange) {
    EXPECT_FALSE(kqxr::IsFilledArray(Variant()));
    EXPECT_FALSE(kqxr::IsFilledArray(vcl::Null()));
    EXPECT_FALSE(kqxr::IsFilledArray(Variant(3)));
    // Bounds 0 to -1: an array, but without elements.
    EXPECT_FALSE(kqxr::IsFilledArray(vcl::VarArrayCreate({0, -1})));
    // One Unassigned element is enough; the routine asks for elements, not for their contents.
    EXPECT_TRUE(kqxr::IsFilledArray(VarArrayOf({Variant()})));

    const Variant a = VarArrayOf({"x", "y"});
    EXPECT_EQ(vcl::VarToStr(kqxr::ElementOrEmpty(a, 1)), "y");
    // Bounds are 0 to 1 here. An index outside them, or a value that is no array, gives Unassigned
    // instead of an exception.
    EXPECT_TRUE(vcl::VarIsEmpty(kqxr::ElementOrEmpty(a, 2)));
    EXPECT_TRUE(vcl::VarIsEmpty(kqxr::ElementOrEmpty(a, -1)));
    EXPECT_TRUE(vcl::VarIsEmpty(kqxr::ElementOrEmpty(Variant("x"), 0)));
}

} // namespace
