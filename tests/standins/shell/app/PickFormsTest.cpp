// The shell's pick window and date picker, answered headless by the modal
// responder as a user would answer them on a display.
#include "standins/shell/app/DatePickForm.h"
#include "standins/shell/app/LookupPickForm.h"

#include "standins/shell/DateRequest.h"
#include "standins/shell/LookupRequest.h"

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/render/Color.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/StringGrid.h"
#include "platform/window/Snapshot.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kqxr::shell {
namespace {

using vcl::Variant;
using vcl::VarArrayOf;

// Each record is code, name, category. Four codes share the letter D and the last record alone has
// a Latin name, so a test can tell a match on the code from one on the name. The tests name rows
// by position, so a record added or moved here changes their expected answers.
std::vector<Variant> Departments() {
    return {VarArrayOf({"D01", "业务一部", "业务"}), VarArrayOf({"D02", "业务二部", "业务"}),
            VarArrayOf({"D10", "管理部", "管理"}), VarArrayOf({"D20", "仓储部", "仓储"}),
            VarArrayOf({"X1", "Abc", "其他"})};
}

// The table decides the window's caption and column titles. The start text is what the search
// field holds when the window opens, so an empty one shows every record.
kqxr::TLookupRequest Request(bool multi = false, std::string start = "") {
    kqxr::TLookupRequest r;
    r.Table = "CMSME";
    r.Kind = "01";
    r.Multi = multi;
    r.StartText = std::move(start);
    return r;
}

// Reads the first column of the rows now in the list, top to bottom. After a search it therefore
// gives what the filter left, in the order the window ranked it.
std::vector<std::string> Shown(const TLookupPickForm& form) {
    std::vector<std::string> codes;
    for (int i = 0; i < form.Records()->Items()->Count(); ++i)
        codes.push_back(form.Records()->Items()->Item(i)->Caption());
    return codes;
}

// An answer is an array of records, and each record is an array with its code at index 0. An
// answer of D01 and D10 comes back as {"D01", "D10"}.
std::vector<std::string> Codes(const Variant& answer) {
    std::vector<std::string> codes;
    // A cancelled pick gives an empty Variant, which has no bounds to ask for, so it has to leave
    // before the loop.
    if (answer.IsEmpty()) return codes;
    for (int i = vcl::VarArrayLowBound(answer, 1); i <= vcl::VarArrayHighBound(answer, 1); ++i)
        codes.push_back(answer[i][0].AsString());
    return codes;
}

class PickFormsTest : public ::testing::Test {
protected:
    // Runs before each test, so the control classes are registered before any form is built.
    void SetUp() override { vcl::RegisterStandardControls(); }

