#include "services/ErrorReport.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "services/GeneratorLog.h"

namespace kqxr {

namespace {

// Writes the lines about E and returns how many error lines there were.
// Messages are appended after formatting, never passed through Format: a
// message is not a format, and a malformed one must not lose the line.
int WriteExceptionLines(const vcl::Exception& E) {
    using vcl::Format;
    if (auto* db = dynamic_cast<const vcl::EDBEngineError*>(&E)) {
        for (int i = 0; i < db->ErrorCount(); ++i) {
            const auto& entry = db->Errors[static_cast<std::size_t>(i)];
            WriteGeneratorAlert(Format("EDBEngineError Error %.2d: Code: %d, Message: ",
                                       {i + 1, entry.ErrorCode}) +
                                entry.Message);
        }
        return db->ErrorCount();
    }
    if (auto* win = dynamic_cast<const vcl::EWin32Error*>(&E)) {
        WriteGeneratorAlert(Format("EWin32Error Error %.2d: Code: %d, Message: ",
                                   {1, static_cast<int>(win->ErrorCode)}) +
                            win->Message());
        return 1;
    }
    if (auto* io = dynamic_cast<const vcl::EInOutError*>(&E)) {
        WriteGeneratorAlert(Format("EInOutError Error %.2d: Code: %d, Message: ",
                                   {1, io->ErrorCode}) +
                            io->Message());
        return 1;
    }
    WriteGeneratorAlert("Exception is " + E.ClassName() + Format("\r\nMessage %.2d: ", {1}) +
                        E.Message());
    return 1;
}

} // namespace

void WriteErrorReport(const vcl::Exception* E, const std::string& Location,
                      const std::string& ProgrammerMessage) noexcept {
    try {
        const std::string dashes(34, '-');
        std::string separator = dashes;
        if (!vcl::Trim(Location).empty()) separator += " on " + Location + " ";
        WriteGeneratorAlert(separator + dashes);
        if (E != nullptr) {
            WriteGeneratorAlert("讯息信息:");
            int count = WriteExceptionLines(*E);
            WriteGeneratorAlert(vcl::Format("ErrorMessage Count: %d", {count}));
        }
        if (!vcl::Trim(ProgrammerMessage).empty())
            WriteGeneratorAlert("Programer Message: " + ProgrammerMessage);
    } catch (...) {
        // An error report is itself the last line of defence: it never raises.
    }
}

} // namespace kqxr
