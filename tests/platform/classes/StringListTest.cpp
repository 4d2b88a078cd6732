// TStringList: texts, comma texts, names and values, sorting, duplicates,
// index errors, change events, files.
#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace classes_test {
namespace {

using namespace vcl;

// Reads through Count and operator[], so one EXPECT_EQ can compare a whole list, and a mismatch
// prints both sides. Attached objects are not part of the result.
std::vector<std::string> Items(const TStrings& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

// Clears first, so a list shared by several cases keeps nothing from the case before. The items go
// in through Add, one by one: an unsorted list keeps the given order, while a sorted one would
// place them by its own rules.
void Fill(TStrings& list, const std::vector<std::string>& items) {
    list.Clear();
    for (const std::string& s : items) list.Add(s);
}

using Strings = std::vector<std::string>;

// A line break ends an item rather than separating two. So "a\nb\n" gives two items and no empty
// third one, "\r\n" gives one empty item, and two breaks in a row give an empty item between their
// neighbours.
TEST(StringListText, ReadsCrLfLfAndCrWritesCrLf) {
    struct Case {
        const char* Text;
        Strings Items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"中文\r\n", {"中文"}},
    };
    // The same list serves all cases, so SetText must replace what the previous case left instead
    // of adding to it.
    TStringList list;
    for (const Case& k : cases) {
        list.SetText(k.Text);
        EXPECT_EQ(Items(list), k.Items) << k.Text;
    }
    // Three items are written with three line ends: the empty one shows up as the second of two
    // adjacent CR LF pairs, and the last item gets its line end too.
    Fill(list, {"a", "", "b"});
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

// An item is quoted when it holds a blank, a control character, a comma or a quote, and a quote
// inside is doubled: d"e becomes "d""e". A lone empty item is written as two quotes, because an
// empty text already stands for a list without items. Characters outside ASCII need no quotes.
TEST(StringListCommaText, WritesWithQuotesWhereNeeded) {
    struct Case {
        Strings Items;
        const char* Text;
    } cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a", ""}, "a,"},
        {{"b c", "d\"e", "x,y", "tab\t"}, "\"b c\",\"d\"\"e\",\"x,y\",\"tab\t\""},
        {{"中文"}, "中文"},
    };
    TStringList list;
    for (const Case& k : cases) {
        Fill(list, k.Items);
        EXPECT_EQ(list.CommaText(), k.Text);
    }
}

// Blanks around items are dropped, and a closing quote ends its item even without a separator, so
// "a"b,c gives three items. Two commas in a row hold an empty item, but a comma at the very end
// adds none: "a," gives just one.
TEST(StringListCommaText, ReadsQuotesBlanksAndEmptyItems) {
    struct Case {
        // A std::string rather than a const char*, because the last case contains a zero byte. A C
        // string would end there, which is also why that case passes the length 3 to the
        // constructor.
        std::string Text;
        Strings Items;
    } cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"  a , b  ", {"a", "b"}},
        {"a b", {"a", "b"}}, // blanks outside quotes separate too
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"d\"\"e\"", {"d\"e"}},
        {"\"\"", {""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {"\"abc", {"abc"}}, // an unterminated quote runs to the end
        {"\"a\"b,c", {"a", "b", "c"}},
        {std::string("a\0b", 3), {"a", "b"}}, // control characters are blanks
    };
    TStringList list;
    for (const Case& k : cases) {
        list.SetCommaText(k.Text);
        EXPECT_EQ(Items(list), k.Items) << k.Text;
    }
    // What CommaText writes reads back unchanged.
    Strings tricky = {"a b", "", "\"q\"", "x,y", "中 文"};
    Fill(list, tricky);
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Items(back), tricky);
}

// The delimiter and quote set here apply to DelimitedText alone. CommaText keeps the comma and the
// double quote, so b;c and it's, which DelimitedText has to quote, come out bare there.
TEST(StringListDelimitedText, OwnDelimiterAndQuote) {
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetDelimitedText("a;'b;c';'it''s'");
    EXPECT_EQ(Items(list), (Strings{"a", "b;c", "it's"}));
    EXPECT_EQ(list.DelimitedText(), "a;'b;c';'it''s'");
    EXPECT_EQ(list.CommaText(), "a,b;c,it's");
}

