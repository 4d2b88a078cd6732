// What the shell's script steps about jobs do (docs/shell-script.md):
//   {"jobs": true}          the user's jobs as the job monitor lists them
//   {"wait_jobs": SECONDS}  waits (at most SECONDS) until every job handed in
//                           during this shell run has ended, then lists them
//   {"cancel_job": "NO"}    the application server's CancelJob for the user
//   {"messages": true}      the task message centre looks for notices now
// They reach the application server in process (the shell's own
// registration), as the user of the script's create parameters.
#pragma once

#include "platform/variant/Variant.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace kqxr::shell {

// The application server object in process; EScriptError when it cannot be
// created.
vcl::Variant InProcessAppServer();

// The rows of JobList as transcript JSON.
nlohmann::ordered_json JobRowsJson(const vcl::Variant& rows);

// The highest job number in the database now ("" when there is none): the
// jobs after it are this run's.
std::string LastJobNumber();

// Waits until no job numbered after `after` is QUEUED or RUNNING, handling
// the shell's messages meanwhile; EScriptError after `seconds`.
vcl::Variant WaitForJobs(const std::string& user, const std::string& after, int seconds,
                         const std::function<void()>& processMessages);

} // namespace kqxr::shell