    // Shows the pick window; act plays the user inside it.
    Variant Pick(const kqxr::TLookupRequest& request, std::function<void(TLookupPickForm&)> act) {
        // The scope has to outlive the Choose call below, because the window runs its modal loop
        // inside that call and the responder answers it from there. The second callback runs when
        // the first has left the window open.
        vcl::TModalResponderScope scope(
            [&](vcl::TCustomForm& f) {
                auto* form = dynamic_cast<TLookupPickForm*>(&f);
                // A failed ASSERT returns from this lambda only, not from the test. The act is
                // then skipped and the window counts as unanswered.
                ASSERT_NE(form, nullptr) << f.ClassName();
                act(*form);
            },
            [this](vcl::TCustomForm&) { ++Unanswered; });
        return TLookupPickForm::Choose(request, Departments());
    }
    // The same arrangement for the date picker. The start date goes in and the answer comes out as
    // YYYYMMDD whatever calendar is shown, and the answer is "" when the picker is cancelled or
    // left unanswered.
    std::string PickDate(bool roc, const std::string& start, std::function<void(TDatePickForm&)> act) {
        vcl::TModalResponderScope scope(
            [&](vcl::TCustomForm& f) {
                auto* form = dynamic_cast<TDatePickForm*>(&f);
                ASSERT_NE(form, nullptr) << f.ClassName();
                act(*form);
            },
            [this](vcl::TCustomForm&) { ++Unanswered; });
        kqxr::TDateRequest request;
        request.RocCalendar = roc;
        request.StartDate = start;
        request.Database = "VKRDEMO";
        return TDatePickForm::Choose(request);
    }
    // GoogleTest builds a new fixture for each test, so this starts at 0 there and adds up over
    // all the picks made within one test.
    int Unanswered = 0;
};

TEST_F(PickFormsTest, TheRecordsAreShownWithTheTablesColumnTitles) {
    const Variant answer = Pick(Request(), [](TLookupPickForm& form) {
        EXPECT_EQ(form.Caption(), "部门信息查询");
        EXPECT_EQ(Shown(form), (std::vector<std::string>{"D01", "D02", "D10", "D20", "X1"}));
        vcl::TListItem* first = form.Records()->Items()->Item(0);
        // The first column is the item's caption, so a record of three columns leaves two
        // subitems. The ASSERT stops the lambda before a missing one is read.
        ASSERT_EQ(first->SubItems()->Count(), 2);
        EXPECT_EQ(first->SubItems()->Strings(0), "业务一部");
        ASSERT_EQ(form.Records()->Columns()->Count(), 3);
        EXPECT_EQ(form.Records()->Column(1)->Caption(), "部门名称");
        EXPECT_EQ(form.FindComponent("btnSelectAll"), nullptr) << "only for several rows";
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    // The first row is chosen from the start; the answer is the record as it came.
    ASSERT_EQ(Codes(answer), (std::vector<std::string>{"D01"}));
    // Index 2 is the category, the last column of the record, so the whole record is returned and
    // not just its code.
    EXPECT_EQ(answer[0][2].AsString(), "业务");
    EXPECT_EQ(Unanswered, 0);
}

TEST_F(PickFormsTest, TypingFiltersOnAnyColumn) {
    struct TCase {
        const char* Typed;
        std::vector<std::string> Shown;
    } cases[] = {
        {"", {"D01", "D02", "D10", "D20", "X1"}},
        {"业务", {"D01", "D02"}},        // a name
        {"d0", {"D01", "D02"}},          // a code, letters in either case
        {"ABC", {"X1"}},
        {"仓储", {"D20"}},               // the last column
        {"没有", {}},
    };
    // Each case opens a window of its own, so no filter carries over. "d0" keeps D01 and D02 but
    // not D10, where the 0 does not follow the D.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        const Variant answer = Pick(Request(), [&](TLookupPickForm& form) {
            form.SearchEdit()->SetText(c.Typed);
            EXPECT_EQ(Shown(form), c.Shown);
            auto* count = dynamic_cast<vcl::TLabel*>(form.FindComponent("lblCount"));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->Caption(), "共 " + std::to_string(c.Shown.size()) + " 笔");
            EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
        });
        // OK takes the first row shown; nothing shown, nothing chosen.
        EXPECT_EQ(Codes(answer), c.Shown.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.Shown[0]});
    }
}

