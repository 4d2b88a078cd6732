// Where the job runner finds the report's server libraries and the
// installation, and the runner's own settings: the server configuration
// (TRelvaneIniS, and section [Jobs] of its RelvaneS.ini), read afresh for
// every run so that a changed configuration counts from the next job.
//
//   [Jobs]
//   TimeLimit=30        minutes a run may take (decimals allowed), then FAILED
//   LeaseSeconds=60     how long a claim holds without being renewed
//   KeepDays=90         report files and finished jobs older than this go
//   ClockFile=          a file holding the server's time as a JSON date text
//                       ("YYYY-MM-DDThh:mm:ss.zzz"); empty: the process clock
//   SmtpServer=         smtp://host:port of the mail server; empty: no mail
//   MailFrom=kqxr-appserver@localhost
//   SmsGateway=         http(s) address the short messages are posted to
//   NoticeTimeOut=10    seconds a mail or SMS delivery may take
//   NetRelay=           the portal relay library (NetRelay.so) for portal users
#pragma once

#include <string>
#include <vector>

namespace kqxr {

struct TJobRunnerSite {
    std::vector<std::string> WorkLibraryFolders; // in search order
    std::string ServerPath;                      // ends in "/"; "" when unknown
    std::string UICodePage;                      // as the configuration reads it
    double TimeLimitMinutes = 30;
    double LeaseSeconds = 60;
    int KeepDays = 90;
    std::string ClockFile;
    std::string SmtpServer;
    std::string MailFrom = "kqxr-appserver@localhost";
    std::string SmsGateway;
    int NoticeTimeOutSeconds = 10;
    std::string NetRelayLibrary;
};

TJobRunnerSite ConfiguredJobRunnerSite();

} // namespace kqxr
