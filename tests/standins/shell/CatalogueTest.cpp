// The catalogue holds a text for every message id the module uses, and each
// text takes the arguments its callers pass (data/message-ids.txt).
#include "standins/shell/MessageCatalogue.h"
#include "tests/standins/shell/ShellFixture.h"

#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kqxr {
namespace {

// Checks the message catalogue against a data file that lists each id, how it is used and how many
// arguments it gets. Uses() parses that file into TUse records, and the test looks every one up in
// a catalogue over the fixture's database. Texts used as parts must be free of percent signs; the
// others are formatted with marked arguments. The suite runs once for each engine.
struct TUse {
    std::string Type, Number, How;
    int Arguments = 0;
};

std::vector<TUse> Uses() {
    std::ifstream in(std::string(KQXR_TEST_DATA) + "/message-ids.txt");
    EXPECT_TRUE(in) << "message-ids.txt missing";
    std::vector<TUse> uses;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string id;
        TUse use;
        fields >> id >> use.How;
        // A part line carries no count, so Arguments keeps its 0.
        if (use.How != "part")
            fields >> use.Arguments;
        // The id splits at the semicolon: E;000038 gives Type E and Number 000038.
        const std::size_t semicolon = id.find(';');
        EXPECT_NE(semicolon, std::string::npos) << line;
        use.Type = id.substr(0, semicolon);
        use.Number = id.substr(semicolon + 1);
        uses.push_back(use);
    }
    return uses;
}

class Catalogue : public testing::EngineShellTest {};

TEST_P(Catalogue, HoldsATextForEveryIdTheModuleUses) {
    const std::vector<TUse> uses = Uses();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(uses.empty());
    TMessageCatalogue catalogue(*Db);
    for (const TUse& use : uses) {
        const std::string id = use.Type + ";" + use.Number;
        SCOPED_TRACE(id);
        const std::optional<std::string> text = catalogue.Find(use.Type, use.Number);
        ASSERT_TRUE(text.has_value()) << "no text";
        EXPECT_FALSE(text->empty());
        if (use.How == "part") {
            EXPECT_EQ(text->find('%'), std::string::npos) << *text;
            continue;
        }
        // The marks keep the numbers apart: «1» does not occur inside «10», while a bare 1 would.
        std::vector<vcl::TVarRec> args;
        for (int i = 0; i < use.Arguments; ++i)
            args.emplace_back("«" + std::to_string(i) + "»");
        if (use.How == "show") // ShowMsg always fills ten slots
            while (args.size() < 10)
                args.emplace_back("");
        std::string formatted;
        ASSERT_NO_THROW(formatted = vcl::Format(*text, std::span<const vcl::TVarRec>(args)))
            << *text;
        // Formatting can succeed although a text has no place for an argument, so each mark is
        // searched for in the result.
        for (int i = 0; i < use.Arguments; ++i)
            EXPECT_NE(formatted.find("«" + std::to_string(i) + "»"), std::string::npos)
                << "argument " << i << " is lost in " << *text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Catalogue, testing::kBothEngines, testing::EngineName);

} // namespace
} // namespace kqxr
