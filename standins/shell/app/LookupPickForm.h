// The pick window of a lookup ("F2GetData" on a display): the candidate
// records of the table in a report list, a search box that filters them as
// the user types, OK and Cancel. With a multi-selection request the list
// takes several rows (Ctrl and Shift clicks, Ctrl+Space, "全选" selects
// every row found). The list holds every row found and scrolls (scroll bar,
// wheel, Up/Down/PageUp/PageDown/Home/End), drawing only the rows in view,
// so that a result of tens of thousands of rows is one list.
//
//   edtSearch    the search text, matched and ranked by TPickMatcher (a
//                code or any column in either Chinese script and any case,
//                the pinyin initials of the names; the exact code first,
//                then prefixes, then the rest); it starts with what the user had typed in the field. Each
//                search starts a new choice: the first row shown is
//                selected. Down, Up, PageDown and PageUp move to the list
//   lvRecords    the rows found, one column per record column
//   lblCount     "共 N 笔" for the rows found
//   btnSelectAll multi-selection only
//   btnOK        the selected rows (Enter; a double click on a row)
//   btnCancel    nothing (Escape, the window's close box)
//
// Choose() shows the window modally and answers as the lookup service
// answers: a 0-based array of the chosen records (each the candidate Variant
// as it came), or Empty when nothing was chosen.
#pragma once

#include "platform/ui/Form.h"
#include "platform/variant/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {
class TButton;
class TEdit;
class TLabel;
class TListItem;
class TListView;
}

namespace kqxr {
struct TLookupRequest;
}

namespace kqxr::shell {

class TPickMatcher;

class TLookupPickForm : public vcl::TForm {
    VCL_CLASS(TLookupPickForm, vcl::TForm)

public:
    TLookupPickForm(const kqxr::TLookupRequest& request, std::vector<vcl::Variant> candidates);
    ~TLookupPickForm() override;

    // Shows a pick window for the request and answers what the user chose.
    static vcl::Variant Choose(const kqxr::TLookupRequest& request,
                               const std::vector<vcl::Variant>& candidates);

    // The chosen records as Choose answers them (Empty for none).
    vcl::Variant Answer() const;
    // Shows the candidates that match text, best first (see above), scrolled to the
    // top, the first of them chosen.
    void ApplyFilter(const std::string& text);
    // The candidates found by the search, by index.
    std::size_t FoundCount() const { return FFound.size(); }
    // The caption and the column titles for a table code ("" gives
    // numbered titles).
    static std::string TableCaption(const std::string& table);
    static std::vector<std::string> ColumnTitles(const std::string& table, std::size_t columns);

    vcl::TEdit* SearchEdit() const { return FSearch; }
    vcl::TListView* Records() const { return FRecords; }

private:
    void SearchChange(vcl::TObject* sender);
    void SearchKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
    std::size_t CandidateOf(const vcl::TListItem* item) const;
    void RecordsDblClick(vcl::TObject* sender);
    void SelectAllClick(vcl::TObject* sender);
    void UpdateCount();

    std::vector<vcl::Variant> FCandidates;
    std::vector<std::vector<std::string>> FTexts; // each candidate's column texts
    std::vector<std::size_t> FFound;              // the candidates the search found, best first
    std::unique_ptr<TPickMatcher> FMatcher;       // built from FTexts on the first search
    bool FMulti = false;
    vcl::TLabel* FSearchLabel = nullptr;
    vcl::TEdit* FSearch = nullptr;
    vcl::TLabel* FCount = nullptr;
    vcl::TListView* FRecords = nullptr;
    vcl::TButton* FSelectAll = nullptr;
    vcl::TButton* FOK = nullptr;
    vcl::TButton* FCancel = nullptr;
};

} // namespace kqxr::shell
