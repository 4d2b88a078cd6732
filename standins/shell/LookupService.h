// The lookup service ("Com_F2Window" of the host object).
//
//   F2GetData(request)        the chosen records (a 0-based array of
//                             records, one for a single choice), or Empty
//                             when nothing was chosen; request: LookupRequest.h
//   ShowInputDay([ROC calendar, start date, database name])
//                             the chosen date "YYYYMMDD", or "" for none
//   GetPhrase(user id, database name, window handle)
//                             the chosen phrase, or ""
//   F2MatchData(request, most)
//                             without a window: the records that match the
//                             request's start text, best first, at most
//                             `most` (1..100), a 0-based array of records,
//                             or Empty when none does (type-ahead in a
//                             code field); the keys and the data-access
//                             limits apply as for F2GetData, queued answers
//                             and choosers do not
//
// Each answer comes from the first source that has one:
//   1. a queued answer (QueueLookupAnswer, QueueDateAnswer,
//      QueuePhraseAnswer): a headless script says what the user picks;
//   2. the chooser the shell installed (a pick window on a display);
//   3. the headless rule: FirstMatch, SameDate, FirstPhrase.
// The request is checked before any source answers: an unknown table code
// and kind, company or database is refused (EOleException) even when an
// answer is queued, and that answer stays queued.
#pragma once

#include "standins/shell/DateRequest.h"
#include "standins/shell/LookupRequest.h"
#include "standins/shell/ShellObject.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kqxr {

class TCompanyDatabase;

class TLookupService : public TShellObject {
public:
    // candidates: the records the request may choose from (its keys and its
    // data-access limits applied), each a 0-based array of columns.
    using TLookupChooser = std::function<vcl::Variant(const TLookupRequest& request,
                                                      const std::vector<vcl::Variant>& candidates)>;
    using TDateChooser = std::function<std::string(const TDateRequest& request)>;
    using TPhraseChooser = std::function<std::string(const std::string& userId,
                                                     const std::vector<std::string>& phrases)>;
    // The indexes of the candidates that match text, best first.
    using TRecordMatcher =
        std::function<std::vector<int>(const std::vector<vcl::Variant>& candidates, const std::string& text)>;

    explicit TLookupService(std::shared_ptr<TCompanyDatabase> db);

    // The next call answers the value as it is (Empty: the user chose nothing).
    void QueueLookupAnswer(vcl::Variant answer);
    // "" or a date "YYYYMMDD"; anything else raises EInvalidOperation here.
    void QueueDateAnswer(std::string date);
    void QueuePhraseAnswer(std::string phrase);
    std::size_t PendingLookupAnswers() const { return FLookupAnswers.size(); }
    std::size_t PendingDateAnswers() const { return FDateAnswers.size(); }
    std::size_t PendingPhraseAnswers() const { return FPhraseAnswers.size(); }

    // An empty function removes the chooser.
    void SetLookupChooser(TLookupChooser chooser) { FLookupChooser = std::move(chooser); }
    void SetDateChooser(TDateChooser chooser) { FDateChooser = std::move(chooser); }
    void SetPhraseChooser(TPhraseChooser chooser) { FPhraseChooser = std::move(chooser); }
    // How F2MatchData matches (the shell's pick matcher); an empty function
    // goes back to CodePrefixMatch.
    void SetRecordMatcher(TRecordMatcher matcher) { FRecordMatcher = std::move(matcher); }

    // The headless rules. FirstMatch: the first candidate whose first column
    // (the code) begins with the request's start text, as an array of that
    // one record; Empty when none does. SameDate: the start date when it is
    // a date, else "". FirstPhrase: the first phrase, or "".
    static vcl::Variant FirstMatch(const TLookupRequest& request,
                                   const std::vector<vcl::Variant>& candidates);
    static std::string SameDate(const TDateRequest& request);
    static std::string FirstPhrase(const std::string& userId,
                                   const std::vector<std::string>& phrases);
    // The candidates whose code (column 0) begins with text, in their order.
    static std::vector<int> CodePrefixMatch(const std::vector<vcl::Variant>& candidates,
                                            const std::string& text);

private:
    vcl::Variant F2GetData(const Args& a);
    vcl::Variant ShowInputDay(const Args& a);
    vcl::Variant GetPhrase(const Args& a);
    vcl::Variant F2MatchData(const Args& a);
    // The lookup's candidates after a checked request's keys and limits.
    std::vector<vcl::Variant> Candidates(const TLookupRequest& request, int most = 0);
    std::vector<std::string> Phrases(const std::string& userId);

    std::shared_ptr<TCompanyDatabase> FDb;
    std::deque<vcl::Variant> FLookupAnswers;
    std::deque<std::string> FDateAnswers;
    std::deque<std::string> FPhraseAnswers;
    TLookupChooser FLookupChooser;
    TDateChooser FDateChooser;
    TPhraseChooser FPhraseChooser;
    TRecordMatcher FRecordMatcher;
};

} // namespace kqxr