// The window ranks with the pick matcher: both scripts, pinyin initials, the
// exact code before the prefixes; OK (Enter) takes the best row.
TEST_F(PickFormsTest, TheSearchFindsEitherScriptAndInitialsBestFirst) {
    // D0 stands last on purpose: only ranking can bring it to the top for "d0". D03 and D04 match
    // as prefixes alike and keep the order they came in.
    const std::vector<Variant> regions = {VarArrayOf({"D03", "华北营业部"}), VarArrayOf({"D04", "華東營業部"}),
                                          VarArrayOf({"D0", "总部"})};
    struct TCase {
        const char* Typed;
        std::vector<std::string> Shown;
    } cases[] = {
        {"hdyyb", {"D04"}},             // initials of a traditional name
        {"華北", {"D03"}},              // traditional query, simplified name
        {"华东营业", {"D04"}},          // and the reverse
        {"d0", {"D0", "D03", "D04"}},   // the exact code first
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        vcl::TModalResponderScope scope([&](vcl::TCustomForm& f) {
            // The cast to a reference throws std::bad_cast if another form shows up, so no null
            // check is needed here.
            auto& form = dynamic_cast<TLookupPickForm&>(f);
            form.SearchEdit()->SetText(c.Typed);
            EXPECT_EQ(Shown(form), c.Shown);
            vcl::SimulateKeyStroke(vcl::VK_RETURN);
        });
        // Every case expects at least one row, so Shown[0] exists. The window opens inside Choose,
        // so the key stroke above has been handled by the time Codes reads the answer.
        EXPECT_EQ(Codes(TLookupPickForm::Choose(Request(), regions)), std::vector<std::string>{c.Shown[0]});
    }
}

TEST_F(PickFormsTest, WhatTheUserHadTypedStartsTheSearch) {
    // Of the sample codes only D20 contains "D2", so the list is already narrowed to one row
    // before any key is pressed.
    const Variant answer = Pick(Request(false, "D2"), [](TLookupPickForm& form) {
        EXPECT_EQ(form.SearchEdit()->Text(), "D2");
        EXPECT_EQ(Shown(form), (std::vector<std::string>{"D20"}));
        vcl::SimulateKeyStroke(vcl::VK_RETURN); // Enter is OK
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"D20"}));
}

TEST_F(PickFormsTest, TheArrowsLeadFromTheSearchIntoTheList) {
    const Variant answer = Pick(Request(), [](TLookupPickForm& form) {
        // Simulated keys go to the control with the focus, so the field must have it before the
        // typing starts.
        form.SearchEdit()->SetFocus();
        vcl::SimulateText("d");
        // "d" keeps the four D codes and drops X1.
        EXPECT_EQ(Shown(form).size(), 4u);
        vcl::SimulateKeyStroke(vcl::VK_DOWN); // into the list, the first row still chosen
        EXPECT_TRUE(form.Records()->Focused());
        // The first Down only moved the focus, so this one goes from D01 to D02. Had the first
        // also moved the choice, Enter would answer D10.
        vcl::SimulateKeyStroke(vcl::VK_DOWN);
        vcl::SimulateKeyStroke(vcl::VK_RETURN);
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"D02"}));
}

TEST_F(PickFormsTest, MultiSelectionGivesEveryChosenRowInListOrder) {
    const Variant answer = Pick(Request(true), [](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        EXPECT_TRUE(view->MultiSelect());
        // A plain click replaces the choice of the first row that the window opens with. The Ctrl
        // clicks then add to it. Without this click the Ctrl click on row 0 would take D01 out
        // instead of adding it.
        view->ClickItem(view->Items()->Item(3));
        view->ClickItem(view->Items()->Item(0), vcl::TShiftState{vcl::ssCtrl});
        view->ClickItem(view->Items()->Item(2), vcl::TShiftState{vcl::ssCtrl});
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    // The rows were clicked as D20, D01, D10, so this order comes from the list and not from the
    // clicks.
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"D01", "D10", "D20"}));

    const Variant all = Pick(Request(true), [](TLookupPickForm& form) {
        form.SearchEdit()->SetText("d");
        // Select all works on the rows the filter left, so X1, which "d" has hidden, stays out of
        // the answer.
        EXPECT_TRUE(vcl::PressButton(form, "btnSelectAll"));
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    EXPECT_EQ(Codes(all), (std::vector<std::string>{"D01", "D02", "D10", "D20"}));
}

TEST_F(PickFormsTest, ASingleChoiceStaysSingleWhateverTheClicks) {
    const Variant answer = Pick(Request(false), [](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        view->ClickItem(view->Items()->Item(1));
        // Without multiple selection a Ctrl click moves the choice instead of adding to it, so D20
        // replaces D02.
        view->ClickItem(view->Items()->Item(3), vcl::TShiftState{vcl::ssCtrl});
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"D20"}));
}

