// What a user of the shell would have seen, told afterwards for a person
// reading a terminal (kqxr-shell --summary): the message dialogs with their
// answers, the other modal forms, the steps that could not run, the
// pictures written, the form's result, and every job the application server
// stored during the run (read from the JOBS table of the company database),
// each in readable form (JobRecordText.h).
#pragma once

#include "platform/rtl/Types.h"

#include <cstdio>
#include <string>

namespace kqxr::shell {

class TRunSummary {
public:
    // Notes the newest job in dbFile, so that the jobs of this run can be
    // told apart afterwards. EScriptError when the database cannot be read.
    explicit TRunSummary(std::string dbFile);

    // Reads the transcript file the run wrote and the jobs stored since
    // construction; writes the account to out.
    void Write(std::FILE* out, const std::string& transcriptFile) const;

private:
    std::string FDbFile;
    vcl::Int64 FLastJobId = 0;
};

} // namespace kqxr::shell
