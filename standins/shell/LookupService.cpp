/*
 * Answers the four lookup calls over the company database: picking records, a date or a phrase,
 * and matching records for type-ahead. The picking calls check their request first, then take the
 * front of their answer queue, else ask the installed chooser, else apply a static fallback rule.
 * An answer leaves its queue only after the checks have passed, so a refused call does not use it
 * up. Record lookups and type-ahead share Candidates, which applies keys and limits before
 * anything is chosen or matched.
 */
#include "standins/shell/LookupService.h"

#include "standins/shell/CompanyDatabase.h"
#include "standins/shell/CompanyStatement.h"
#include "standins/shell/DataLimits.h"
#include "standins/shell/ServiceArgs.h"
#include "standins/shell/ShellErrors.h"
#include "standins/shell/TableQuery.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"

#include <utility>

namespace kqxr {

using vcl::Variant;

namespace {

// Source starts the error message, so the text says who supplied the bad date. An empty date
// passes, as it means none was chosen.
std::string CheckedDate(std::string date, const char* source) {
    if (!date.empty() && !IsDate8(date))
        throw EShellServiceError(std::string(source) + " gave \"" + date +
                                 "\", which is neither empty nor a date YYYYMMDD");
    return date;
}

} // namespace

// The handlers capture this, so they are valid only while this object lives at the same address.
// GetPhrase is registered with three arguments, but its handler reads only the first two.
TLookupService::TLookupService(std::shared_ptr<TCompanyDatabase> db)
    : TShellObject("KqxrShell.F2Window", "Com_F2Window"), FDb(std::move(db)) {
    AddMethod("F2GetData", 1, [this](Args& a) { return F2GetData(a); });
    AddMethod("ShowInputDay", 1, [this](Args& a) { return ShowInputDay(a); });
    AddMethod("GetPhrase", 3, [this](Args& a) { return GetPhrase(a); });
    AddMethod("F2MatchData", 2, [this](Args& a) { return F2MatchData(a); });
}

void TLookupService::QueueLookupAnswer(Variant answer) { FLookupAnswers.push_back(std::move(answer)); }

void TLookupService::QueueDateAnswer(std::string date) {
    // Checked on queueing because ShowInputDay hands out queued dates without another test; a
    // wrong date thus fails where it was queued.
    if (!date.empty() && !IsDate8(date))
        throw vcl::EInvalidOperation("A queued date answer must be empty or a date YYYYMMDD, "
                                     "not \"" + date + "\"");
    FDateAnswers.push_back(std::move(date));
}

void TLookupService::QueuePhraseAnswer(std::string phrase) {
    FPhraseAnswers.push_back(std::move(phrase));
}

// The comparison is by bytes and case-sensitive: start text "A1" matches code "A100" but neither
// "a100" nor the shorter "A". An empty start text matches the first candidate.
Variant TLookupService::FirstMatch(const TLookupRequest& request,
                                   const std::vector<Variant>& candidates) {
    for (const Variant& record : candidates) {
        const std::string code = vcl::VarToStr(record[0]);
        if (code.compare(0, request.StartText.size(), request.StartText) == 0)
            return vcl::VarArrayOf({record});
    }
    return Variant();
}

std::string TLookupService::SameDate(const TDateRequest& request) {
    return IsDate8(request.StartDate) ? request.StartDate : std::string();
}

std::string TLookupService::FirstPhrase(const std::string&, const std::vector<std::string>& phrases) {
    return phrases.empty() ? std::string() : phrases.front();
}

// Returns positions in candidates rather than records, the same form a custom record matcher
// gives. Empty text would match every row; F2MatchData returns before calling this when the text
// is blank.
std::vector<int> TLookupService::CodePrefixMatch(const std::vector<Variant>& candidates,
                                                const std::string& text) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string code = vcl::VarToStr(candidates[i][0]);
        if (code.compare(0, text.size(), text) == 0) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

// Table and kind, company and database, keys and limits text are checked in that order, and a
// failure in any of them throws before rows are read. The limits go to ReadRows by pointer to a
// local, which lives until that call returns.
std::vector<Variant> TLookupService::Candidates(const TLookupRequest& request, int most) {
    const TTableQuery* query = FindLookupQuery(request.Table, request.Kind);
    if (!query)
        throw EShellServiceError("No lookup of table \"" + request.Table + "\" kind \"" +
                                 request.Kind + "\"");
    if (!FDb->IsCompanyDatabase(request.CompanyId, request.Database))
        throw EShellServiceError("No company \"" + request.CompanyId + "\" in database \"" +
                                 request.Database + "\"");
    const std::vector<std::string> keys = ArgKeys(request.Keys, "Lookup keys");
    const TDataLimits limits = TDataLimits::Parse(request.Limits);
    return ReadRows(*FDb, *query, keys, &limits, most);
}

Variant TLookupService::F2GetData(const Args& a) {
    const TLookupRequest request = TLookupRequest::FromVariant(a[0]);
    // Candidates is called here only for the exceptions it throws; its rows are dropped, which is
    // why one is enough to ask for. It must stay ahead of pop_front, or a refused request would
    // lose the queued answer.
    if (!FLookupAnswers.empty()) {
        // Checked like any request, but the script's answer stands as given.
        Candidates(request, 1);
        Variant answer = std::move(FLookupAnswers.front());
        FLookupAnswers.pop_front();
        return answer;
    }
    const std::vector<Variant> candidates = Candidates(request);
    // The chooser's value is returned as it is, without a check that it comes from the candidates.
    if (FLookupChooser)
        return FLookupChooser(request, candidates);
    return FirstMatch(request, candidates);
}

Variant TLookupService::ShowInputDay(const Args& a) {
    const TDateRequest request = TDateRequest::FromVariant(a[0]);
    if (!FDb->HasDatabase(request.Database))
        throw EShellServiceError("Unknown database \"" + request.Database + "\"");
    if (!FDateAnswers.empty()) {
        std::string answer = std::move(FDateAnswers.front());
        FDateAnswers.pop_front();
        return Variant(answer);
    }
    // Unlike a queued date, the chooser's result has not been checked yet, so it is checked here.
    if (FDateChooser)
        return Variant(CheckedDate(FDateChooser(request), "The date chooser"));
    return Variant(SameDate(request));
}

// The comparison in ORDER BY is false for the user's own rows and true for the shared '*' rows,
// and false sorts first. A user with own phrases therefore gets one of them from FirstPhrase, and
// a shared one only when there are none. PH002 orders the rows within each group.
std::vector<std::string> TLookupService::Phrases(const std::string& userId) {
    std::vector<std::string> phrases;
    TCompanyStatement select(*FDb, "SELECT PH003 FROM ADMPH WHERE PH001 = ?1 OR PH001 = '*' "
                                   "ORDER BY PH001 = '*', PH002");
    select.Bind(1, userId);
    while (select.Step())
        phrases.push_back(select.Text(0));
    return phrases;
}

Variant TLookupService::GetPhrase(const Args& a) {
    const std::string user = ArgText(a[0], "GetPhrase user id");
    const std::string database = ArgText(a[1], "GetPhrase database name");
    if (!FDb->HasDatabase(database))
        throw EShellServiceError("Unknown database \"" + database + "\"");
    if (!FPhraseAnswers.empty()) {
        std::string answer = std::move(FPhraseAnswers.front());
        FPhraseAnswers.pop_front();
        return Variant(answer);
    }
    const std::vector<std::string> phrases = Phrases(user);
    if (FPhraseChooser)
        return Variant(FPhraseChooser(user, phrases));
    return Variant(FirstPhrase(user, phrases));
}

Variant TLookupService::F2MatchData(const Args& a) {
    const TLookupRequest request = TLookupRequest::FromVariant(a[0]);
    int most = 0;
    // The count is read through its text, so the integer 5 and the text "5" both work. A bad count
    // is refused before the database is queried.
    if (!vcl::TryStrToInt(ArgText(a[1], "F2MatchData most"), most) || most < 1 || most > 100)
        throw EShellServiceError("F2MatchData answers 1 to 100 records, not \"" + ArgText(a[1], "F2MatchData most") + "\"");
    // Read without a row count: cutting the rows to most before matching could drop the ones that
    // match. It also precedes the blank-text return, so a bad request is refused even when nothing
    // was typed.
    const std::vector<Variant> candidates = Candidates(request);
    if (vcl::Trim(request.StartText).empty()) return Variant();
    // Trim serves only the blank test above; the matcher gets the start text with its spaces.
    const std::vector<int> rows =
        FRecordMatcher ? FRecordMatcher(candidates, request.StartText) : CodePrefixMatch(candidates, request.StartText);
    std::vector<Variant> found;
    for (int row : rows) {
        // Indexes outside the candidates are skipped and do not count towards most. With five
        // candidates, most 2 and rows 7, 3, 0, 1, the answer holds records 3 and 0. The matcher's
        // order is kept, and an index it repeats yields its record again.
        if (static_cast<int>(found.size()) == most) break;
        if (row >= 0 && row < static_cast<int>(candidates.size())) found.push_back(candidates[row]);
    }
    if (found.empty()) return Variant();
    return vcl::VarArrayOf(std::move(found));
}

} // namespace kqxr
