/*
 * Tells the recipients named in a job record how a run ended. Tell reads the notice item, turns
 * either of its forms into a list of TRecipient, and then goes through that list once, trying each
 * way the recipient's Msg flags ask for. A failure on one way is normally logged and does not stop
 * the others, so one bad address does not cost the rest their message. Subject and Text give the
 * portal and mail the same wording; SMS carries the Text alone.
 */
#include "standins/appserver/JobNotices.h"

#include "standins/appserver/JobMail.h"
#include "standins/appserver/JobNotice.h"
#include "standins/appserver/JobPortal.h"
#include "standins/appserver/JobSms.h"

#include "platform/rtl/Text.h"

#include <pugixml.hpp>

#include <exception>

namespace kqxr {

using vcl::Variant;

namespace {

// Environment item `item` (1-based); Empty when absent.
Variant EnvValue(const Variant& record, int item) {
    const Variant& env = record[vcl::VarArrayLowBound(record, 1)];
    if (!vcl::VarIsArray(env)) return {};
    // Item 12 is index 12 in an array that starts at 1 and index 11 in one that starts at 0. A
    // shorter environment is no error and gives Empty.
    const int index = vcl::VarArrayLowBound(env, 1) + item - 1;
    if (index > vcl::VarArrayHighBound(env, 1)) return {};
    return env[index];
}

// The same as text; "" when absent.
std::string EnvItem(const Variant& record, int item) { return vcl::VarToStr(EnvValue(record, item)); }

// Msg has one letter for each way: 0 on-screen, 1 SMS, 2 mail. "YNY" asks for screen and mail; a
// position beyond the end counts as no, so "Y" means screen only.
bool Flag(const std::string& msg, std::size_t i) { return msg.size() > i && (msg[i] == 'Y' || msg[i] == 'y'); }

} // namespace

// An empty list has two meanings, told apart by Why: "" when nobody is to be told, a reason when
// the text could not be read. Callers must look at Why first.
std::vector<TRecipient> ReadRecipients(const std::string& xml, std::string& Why) {
    Why.clear();
    std::vector<TRecipient> recipients;
    const std::string text = vcl::Trim(xml);
    if (text.empty() || text == "N") return recipients;
    pugi::xml_document doc;
    // The form declares GB2312 but the record carries the text as UTF-8.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Why = std::string("the recipient list is no XML: ") + parsed.description();
        return recipients;
    }
    // Element names are case-sensitive, so "root" is not accepted.
    const pugi::xml_node root = doc.child("Root");
    if (!root) {
        Why = "the recipient list has no Root element";
        return recipients;
    }
    for (const pugi::xml_node r : root.children()) {
        // Leaves out comments and text between the elements; the name of an element is not
        // checked.
        if (r.type() != pugi::node_element) continue;
        // The values follow the order of TRecipient's fields, so a change there must be made here
        // too. A missing attribute gives "", which leads to no flags for Msg.
        recipients.push_back({r.attribute("ID").value(), r.attribute("Name").value(),
                              r.attribute("Mob").value(), r.attribute("Mail").value(),
                              r.attribute("Type").value(), r.attribute("Msg").value()});
    }
    return recipients;
}

TJobNotices::TJobNotices(TJobQueue& queue, const TJobRunnerSite& site, TLog log)
    : FQueue(queue), FSite(site), FLog(std::move(log)) {}

std::string TJobNotices::Subject(const std::string& jobNo, const std::string& program,
                                 const std::string& status) {
    return "报表作业 " + jobNo + " (" + program + ") " + status;
}

// The report and reason lines appear only when the run has them, so a run without either gives a
// single line.
std::string TJobNotices::Text(const std::string& jobNo, const std::string& program,
                              const TJobRunRow& run) {
    std::string text = "作业 " + jobNo + "（" + program + "）第 " + std::to_string(run.RunNo) +
                       " 次运行: " + run.Status;
    if (!run.ReportFile.empty()) text += "\n报表: " + run.ReportFile;
    if (!run.ErrorText.empty()) text += "\n原因: " + run.ErrorText;
    return text + "\n";
}

