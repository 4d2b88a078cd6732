/*
 * Checks the reading rules of TIniFile against one shared sample text, then against real files for
 * byte-order marks, line ends and missing files. The sample is parsed once and read through const
 * access, so the tests do not depend on their order. Its odd lines each serve a case in the tables
 * below: changing one usually means changing the expected strings, numbers and key lists together.
 * Defaults are chosen to differ from the stored values, so that a fallback can be told from a real
 * read.
 */
#include "platform/os/IniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using vcl::TIniFile;

namespace {

// One configuration that exercises every reading rule at once.
const char* const Sample = R"(; leading comment
Stray=before any section
[Server Information]
ComputerName =  srvA;srvB;   
ServerPort=3000
computername=the first key of a name wins
Quoted="  spaced  "
Single='single'
Mismatched="half'
Inner=a "b" c
Empty=
NoEquals
  ; indented comment=1
Equals=a=b
[Numbers]
Hex=0x1F
Dollar=$10
AllBits=$FFFFFFFF
Neg=-12
Plus=+7
Trailing=12abc
TooBig=2147483648
Smallest=-2147483648
Float=2.5
Exponent=-1.5e2
FloatComma=2,5
Inf=inf
Zero=0
Two=2
Word=true
[server information]
ServerPort=9999
Later=only in the duplicate section
[Empty Section]
[CodePage]
UICodePage=950
)";

// The text is parsed at the first call and the same object is handed to every test.
const TIniFile& SampleIni() {
    static const TIniFile ini = TIniFile::FromText(Sample, "Sample.ini");
    return ini;
}

// One lookup and its result; Expected is "<default>" where the key must count as absent.
struct StringCase {
    const char* Section;
    const char* Ident;
    const char* Expected;
};

// The default is a text that the sample does not contain, so a key that is present but empty,
// giving "", stands apart from a missing one. Quotes come off only as a matching pair around the
// whole value: 'single' loses them, while "half' and a "b" c stay as they are.
TEST(IniFile, ReadStringFollowsTheProfileRules) {
    const StringCase cases[] = {
        {"Server Information", "ComputerName", "srvA;srvB;"},            // trimmed
        {"SERVER INFORMATION", "computername", "srvA;srvB;"},            // case-insensitive
        {"Server Information", "ServerPort", "3000"},                    // first section wins
        {"Server Information", "Later", "<default>"},                    // duplicate section ignored
        {"Server Information", "Quoted", "  spaced  "},                  // one pair of quotes off
        {"Server Information", "Single", "single"},
        {"Server Information", "Mismatched", "\"half'"},
        {"Server Information", "Inner", "a \"b\" c"},
        {"Server Information", "Empty", ""},                             // present, empty
        {"Server Information", "NoEquals", ""},
        {"Server Information", "; indented comment", "<default>"},
        {"Server Information", "Equals", "a=b"},                         // split at the first "="
        {"Server Information", "Stray", "<default>"},                    // before any section
        {"Server Information", "Missing", "<default>"},
        {"No Such Section", "ServerPort", "<default>"},
        {"CodePage", "UICodePage", "950"},                               // last line, no CR
    };
    for (const auto& c : cases)
        EXPECT_EQ(SampleIni().ReadString(c.Section, c.Ident, "<default>"), c.Expected)
            << c.Section << " / " << c.Ident;
}

// Every key is read in three ways, and each reading falls back on its own. 2147483648 is one above
// the largest 32-bit integer, so ReadInteger gives its default while ReadFloat gives the number.
// $FFFFFFFF fills all 32 bits and reads as -1. Hex forms count as integers but not as floats.
TEST(IniFile, NumbersAndFlagsFallBackToTheDefault) {
    struct Case {
        const char* Ident;
        int Integer; // ReadInteger with default -99
        int Flag;    // ReadBool with default true: 1, 0
        double Float; // ReadFloat with default -0.25
    };
    // The smallest integer is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit an int before the minus sign is applied.
    const Case cases[] = {
        {"Hex", 31, 1, -0.25},
        {"Dollar", 16, 1, -0.25},
        {"AllBits", -1, 1, -0.25},
        {"Neg", -12, 1, -12},
        {"Plus", 7, 1, 7},
        {"Trailing", -99, 1, -0.25},
        {"TooBig", -99, 1, 2147483648.0},
        {"Smallest", -2147483647 - 1, 1, -2147483648.0},
        {"Float", -99, 1, 2.5},
        {"Exponent", -99, 1, -150},
        {"FloatComma", -99, 1, -0.25},
        {"Inf", -99, 1, -0.25},
        {"Zero", 0, 0, 0},
        {"Two", 2, 1, 2},
        {"Word", -99, 1, -0.25},
        {"Missing", -99, 1, -0.25},
    };
    const TIniFile& ini = SampleIni();
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadInteger("Numbers", c.Ident, -99), c.Integer) << c.Ident;
        // With the default true, a 1 in the table means either a number other than zero or a
        // fallback; Zero is the row that proves a stored value can turn the flag off.
        EXPECT_EQ(ini.ReadBool("Numbers", c.Ident, true), c.Flag != 0) << c.Ident;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("Numbers", c.Ident, -0.25), c.Float) << c.Ident;
    }
    // A non-number keeps a false default false.
    EXPECT_FALSE(ini.ReadBool("Numbers", "Word", false));
    // The default is false here, so true can come only from the stored 2: any number other than
    // zero counts as true, not just 1.
    EXPECT_TRUE(ini.ReadBool("Numbers", "Two", false));
}

