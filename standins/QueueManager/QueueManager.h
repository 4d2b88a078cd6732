// The queue manager's automation class "VuzezEzodadiD.Class1", as the
// report forms reach it: OpenReport hands one design request to the queue
// manager program (kqxr-queuemanager) and answers its exit status, 0 when
// the report was opened.
#pragma once

#include "platform/variant/DispatchObject.h"

#include <string>
#include <vector>

namespace queuemanager {

class TQueueManager : public vcl::TDispatchObject {
public:
    static constexpr const char* ProgID = "VuzezEzodadiD.Class1";

    // Program: the queue manager program; Record: the file it writes what
    // it was asked to.
    TQueueManager(std::string Program, std::string Record);

    // Request = [ [job number, report key, user, product id], user, design ]
    // (0-based). The program's arguments for a request, in order; a request
    // of another shape raises EVariantError (the caller sees EOleException).
    std::vector<std::string> ArgumentsFor(const vcl::Variant& Request) const;
    // Runs the program and waits for it: its exit status, or -1 when it
    // ended without one (killed).
    int OpenReport(const vcl::Variant& Request) const;

private:
    std::string FProgram;
    std::string FRecord;
};

} // namespace queuemanager