void TJobNotices::Tell(const std::string& jobNo, const Variant& record, const TJobRunRow& run,
                       const std::string& time) {
    std::string why;
    std::vector<TRecipient> recipients;
    try {
        // The earlier release line sends a number instead of recipients: its
        // message goes to the user who submitted the job, on screen; its
        // pager call has no number to go to (logged as not reached).
        const TJobNotice notice = ReadJobNotice(EnvValue(record, 12));
        // A number makes one recipient out of the submitting user. With "NNN", for the pager
        // alone, the loop below does nothing for that user and the log line is the only trace.
        if (notice.Message || notice.Pager) {
            const std::string user = vcl::Trim(EnvItem(record, 5));
            recipients.push_back({user, user, "", "", "", notice.Message ? "YNN" : "NNN"});
            if (notice.Pager)
                FLog("job " + jobNo + ": recipient " + user +
                     " not reached by pager: the earlier release line names no pager number");
        } else {
            recipients = ReadRecipients(notice.Recipients, why);
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    // An unreadable notice is logged and ends here without an exception, so the caller is not told
    // of it.
    if (!why.empty()) {
        FLog("job " + jobNo + ": nobody told: " + why);
        return;
    }
    const std::string program = vcl::Trim(EnvItem(record, 1));
    const std::string company = vcl::Trim(EnvItem(record, 4));
    std::string portal;
    // When this lookup fails portal stays "", which only turns off the portal message; screen, SMS
    // and mail go on.
    try {
        portal = PortalAddressInUse(FQueue);
    } catch (const std::exception& e) {
        FLog("job " + jobNo + ": the portal settings cannot be read: " + e.what());
    }
    auto unreachable = [&](const TRecipient& r, const char* way, const std::string& reason) {
        FLog("job " + jobNo + ": recipient " + r.Id + " not reached by " + way + ": " + reason);
    };
    // An empty list, as from a notice of 1 or "N", sends nothing and logs nothing here.
    for (const TRecipient& r : recipients) {
        if (Flag(r.Msg, 0)) {
            if (r.Id.empty()) {
                unreachable(r, "on-screen notice", "no user id");
            } else {
                try {
                    // The store reports trouble by an exception, unlike the senders below, whose
                    // returned reason is tested; catching it here lets the portal, SMS and mail
                    // still be tried.
                    FQueue.AddNotice({0, r.Id, jobNo, run.RunNo, program, run.ReportFile, run.Status, time});
                } catch (const std::exception& e) {
                    unreachable(r, "on-screen notice", e.what());
                }
            }
            // A portal user is also told through the portal, when it is in use.
            if (r.Type == "5" && !portal.empty() && !r.Id.empty()) {
                const std::string reason = SendPortalNotice(FSite, portal, company, r.Id,
                                                            Subject(jobNo, program, run.Status), Text(jobNo, program, run));
                if (!reason.empty()) unreachable(r, "portal", reason);
                else FLog("job " + jobNo + ": portal message sent to " + r.Id);
            }
        }
        if (Flag(r.Msg, 1)) {
            const std::string reason = SendJobSms(FSite, r.Mobile, Text(jobNo, program, run));
            if (!reason.empty()) unreachable(r, "SMS", reason);
            else FLog("job " + jobNo + ": SMS sent to " + r.Id);
        }
        // The address is not tested here; an empty one comes back from SendJobMail as a reason and
        // is logged.
        if (Flag(r.Msg, 2)) {
            const std::string reason =
                SendJobMail(FSite, r.Mail, Subject(jobNo, program, run.Status), Text(jobNo, program, run));
            if (!reason.empty()) unreachable(r, "mail", reason);
            else FLog("job " + jobNo + ": mail sent to " + r.Id);
        }
    }
}

} // namespace kqxr