TEST_F(PickFormsTest, CancelEscapeAndNoAnswerGiveNothing) {
    // The first two ways close the window themselves. The third does nothing, which hands the
    // window to the responder's second callback.
    const std::function<void(TLookupPickForm&)> ways[] = {
        [](TLookupPickForm& form) { EXPECT_TRUE(vcl::PressButton(form, "btnCancel")); },
        [](TLookupPickForm&) { vcl::SimulateKeyStroke(vcl::VK_ESCAPE); },
        [](TLookupPickForm&) {}, // closed unanswered
    };
    for (const auto& way : ways) EXPECT_TRUE(Pick(Request(true), way).IsEmpty());
    // The three picks share one fixture, so the counts 0, 0 and 1 add up to 1.
    EXPECT_EQ(Unanswered, 1);
}

TEST_F(PickFormsTest, ADoubleClickOnARowChoosesIt) {
    const Variant answer = Pick(Request(), [](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        // Row 2 is D10. The click lands 10 pixels in from its left edge and halfway down, clear of
        // the rows next to it, and closes the window without the OK button.
        const vcl::TRect row = view->ItemRect(2);
        vcl::SimulateDoubleClick(view, row.Left + 10, (row.Top + row.Bottom) / 2);
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"D10"}));
}

// More records than the list's height holds: one list that scrolls.
class PickScrollTest : public PickFormsTest {
protected:
    // Makes records of two columns, numbered from 1, so the row at index i has Code(i + 1). The
    // count comes last so that only the test wanting a very long list has to pass it.
    Variant PickMany(bool multi, std::function<void(TLookupPickForm&)> act, int count = 40) {
        std::vector<Variant> customers;
        for (int i = 1; i <= count; ++i) customers.push_back(VarArrayOf({Code(i), "客户" + std::to_string(i)}));
        vcl::TModalResponderScope scope(
            [&](vcl::TCustomForm& f) { act(dynamic_cast<TLookupPickForm&>(f)); },
            [this](vcl::TCustomForm&) { ++Unanswered; });
        kqxr::TLookupRequest request = Request(multi);
        request.Table = "COPMA";
        return TLookupPickForm::Choose(request, customers);
    }
    // Pads the number to five digits, so Code(36) is "C00036". Equal widths keep the codes in
    // number order and make a prefix such as "C0003" stand for one block of ten.
    static std::string Code(int number) {
        char code[16];
        std::snprintf(code, sizeof code, "C%05d", number);
        return code;
    }
};

TEST_F(PickScrollTest, EveryRowIsInTheListAndTheKeysScrollToTheChoice) {
    const Variant answer = PickMany(false, [](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        // How many rows fit depends on the layout and the font, so the expected positions below
        // are worked out from this number and not written as constants.
        const int rows = view->VisibleRowCount();
        ASSERT_GT(rows, 1);
        ASSERT_LT(rows, 20) << "the test wants the rows to fill at least two screens";
        EXPECT_EQ(view->Items()->Count(), 40);
        EXPECT_EQ(form.FindComponent("btnNextPage"), nullptr);
        EXPECT_EQ(dynamic_cast<vcl::TLabel*>(form.FindComponent("lblCount"))->Caption(), "共 40 笔");
        view->SetFocus();
        vcl::SimulateKeyStroke(vcl::VK_END);
        EXPECT_EQ(view->Selected()->Caption(), Code(40));
        // End puts the last row at the bottom of the view. With 15 rows in view the top index
        // would be 25, showing rows 25 to 39.
        EXPECT_EQ(view->TopIndex(), 40 - rows);
        vcl::SimulateKeyStroke(vcl::VK_HOME);
        EXPECT_EQ(view->TopIndex(), 0);
        vcl::SimulateKeyStroke(vcl::VK_NEXT);
        // Page Down goes from index 0 to index rows. With 15 rows in view that is index 15, which
        // is C00016, and the list moves by just one row to show it.
        EXPECT_EQ(view->Selected()->Caption(), Code(1 + rows));
        EXPECT_EQ(view->TopIndex(), 1) << "the new row is the last one in view";
        // The search scrolls back to the top with its first row chosen.
        form.SearchEdit()->SetText("C0003");
        // "C0003" is the start of C00030 to C00039. C00003 does not match, as it has one more zero
        // before its 3.
        EXPECT_EQ(form.FoundCount(), 10u);
        EXPECT_EQ(view->TopIndex(), 0);
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{"C00030"}));
}