// Names are compared without regard to case, and the first "=" splits name from value, so Path=a=b
// has the value a=b. A line without "=" has an empty name and an empty value; Values therefore
// returns the same empty string for such a line and for a name that does not occur.
TEST(StringListValues, NamesValuesAndRemoval) {
    TStringList list;
    Fill(list, {"Code=001", "plain", "Path=a=b"});
    EXPECT_EQ(list.Values("code"), "001");
    EXPECT_EQ(list.Values("Path"), "a=b");
    EXPECT_EQ(list.Values("plain"), "");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Names(0), "Code");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(2), "a=b");
    EXPECT_EQ(list.ValueFromIndex(1), ""); // no "=": no value
    EXPECT_EQ(list.IndexOfName("PATH"), 2);

    // SetValues rewrites a found line in place and appends a line for a new name, so Code stays at
    // index 0 and New goes to the end.
    list.SetValues("Code", "002");
    list.SetValues("New", "x");
    EXPECT_EQ(Items(list), (Strings{"Code=002", "plain", "Path=a=b", "New=x"}));
    // An empty value deletes the whole line, here Path=a=b, and for a name that does not occur it
    // neither adds a line nor raises.
    list.SetValues("path", "");
    list.SetValues("absent", "");
    EXPECT_EQ(Items(list), (Strings{"Code=002", "plain", "New=x"}));
}

TEST(StringListSorted, DuplicatesPolicies) {
    struct Case {
        TDuplicates Dup;
        Strings Items; // after adding b, a, c, a
        // With dupIgnore the result is the index of the item already there; with dupAccept it is
        // the place of the inserted one. Both are 0 here, because nothing sorts before "a".
        int SecondA;   // what the second Add("a") returned; -1: raised
    } cases[] = {
        {dupIgnore, {"a", "b", "c"}, 0},
        {dupAccept, {"a", "a", "b", "c"}, 0},
        {dupError, {"a", "b", "c"}, -1},
    };
    for (const Case& k : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(k.Dup);
        list.Add("b");
        list.Add("a");
        list.Add("c");
        int r;
        try {
            // Added in upper case to show that the check for duplicates ignores case by default:
            // "A" collides with the stored "a".
            r = list.Add("A");
        } catch (const EStringListError& e) {
            EXPECT_EQ(std::string(e.Message()), "String list does not allow duplicates");
            r = -1;
        }
        EXPECT_EQ(r, k.SecondA) << int(k.Dup);
        Strings got = Items(list);
        // Under dupAccept the list holds both "A" and "a". Folding them to one spelling lets the
        // table give plain lower-case items and leaves the order of the two equal ones open.
        for (std::string& s : got) s = (s == "A") ? "a" : s;
        EXPECT_EQ(got, k.Items) << int(k.Dup);
    }
}

