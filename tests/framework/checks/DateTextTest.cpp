// Date masks, empty date texts and the reading of shown dates, by style,
// and the items of a required-control list.
#include "framework/DateFieldText.h"
#include "framework/FieldCheckItems.h"
#include "platform/rtl/DateTime.h"
#include "services/Date8.h"

#include <gtest/gtest.h>

namespace {

using kqxr::DateEditMaskOf;
using kqxr::DisplayToDate8Of;
using kqxr::EmptyDateTextOf;

// Checks the date and list parsing as plain functions, without a form or host. A style number and
// a separator decide the edit mask, the empty text and how a shown date is read. Reading and
// judging are separate steps: DisplayToDate8Of produces eight digits, an empty string or the text
// unchanged, and IsValidDate8 then accepts or refuses that result.
struct TLayoutCase {
    int Style;
    const char* Separator;
    const char* Mask;
    const char* Empty;
};

TEST(DateTextTest, MaskAndEmptyTextFollowTheStyle) {
    const TLayoutCase cases[] = {
        {1, "/", "9999/99/99;1; ", "    /  /  "},
        {2, "/", "99/99/9999;1; ", "  /  /    "},
        {3, "-", "99-99-9999;1; ", "  -  -    "},
        {4, "/", "99/99/99;1; ", "  /  /  "},
        {5, ".", "999.99.99;1; ", "   .  .  "},
        {0, "/", "/99/99;1; ", "/  /  "},
        // A separator that the mask would read as a place stays a literal.
        {1, "9", "9999\\999\\999;1; ", "    9  9  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " separator " << c.Separator);
        // In the mask, the 1 keeps the separators in the text and the last field makes the blank a
        // space. Separator 9 would count as a digit place, so it is escaped with a backslash.
        EXPECT_EQ(DateEditMaskOf(c.Style, c.Separator), c.Mask);
        // The empty text is the mask with each digit place blank: 999.99.99 becomes three, two and
        // two spaces around the dots.
        EXPECT_EQ(EmptyDateTextOf(c.Style, c.Separator), c.Empty);
    }
}

// Style 4 needs a third year place from Republic-of-China year 100 (2011)
// on: the latest date the field deals with decides, and the field then
// writes every year with three digits.
TEST(DateTextTest, StyleFourGetsAThirdYearPlaceFromRocYear100) {
    const vcl::TDateTime y2010 = vcl::EncodeDate(2010, 12, 31), y2011 = vcl::EncodeDate(2011, 1, 1),
                         y2024 = vcl::EncodeDate(2024, 1, 31);
    struct {
        vcl::TDateTime Date, Latest;
        const char* Mask;
        const char* Empty;
        const char* Shown;
    } cases[] = {
        {y2010, y2010, "99/99/99;1; ", "  /  /  ", "99/12/31"},
        {y2010, 0, "99/99/99;1; ", "  /  /  ", "99/12/31"},
        {y2011, y2011, "999/99/99;1; ", "   /  /  ", "100/01/01"},
        {y2010, y2024, "999/99/99;1; ", "   /  /  ", "099/12/31"},
        {y2024, y2024, "999/99/99;1; ", "   /  /  ", "113/01/31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(DateEditMaskOf(4, "/", c.Latest), c.Mask);
        EXPECT_EQ(EmptyDateTextOf(4, "/", c.Latest), c.Empty);
        EXPECT_EQ(kqxr::DateFieldTextOf(4, "/", c.Date, c.Latest), c.Shown);
        // What the field shows reads back as the same day.
        EXPECT_EQ(kqxr::Date8ToDateTime(DisplayToDate8Of(c.Shown, 4, "/")), c.Date);
    }
    // The other styles keep their places whatever the date.
    EXPECT_EQ(DateEditMaskOf(5, "/", y2010), "999/99/99;1; ");
    EXPECT_EQ(kqxr::DateFieldTextOf(1, "/", y2010, y2024), "2010/12/31");
    EXPECT_EQ(kqxr::DateFieldTextOf(4, "/", 0, y2024), "");
}

// Date8 is the expected reading even where Valid is false, as with 20240230.
struct TReadCase {
    int Style;
    const char* Separator;
    const char* Text;
    const char* Date8;
    bool Valid;
};

TEST(DateTextTest, ShownDatesReadInEveryStyle) {
    const TReadCase cases[] = {
        {1, "/", "2024/02/29", "20240229", true},
        {1, "/", " 2024/2/30 ", "20240230", false}, // read, then refused
        {1, "/", "    /  /  ", "", true},           // the empty mask
        {1, "/", "", "", true},
        {1, "/", "abc", "abc", false},
        {1, "/", "2024/02", "2024/02", false},      // a part missing
        {1, "/", "2024/ /01", "2024/ /01", false},
        {1, "/", "2024/02/29/junk", "20240229", true},
        {1, "/", "1752/12/31", "17521231", false},  // before the first date
        {2, "/", "02/29/2024", "20240229", true},
        {2, "/", "2/3/2024", "20240203", true},
        {3, "-", "29-02-2024", "20240229", true},
        {3, "-", "29/02/2024", "29/02/2024", false}, // another separator
        {4, "/", "13/01/31", "19240131", true},
        {4, "/", "113/01/31", "20240131", true},
        {5, "/", "113/01/31", "20240131", true},
        {5, "/", "097/03/05", "20080305", true},
        {5, "/", "   /  /  ", "", true},
        {6, "/", "2024/02/29", "", true},            // no such style: nothing read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " text '" << c.Text << "'");
        // Styles 4 and 5 count years from 1911: 113 gives 2024, 097 gives 2008 and 13 gives 1924.
        std::string date = DisplayToDate8Of(c.Text, c.Style, c.Separator);
        EXPECT_EQ(date, c.Date8);
        // An empty result is valid, so true does not prove that a date was entered. Text that
        // cannot be read comes back as it was and is refused here.
        EXPECT_EQ(kqxr::IsValidDate8(date), c.Valid);
    }
}

TEST(DateTextTest, RequiredListItems) {
    struct TCase {
        const char* List;
        std::vector<kqxr::TRequiredItem> Items;
    };
    const TCase cases[] = {
        {"spX;N", {{"spX", false, 0}}},
        {"spX;;2", {{"spX", true, 2}}},
        {" edA , edB;n ;3, edC;5", {{"edA", true, 0}, {"edB", false, 3}, {"edC", false, 0}}},
        {"edD;Y;7,,;;1,edE;x;1", {{"edD", true, 0}, {"edE", true, 1}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        // Commas part the items, semicolons the name, the flag and the panel part, and blanks
        // around them are dropped: "edB;n ;3" gives edB, not required, part 3. A missing flag
        // means required, a missing part means 0, and so does the 7 in the fourth list. Items
        // without a name are left out.
        std::vector<kqxr::TRequiredItem> items = kqxr::ParseRequiredItems(c.List);
        // Stops the test on a different count, because the loop indexes both vectors.
        ASSERT_EQ(items.size(), c.Items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].Name, c.Items[i].Name);
            EXPECT_EQ(items[i].Required, c.Items[i].Required) << items[i].Name;
            EXPECT_EQ(items[i].PanelPart, c.Items[i].PanelPart) << items[i].Name;
        }
    }
}

} // namespace