// Names come back in the spelling and order of their first appearance. The second [server
// information] adds neither a section nor its key Later, and the repeated computername is dropped.
// Comment lines and the line before the first section do not appear either.
TEST(IniFile, WholeSectionsComeInFileOrder) {
    const TIniFile& ini = SampleIni();
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Server Information", "Numbers",
                                                             "Empty Section", "CodePage"}));
    EXPECT_EQ(ini.ReadSection("server INFORMATION"),
              (std::vector<std::string>{"ComputerName", "ServerPort", "Quoted", "Single",
                                        "Mismatched", "Inner", "Empty", "NoEquals", "Equals"}));
    EXPECT_EQ(ini.ReadSectionValues("CodePage"), (std::vector<std::string>{"UICodePage=950"}));
    // The key b repeats B in another case, so its value 2 is lost. The values come without their
    // quotes, as ReadString gives them.
    EXPECT_EQ(TIniFile::FromText("[W]\nB=\"x\"\nA=1\nb=2\n").ReadSectionValues("w"),
              (std::vector<std::string>{"B=x", "A=1"}));
    // A section without keys and an unknown section both give an empty list.
    EXPECT_TRUE(ini.ReadSection("Empty Section").empty());
    EXPECT_TRUE(ini.ReadSectionValues("No Such Section").empty());
}

// SectionExists asks for at least one key, so it can deny a section that ReadSections lists.
// ValueExists asks only whether the key is there: an empty value or a line without "=" is enough.
TEST(IniFile, SectionAndValueExistence) {
    const TIniFile& ini = SampleIni();
    EXPECT_TRUE(ini.SectionExists("codepage"));
    EXPECT_FALSE(ini.SectionExists("Empty Section")); // a section without keys
    EXPECT_FALSE(ini.SectionExists("No Such Section"));
    EXPECT_TRUE(ini.ValueExists("Server Information", "EMPTY"));
    EXPECT_TRUE(ini.ValueExists("Server Information", "NoEquals"));
    // This key stands only in the repeated section, which is ignored here as in ReadString.
    EXPECT_FALSE(ini.ValueExists("Server Information", "Later"));
    EXPECT_FALSE(ini.ValueExists("CodePage", "DBCodePage"));
}

// The file starts with the UTF-8 byte-order mark and ends its lines with CR LF. If the mark
// stayed, [Main] would not be seen as a section; if the CR stayed, it would follow the closing
// quote of "q" and keep the quotes from being removed.
TEST(IniFile, FileReadingHandlesBomAndLineEnds) {
    ostest::TempFolder folder;
    const std::string crlf = folder.Write("crlf.ini", "\xEF\xBB\xBF[Main]\r\nKey = value \r\n"
                                                      ";note\r\n\r\nNext=\"q\"\r\n");
    TIniFile ini(crlf);
    EXPECT_EQ(ini.FileName(), crlf);
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Main"});
    EXPECT_EQ(ini.ReadString("Main", "Key", "-"), "value");
    EXPECT_EQ(ini.ReadString("Main", "Next", "-"), "q");
    EXPECT_EQ(ini.ReadSection("Main"), (std::vector<std::string>{"Key", "Next"}));

    // A byte-order mark counts only at the very start.
    TIniFile late(folder.Write("late.ini", "[A]\nK=1\n\xEF\xBB\xBF[B]\nK=2\n"));
    // The mark in the middle of the file stays part of its line, which then no longer begins with
    // "[" and opens no section.
    EXPECT_FALSE(late.SectionExists("B"));
}

// A file that does not exist, a folder and an empty name all act like an empty configuration: the
// constructor does not throw and each read gives its default.
TEST(IniFile, MissingFileGivesTheDefaults) {
    ostest::TempFolder folder;
    for (const std::string& name : {folder.Path() + "absent.ini", folder.Path(), std::string()}) {
        TIniFile ini(name);
        EXPECT_EQ(ini.ReadString("CodePage", "UICodePage", "936"), "936") << name;
        EXPECT_EQ(ini.ReadInteger("Server Information", "ServerPort", 211), 211);
        EXPECT_TRUE(ini.ReadSections().empty());
        EXPECT_FALSE(ini.SectionExists("CodePage"));
    }
}

} // namespace