TEST(StringListSorted, FindIndexOfCaseAndRefusedOperations) {
    TStringList list;
    // Filled while still unsorted, so SetSorted below has to sort items that are already there.
    // "Alpha" and "alpha" are equal to the default comparison.
    Fill(list, {"delta", "Alpha", "charlie", "bravo", "alpha"});
    list.SetDuplicates(dupAccept);
    list.SetSorted(true);
    EXPECT_EQ(Items(list)[2], "bravo");
    int index;
    EXPECT_TRUE(list.Find("ALPHA", index));
    EXPECT_EQ(index, 0); // the first of the equal ones
    // When nothing is found, index is still set, to the place where the string would belong:
    // "beta" goes after the two alphas and before "bravo", which is 2.
    EXPECT_FALSE(list.Find("beta", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf("Charlie"), 3);

    // Upper-case letters have smaller byte values than lower-case ones, so "Alpha" now has a fixed
    // place before "alpha", and a lookup with the wrong case fails.
    list.SetCaseSensitive(true); // re-sorts byte-wise
    EXPECT_EQ(Items(list), (Strings{"Alpha", "alpha", "bravo", "charlie", "delta"}));
    EXPECT_EQ(list.IndexOf("Charlie"), -1);
    EXPECT_EQ(list.IndexOf("alpha"), 1);

    // A sorted list decides itself where a string goes, so calls that put a text at a given index
    // are refused, even with a valid index.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
}

TEST(StringListErrors, IndexOutOfBounds) {
    TStringList list;
    Fill(list, {"a", "b"});
    struct Case {
        // The lambdas capture the list by reference, so the calls run later, inside the loop, and
        // all act on the same two items.
        std::function<void()> Call;
        const char* Text;
    } cases[] = {
        {[&] { list.Strings(5); }, "List index out of bounds (5)"},
        {[&] { list.Delete(-1); }, "List index out of bounds (-1)"},
        {[&] { list.Objects(2); }, "List index out of bounds (2)"},
        {[&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
        {[&] { list.Exchange(0, 2); }, "List index out of bounds (2)"},
        {[&] { list.Names(9); }, "List index out of bounds (9)"},
    };
    for (const Case& k : cases) {
        try {
            k.Call();
            // Reached only when the call did not raise; the text tells which case it was.
            ADD_FAILURE() << k.Text;
        } catch (const EListError& e) { // EStringListError is an EListError
            // Caught through the base class, yet ClassName still names the class that was actually
            // thrown.
            EXPECT_EQ(e.ClassName(), "EStringListError");
            EXPECT_EQ(std::string(e.Message()), k.Text);
        }
    }
    // A refused call must leave the list untouched, including Exchange(0, 2), where one of the two
    // indexes is valid.
    EXPECT_EQ(Items(list), (Strings{"a", "b"}));
}

// Counts the two events separately, so that an OnChanging without its OnChange, or the reverse,
// would show.
class TChangeCounter : public TObject {
public:
    void Changed(TObject*) { ++Changes; }
    void Changing(TObject*) { ++Changings; }
    int Changes = 0, Changings = 0;
};

TEST(StringListEvents, OncePerChangeOrOncePerUpdate) {
    TStringList list;
    TChangeCounter counter;
    list.OnChange = MakeEvent<&TChangeCounter::Changed>(&counter);
    list.OnChanging = MakeEvent<&TChangeCounter::Changing>(&counter);
    list.Add("a");
    EXPECT_EQ(counter.Changes, 1);
    EXPECT_EQ(counter.Changings, 1);
    // Updates nest. The three edits up to the outer EndUpdate together raise one OnChange, and the
    // inner EndUpdate raises none, so the count is still 1 before the outer one.
    list.BeginUpdate();
    list.Add("b");
    list.BeginUpdate();
    list.SetCommaText("x,y,z");
    list.EndUpdate();
    list.Delete(0);
    EXPECT_EQ(counter.Changes, 1);
    list.EndUpdate();
    EXPECT_EQ(counter.Changes, 2);
    EXPECT_EQ(counter.Changings, 2);
    // Takes out the remaining y and z and raises the third OnChange.
    list.Clear();
    list.Clear(); // nothing to clear: no event
    EXPECT_EQ(counter.Changes, 3);
}

TEST(StringListEditing, ObjectsExchangeMoveSortAssign) {
    TStringList list;
    // These objects live on the stack, so the list may only refer to them and must not delete
    // them.
    TObject o1, o2;
    list.AddObject("b", &o1);
    list.AddObject("a", &o2);
    list.Add("c");
    list.Exchange(0, 1);
    EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
    EXPECT_EQ(list.Objects(0), &o2);
    EXPECT_EQ(list.IndexOfObject(&o1), 1);
    list.Move(2, 0);
    EXPECT_EQ(Items(list), (Strings{"c", "a", "b"}));
    list.Sort();
    EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
    EXPECT_EQ(list.Objects(1), &o1); // objects travel with their strings

    list.Add("dddd");
    list.Add("ee");
    // The callback gets two indexes, not strings, and a negative result puts the first one ahead:
    // for "dddd" and "ee" it gives 2 - 4 = -2. The three one-letter strings compare equal, so only
    // the first two places are checked afterwards.
    list.CustomSort([](TStringList* l, int i, int j) {
        return int(l->Strings(j).size()) - int(l->Strings(i).size()); // longest first
    });
    EXPECT_EQ(list[0], "dddd");
    EXPECT_EQ(list[1], "ee");

    TStringList copy;
    // Put in so that the comparison fails if Assign appends instead of replacing.
    copy.Add("old");
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(&list));
    EXPECT_EQ(copy.Objects(copy.IndexOf("b")), &o1);
    // AddStrings appends without looking for duplicates in this unsorted list, so five items
    // become ten.
    copy.AddStrings(&list);
    EXPECT_EQ(copy.Count(), 2 * list.Count());
    list.Insert(0, "first");
    EXPECT_EQ(list[0], "first");
}

TEST(StringListFiles, Utf8WithOrWithoutByteOrderMark) {
    // The process id keeps test processes that run at the same time from using one another's file.
    std::string path = ::testing::TempDir() + "strings_" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary);
        // A byte order mark followed by one LF and one CR LF line end. The mark must not become
        // part of the first item.
        out << "\xEF\xBB\xBF" << "第一\nsecond\r\n";
    }
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(Items(list), (Strings{"第一", "second"}));
    list.Add("third");
    // Saving writes neither the mark nor the old line ends: the file gets plain UTF-8 with CR LF
    // after each item.
    list.SaveToFile(path);
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(data, "第一\r\nsecond\r\nthird\r\n");
    // Removing the file makes the next load of the same path fail on opening.
    std::remove(path.c_str());
    try {
        list.LoadFromFile(path);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("Cannot open file \"" + path + "\""), std::string::npos);
    }
    EXPECT_EQ(list.Count(), 3); // a failed load leaves the list alone
}

} // namespace
} // namespace classes_test