TEST_F(PickScrollTest, SeveralRowsAreChosenWhileScrolling) {
    const Variant answer = PickMany(true, [&](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        // The window opens with the first row chosen, and a Ctrl click keeps it, so two rows are
        // chosen after this line.
        view->ClickItem(view->Items()->Item(1), vcl::TShiftState{vcl::ssCtrl}); // with the first
        view->SetTopIndex(30);
        view->ClickItem(view->Items()->Item(35), vcl::TShiftState{vcl::ssCtrl});
        view->SetTopIndex(0);
        // Rows 0, 1 and 35 are chosen. Scrolling away and back must not drop those out of view,
        // and the answer below gives them as Code(1), Code(2) and Code(36).
        EXPECT_EQ(view->SelCount(), 3);
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{Code(1), Code(2), Code(36)}));

    const Variant all = PickMany(true, [](TLookupPickForm& form) {
        EXPECT_TRUE(vcl::PressButton(form, "btnSelectAll"));
        EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
    });
    // Select all also takes the rows that are not scrolled into view.
    EXPECT_EQ(Codes(all).size(), 40u);
}

TEST_F(PickScrollTest, AWholeLargeResultIsOneListAndTheWheelScrollsIt) {
    const Variant answer = PickMany(false, [](TLookupPickForm& form) {
        vcl::TListView* view = form.Records();
        EXPECT_EQ(view->Items()->Count(), 20000);
        // Three rows a notch towards the user.
        view->Perform(vcl::WM_MOUSEWHEEL, static_cast<vcl::WPARAM>(static_cast<vcl::Word>(-240)) << 16, 0);
        // The high word of the wheel message holds the distance as a signed 16-bit number,
        // negative towards the user. One notch is 120, so -240 is two notches, and two times three
        // rows is 6. The cast to Word keeps the sign bits from spreading past those 16 bits.
        EXPECT_EQ(view->TopIndex(), 6);
        view->SetTopIndex(12345);
        // Index 12346 is the second row in view once the top is 12345. The rectangle depends on
        // the scroll position, so it must be asked for after SetTopIndex. The record at that index
        // has the code C12347.
        const vcl::TRect row = view->Items()->Item(12346)->DisplayRect();
        vcl::SimulateDoubleClick(view, row.Left + 10, (row.Top + row.Bottom) / 2 + 2);
    }, 20000);
    EXPECT_EQ(Codes(answer), (std::vector<std::string>{Code(12347)}));
}

TEST_F(PickFormsTest, ColumnTitlesCoverWiderRecordsAndUnknownTables) {
    // The table name is found in either case. This table has five titles, so the sixth column gets
    // a numbered one, and an unknown table gets numbered titles throughout.
    EXPECT_EQ(TLookupPickForm::ColumnTitles("cmsmf", 6),
              (std::vector<std::string>{"币种", "名称", "符号", "汇率", "小数位数", "栏6"}));
    EXPECT_EQ(TLookupPickForm::ColumnTitles("NOPE", 2), (std::vector<std::string>{"栏1", "栏2"}));
    EXPECT_EQ(TLookupPickForm::TableCaption("NOPE"), "信息查询");
}

