// The error report's lines for each kind of exception, with and without a
// location and a programmer message.
#include "services/ErrorReport.h"

#include "platform/rtl/Exception.h"
#include "services/GeneratorLog.h"
#include "tests/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace services_test {
namespace {

using namespace kqxr;
using Lines = std::vector<std::string>;

// Checks what WriteErrorReport leaves in the generator log of a test installation. The fixture
// sets up the registry before each test, and its Report helper deletes the day's log, writes one
// report and returns the log's texts, so a comparison sees that report alone. The expected lines
// are assembled from this run of 34 dashes, which forms either half of a heading. The last test
// goes round the helper, because there the log cannot be created.
const std::string Dashes(34, '-');

struct ErrorReport : ::testing::Test {
    TInstallation inst;
    void SetUp() override { inst.SetStandardRegistry(); }
    Lines Report(const vcl::Exception* e, const std::string& location, const std::string& message) {
        const std::string log = inst.Client() + "Log/" + GeneratorLogFileName(vcl::Date());
        std::filesystem::remove(log);
        WriteErrorReport(e, location, message);
        return LogTexts(log);
    }
};

TEST_F(ErrorReport, LinesForEachKindOfException) {
    struct Case {
        const char* title;
        // Held through the base class, so the report has to find the real class at run time.
        std::shared_ptr<vcl::Exception> error;
        Lines body; // between the heading and the count line
        // Not the same as body.size(): for EConvertError the "Exception is" line is in the body
        // but is not counted, giving two lines and a count of 1.
        int count;
    };
    const std::vector<Case> cases = {
        {"engine error with three entries",
         std::make_shared<vcl::EDBEngineError>(
             "engine", std::vector<vcl::EDBEngineError::TDBError>{
                           {10, "first"}, {-2, "second"}, {30, "third 中文"}}),
         {"EDBEngineError Error 01: Code: 10, Message: first",
          "EDBEngineError Error 02: Code: -2, Message: second",
          "EDBEngineError Error 03: Code: 30, Message: third 中文"},
         3},
        {"engine error without entries",
         std::make_shared<vcl::EDBEngineError>("engine", std::vector<vcl::EDBEngineError::TDBError>{}),
         {}, 0},
        {"system error", std::make_shared<vcl::EWin32Error>("Access denied", 5u),
         {"EWin32Error Error 01: Code: 5, Message: Access denied"}, 1},
        {"input/output error", std::make_shared<vcl::EInOutError>("Disk full", 112),
         {"EInOutError Error 01: Code: 112, Message: Disk full"}, 1},
        {"any other class, a format in its message",
         std::make_shared<vcl::EConvertError>("100%d done %s"),
         {"Exception is EConvertError", "Message 01: 100%d done %s"}, 1},
        {"the base class", std::make_shared<vcl::Exception>("plain"),
         {"Exception is Exception", "Message 01: plain"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Lines expected = {Dashes + " on Unit.Proc " + Dashes, "讯息信息:"};
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        expected.push_back("ErrorMessage Count: " + std::to_string(c.count));
        // The "%s" must come out unchanged, which fails if the message is ever used as a format
        // string.
        expected.push_back("Programer Message: check %s here");
        EXPECT_EQ(Report(c.error.get(), "Unit.Proc", "check %s here"), expected);
    }
}

TEST_F(ErrorReport, LocationAndProgrammerMessageOnlyWhenNotBlank) {
    // With no exception and a blank location the report is one line of 68 dashes, without a count
    // line.
    EXPECT_EQ(Report(nullptr, "", ""), Lines{Dashes + Dashes});
    EXPECT_EQ(Report(nullptr, "   ", " \t "), Lines{Dashes + Dashes});
    // Blankness is judged on the trimmed text, but the text is written untrimmed: " Loc " gives
    // two spaces on either side of Loc.
    EXPECT_EQ(Report(nullptr, " Loc ", "  kept as given "),
              (Lines{Dashes + " on  Loc  " + Dashes, "Programer Message:   kept as given "}));
}

TEST_F(ErrorReport, NeverRaisesWhenNothingCanBeWritten) {
    // A plain file takes the name the log folder needs, so the folder cannot be made and the
    // report is lost without an exception.
    inst.Write("client/Log", "not a folder");
    vcl::EConvertError e("x");
    EXPECT_NO_THROW(WriteErrorReport(&e, "here", "message"));
}

} // namespace
} // namespace services_test
