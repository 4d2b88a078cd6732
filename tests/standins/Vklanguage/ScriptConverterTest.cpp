// The script conversion over OpenCC's mapped dictionaries against OpenCC's
// own conversion of the same text, and the suite's phrase table in front.
#include "standins/Vklanguage/lib/PhraseTable.h"
#include "standins/Vklanguage/lib/ScriptConverter.h"

#include <opencc/opencc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vklanguage::TPhraseTable;
using vklanguage::TScript;
using vklanguage::TScriptConverter;
using vklanguage::TScriptDictionary;

// Compares the converter with OpenCC by running both over text built from the dictionaries' own
// keys, in both directions, with an empty phrase table so that only dictionary matching is
// measured. A second group of tests puts a small phrase table in front and checks that its entries
// win in each direction. The rest feed broken phrase lines and files to the loaders and check how
// they are refused. The converter reads its dictionaries from this folder while OpenCC finds its
// own by configuration name, so the comparison means something only while both use the same data.
constexpr const char* DataFolder = "/usr/share/opencc";

std::string OpenCC(const char* config, const std::string& text) {
    opencc_t cc = opencc_open(config);
    // opencc_open reports failure as a handle of -1, not as null, so a plain null check would let
    // a bad handle through.
    if (cc == reinterpret_cast<opencc_t>(-1)) throw std::runtime_error("opencc_open failed");
    char* out = opencc_convert_utf8(cc, text.data(), text.size());
    // The result is copied before the buffer is freed. A null from a failed conversion becomes an
    // empty string, which then shows up as a mismatch in the comparison.
    std::string result = out ? out : "";
    opencc_convert_utf8_free(out);
    opencc_close(cc);
    return result;
}

// Every key of the direction's dictionaries, shuffled, one to four keys a
// line with nothing between them, so that keys meet and overlap.
std::string KeyCorpus(const std::vector<std::string>& files) {
    std::vector<std::string> keys;
    for (const std::string& file : files) {
        const auto dictKeys = TScriptDictionary(std::string(DataFolder) + "/" + file).Keys();
        keys.insert(keys.end(), dictKeys.begin(), dictKeys.end());
    }
    // The fixed seed gives the same text on every run with the same standard library, so a failing
    // line can be found again.
    std::mt19937 random(52);
    std::shuffle(keys.begin(), keys.end(), random);
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        text += keys[i];
        // A key ends its line with a chance of one in four, so a line holds four keys on average
        // and sometimes more.
        if (random() % 4 == 0) text += "\n";
    }
    return text + "\n英文 ABC 123，完。\n";
}

// The first differing lines, for the failure message.
std::string FirstDifferences(const std::string& a, const std::string& b, const std::string& in) {
    std::string report;
    std::size_t pa = 0, pb = 0, pi = 0;
    int shown = 0;
    while (pa < a.size() && pb < b.size() && shown < 10) {
        // The three texts are walked line by line in step, which relies on conversion keeping
        // every line break. On a last line without one, find gives npos and the oversized length
        // is cut off at the end of the string.
        const std::size_t ea = a.find('\n', pa), eb = b.find('\n', pb), ei = in.find('\n', pi);
        if (a.compare(pa, ea - pa, b, pb, eb - pb) != 0) {
            report += "in: " + in.substr(pi, ei - pi) + "\n ours:   " + a.substr(pa, ea - pa) +
                      "\n OpenCC: " + b.substr(pb, eb - pb) + "\n";
            ++shown;
        }
        // Going on from npos would wrap the position to 0 and start again at the first line.
        if (ea == std::string::npos || eb == std::string::npos || ei == std::string::npos) break;
        pa = ea + 1;
        pb = eb + 1;
        pi = ei + 1;
    }
    return report;
}

TEST(ScriptConverter, GivesOpenCCsConversionOfEveryDictionaryKey) {
    struct {
        const char* Config;
        TScript Target;
        std::vector<std::string> Files;
    } cases[] = {
        {"s2tw.json", TScript::Traditional, {"STPhrases.ocd2", "STCharacters.ocd2", "TWVariants.ocd2"}},
        {"tw2s.json", TScript::Simplified,
         {"TSPhrases.ocd2", "TSCharacters.ocd2", "TWVariantsRev.ocd2", "TWVariantsRevPhrases.ocd2"}},
    };
    for (const auto& c : cases) {
        const std::string text = KeyCorpus(c.Files);
        const TScriptConverter converter(DataFolder, c.Target, TPhraseTable());
        std::string ours;
        converter.Convert(text, ours);
        const std::string theirs = OpenCC(c.Config, text);
        // EXPECT_TRUE on the comparison keeps a failure from printing both whole texts; at most
        // ten differing lines are shown instead.
        EXPECT_TRUE(ours == theirs) << c.Config << "\n" << FirstDifferences(ours, theirs, text);
    }
}

TEST(ScriptConverter, SuitePhrasesGoFirstInTheirDirection) {
    // The sample also covers what a table may contain besides entries: a note, a Windows line end
    // and an empty line.
    const TPhraseTable phrases = TPhraseTable::Parse("# note\n签核\t簽核\r\n\n", "test");
    const TScriptConverter toTraditional(DataFolder, TScript::Traditional, phrases);
    const TScriptConverter toSimplified(DataFolder, TScript::Simplified, phrases);
    struct {
        const TScriptConverter& Converter;
        const char* In;
        const char* Expected;
    } cases[] = {
        {toTraditional, "签核", "簽核"},
        {toTraditional, "每页打印签核栏", "每頁打印簽核欄"},
        {toTraditional, "签", "籤"}, // alone, OpenCC's own choice stays
        {toSimplified, "簽核", "签核"},
        {toTraditional, "", ""},
        {toTraditional, "\xFF" "a", "\xFF" "a"}, // not UTF-8: passes byte by byte
    };
    for (const auto& c : cases) {
        std::string out;
        c.Converter.Convert(c.In, out);
        EXPECT_EQ(out, c.Expected) << c.In;
    }
    EXPECT_EQ(OpenCC("s2tw.json", "签核"), "籤核"); // what the table is there for
}

TEST(PhraseTable, RefusesMalformedLinesWithTheirNumber) {
    for (const char* text : {"签核\n", "\t簽核\n", "签核\t\n", "签\t核\t簽\n"}) {
        try {
            // The note in front puts the bad line second, so the expected "f.phrases:2" shows that
            // notes count as lines.
            TPhraseTable::Parse(std::string("# a note\n") + text, "f.phrases");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "f.phrases:2: expected a simplified and a traditional phrase separated by one tab");
        }
    }
    // A missing table is no error: it loads as an empty one.
    EXPECT_TRUE(TPhraseTable::Load("/nonexistent/Vklanguage.phrases").Empty());
}

TEST(ScriptDictionary, RefusesFilesThatAreNotDictionaries) {
    const std::string missing = "/nonexistent/STPhrases.ocd2";
    // The braces matter: with parentheses the statement would declare a variable named missing
    // instead of opening that file.
    EXPECT_THROW(TScriptDictionary{missing}, std::runtime_error);
    const std::string notOcd2 = testing::TempDir() + "not.ocd2";
    FILE* f = std::fopen(notOcd2.c_str(), "wb");
    // The text begins like a dictionary header, so the refusal has to come from the key trie
    // behind it, as the message checked below says.
    std::fputs("OPENCC_MARISA_0.2.5 but no trie", f);
    std::fclose(f);
    try {
        TScriptDictionary{notOcd2};
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(notOcd2 + ": bad key trie"), std::string::npos) << e.what();
    }
    std::remove(notOcd2.c_str());
}

} // namespace