// ---------------------------------------------------------------- dates

TEST_F(PickFormsTest, TheDatePickerAnswersGregorianDatesWithOrWithoutRocYears) {
    // A ROC year is the Gregorian year less 1911, so 2024 shows as 113, and typed "1010704" is 101
    // + 1911 = 2012, answered as 20120704. A day the new month lacks becomes its last: 31 January
    // goes to 29 February 2024, and 29 February 2024 goes to 28 February 2023. Typed text stays as
    // typed, and text that is no date leaves the last valid date as the answer.
    struct TCase {
        const char* Name;
        bool Roc;
        const char* Start;
        std::function<void(TDatePickForm&)> Act;
        const char* Month; // shown over the grid at the end
        const char* Text;  // the date as shown at the end
        const char* Answer;
    } cases[] = {
        {"start", false, "20240305", {}, "2024年03月", "2024/03/05", "20240305"},
        {"start, ROC", true, "20240305", {}, "民国113年03月", "113/03/05", "20240305"},
        {"next month keeps the day or the last one", true, "20240131",
         [](TDatePickForm& f) { EXPECT_TRUE(vcl::PressButton(f, "btnNextMonth")); },
         "民国113年02月", "113/02/29", "20240229"},
        {"previous year", false, "20240229",
         [](TDatePickForm& f) { EXPECT_TRUE(vcl::PressButton(f, "btnPrevYear")); }, "2023年02月",
         "2023/02/28", "20230228"},
        {"typed ROC date", true, "20240305", [](TDatePickForm& f) { f.DateEdit()->SetText("113/12/31"); },
         "民国113年12月", "113/12/31", "20241231"},
        {"typed ROC digits", true, "20240305", [](TDatePickForm& f) { f.DateEdit()->SetText("1010704"); },
         "民国101年07月", "1010704", "20120704"},
        {"typed digits", false, "20240305", [](TDatePickForm& f) { f.DateEdit()->SetText("20001231"); },
         "2000年12月", "20001231", "20001231"},
        {"no date typed", false, "20240305", [](TDatePickForm& f) { f.DateEdit()->SetText("2024/02/30"); },
         "2024年03月", "2024/02/30", "20240305"},
        {"ROC years begin in 1912", true, "19000101", {}, "民国1年01月", "1/01/01", "19120101"},
        {"a day of the grid", false, "20240305",
         [](TDatePickForm& f) {
             // With the focus in the grid the Right key moves the chosen day from 5 to 6. In the
             // date field it would go to the text instead.
             f.Days()->SetFocus();
             vcl::SimulateKeyStroke(vcl::VK_RIGHT);
         },
         "2024年03月", "2024/03/06", "20240306"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string month, text;
        const std::string answer = PickDate(c.Roc, c.Start, [&](TDatePickForm& form) {
            // The cases that only check the start date have no act, and calling an empty
            // std::function throws.
            if (c.Act) c.Act(form);
            // Month and text are read after the act and before OK, while the window is still open,
            // and compared once Choose has returned.
            month = form.MonthText();
            text = form.DateEdit()->Text();
            EXPECT_TRUE(vcl::PressButton(form, "btnOK"));
        });
        EXPECT_EQ(month, c.Month);
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(answer, c.Answer);
    }
}

TEST_F(PickFormsTest, TheMonthGridPlacesTheDaysUnderTheirWeekdays) {
    PickDate(false, "20240305", [](TDatePickForm& form) {
        vcl::TStringGrid* days = form.Days();
        EXPECT_EQ(days->Cells(0, 0), "日");
        EXPECT_EQ(days->Cells(6, 0), "六");
        // Row 0 holds the weekdays from Sunday on, and the days begin in row 1. With the 1st in
        // column 5, day n is at place 5 + n - 1 counted from the first Sunday cell. Day 31 is at
        // place 35, which is column 0 of row 6.
        EXPECT_EQ(days->Cells(5, 1), "1"); // 2024-03-01 is a Friday
        EXPECT_EQ(days->Cells(0, 6), "31");
        // The grid's current cell is the chosen day. Day 5 is at place 9, so it is column 2 of row
        // 2.
        EXPECT_EQ(days->Cells(days->Col(), days->Row()), "5");
        EXPECT_EQ(days->LeftCol(), 0) << "every weekday shows";
        // A cell outside the month cannot be chosen.
        EXPECT_FALSE(days->FocusCell(0, 1));
        // The refused cell must leave the date alone. Answer is read here because the picker is
        // cancelled next and Choose then gives no date.
        EXPECT_EQ(form.Answer(), "20240305");
        EXPECT_TRUE(vcl::PressButton(form, "btnCancel"));
    });
}

TEST_F(PickFormsTest, CancelOrNoAnswerGivesNoDate) {
    EXPECT_EQ(PickDate(false, "20240305", [](TDatePickForm& f) { vcl::SimulateKeyStroke(vcl::VK_ESCAPE); }), "");
    EXPECT_EQ(PickDate(true, "20240305", [](TDatePickForm&) {}), "");
    // Escape closes the picker itself, so only the second call, whose act does nothing, is
    // counted.
    EXPECT_EQ(Unanswered, 1);
}

} // namespace
} // namespace kqxr::shell

