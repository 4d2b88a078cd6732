// Telling a job's recipients that a run has ended (done or failed).
//
// The recipients are the XML of environment item 12 (<Root><R1 ID Name
// Mob Mail Type Msg/>...</Root>, "" or "N" for none). Each recipient is told
// by the ways the three characters of Msg ask:
//   1 on screen  a NOTICES row for the user ID, read by the shell's task
//                message centre (the member ReadNotices)
//   2 SMS        posted to the SMS gateway of the server configuration
//                (JobSms.h), to Mob
//   3 mail       sent through the SMTP server of the server configuration
//                (JobMail.h), to Mail
// A portal user (Type "5") is also sent the notice through the portal relay
// when the company's portal is in use (JobPortal.h).
// A recipient who cannot be reached (no address, no server configured, the
// server refused or was not there) is logged with the reason; nothing else
// fails because of it, and the other recipients are still told.
#pragma once

#include "standins/appserver/JobRunnerQueue.h"
#include "standins/appserver/JobRunnerSite.h"

#include "platform/variant/Variant.h"

#include <functional>
#include <string>
#include <vector>

namespace kqxr {

struct TRecipient {
    std::string Id, Name, Mobile, Mail, Type, Msg;
};

// The recipients of a recipient XML; empty for "", "N" or a text that is
// no recipient XML (Why says so then).
std::vector<TRecipient> ReadRecipients(const std::string& xml, std::string& Why);

class TJobNotices {
public:
    using TLog = std::function<void(const std::string&)>;

    TJobNotices(TJobQueue& queue, const TJobRunnerSite& site, TLog log);

    void Tell(const std::string& jobNo, const vcl::Variant& record, const TJobRunRow& run,
              const std::string& time);

    // The subject and text of a notice, as mail and SMS carry them.
    static std::string Subject(const std::string& jobNo, const std::string& program,
                               const std::string& status);
    static std::string Text(const std::string& jobNo, const std::string& program,
                            const TJobRunRow& run);

private:
    TJobQueue& FQueue;
    const TJobRunnerSite& FSite;
    TLog FLog;
};

} // namespace kqxr