namespace kqxr::shell {
namespace {

// The chosen day is marked in the picture even while the date field, not
// the grid, has the focus.
TEST_F(PickFormsTest, TheDatePickerMarksTheChosenDay) {
    // The picture needs fonts to be drawn, and the configuration outlasts a single test, so it is
    // set only when no earlier test has done so.
    if (!vcl::render::TFontSystem::IsConfigured()) {
        std::filesystem::path dir = std::filesystem::weakly_canonical(KQXR_TEST_DATA);
        // Climbs from the test data folder until a parent holds the font configuration. The root
        // has no relative part, which ends the loop when none does.
        while (!std::filesystem::exists(dir / "data/fonts/fonts.conf") && dir.has_relative_path())
            dir = dir.parent_path();
        vcl::render::TFontSystem::ConfigurePinned((dir / "data/fonts/fonts.conf").string());
    }
    PickDate(false, "20240115", [](TDatePickForm& form) {
        // The field takes the focus so that the highlight found below cannot come from a focused
        // grid.
        form.DateEdit()->SetFocus();
        vcl::TStringGrid* days = form.Days();
        const vcl::render::TPixmap picture = vcl::RenderClient(form);
        const vcl::TRect cell = days->CellRect(days->Col(), days->Row());
        // An empty rectangle would mean that the cell is not in view, and the pixels read below
        // would then say nothing about it.
        ASSERT_FALSE(cell.IsEmpty());
        EXPECT_EQ(days->Cells(days->Col(), days->Row()), "15");
        // A pixel of the cell left of its text, inside the grid's 2-pixel border.
        const vcl::TPoint grid = {days->Left() + 2, days->Top() + 2};
        EXPECT_EQ(picture.PixelColor(grid.X + cell.Left + 1, grid.Y + cell.Top + 1),
                  vcl::render::ColorToRGB(vcl::clHighlight));
        // Another day is not marked.
        const vcl::TRect other = days->CellRect((days->Col() + 1) % 7, days->Row() == 1 ? 2 : 1);
        EXPECT_NE(picture.PixelColor(grid.X + other.Left + 1, grid.Y + other.Top + 1),
                  vcl::render::ColorToRGB(vcl::clHighlight));
        // Closes the picker as cancelled, so it does not go down as unanswered. The date is of no
        // interest here.
        form.SetModalResult(vcl::mrCancel);
    });
}

} // namespace
} // namespace kqxr::shell
