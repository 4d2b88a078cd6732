/*
 * Lets the user pick records from a lookup's candidates in a modal window. The constructor turns
 * the candidates into column texts, builds the controls and runs the first search; afterwards a
 * change in the search box calls ApplyFilter, which refills the list. FCandidates and FTexts share
 * one index, FFound holds such indices in ranked order, and a list item carries its index in Data.
 * Answer follows that index back from the selected rows to the original records, so the two
 * vectors must stay parallel and unchanged once the window is built.
 */
#include "standins/shell/app/LookupPickForm.h"

#include "standins/shell/app/PickFormParts.h"
#include "standins/shell/app/PickMatcher.h"

#include "standins/shell/LookupRequest.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace kqxr::shell {

namespace {

struct TTableTitles {
    const char* Table;
    const char* Caption;
    std::vector<std::string> Columns;
};

// The record columns of the lookups the service offers (docs/shell-services.md).
const std::vector<TTableTitles>& Titles() {
    static const std::vector<TTableTitles> titles = {
        {"COPMA", "客户信息查询", {"客户编号", "客户简称", "客户全称", "地区", "部门", "业务员", "币种"}},
        {"CMSME", "部门信息查询", {"部门编号", "部门名称", "类别"}},
        {"CMSMK", "业务人员信息查询", {"人员编号", "姓名", "部门编号", "部门名称", "类别"}},
        {"CMSMF", "币种信息查询", {"币种", "名称", "符号", "汇率", "小数位数"}},
        {"CMSMS", "页脚签核查询", {"编号", "名称", "第一行", "第二行", "第三行"}},
        {"VKRMA", "用户信息查询", {"用户代号", "姓名", "手机", "电子邮件"}},
    };
    return titles;
}

constexpr int kClientWidth = 560;
constexpr int kClientHeight = 360;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

} // namespace

const vcl::TClassInfo& TLookupPickForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TLookupPickForm>("TLookupPickForm").NotCreatable().Build();
    return info;
}

std::string TLookupPickForm::TableCaption(const std::string& table) {
    for (const TTableTitles& t : Titles())
        if (vcl::SameText(t.Table, table)) return t.Caption;
    return "信息查询";
}

// Returns exactly `columns` titles whatever the table. COPMA has 7 titles: 9 columns add "栏8" and
// "栏9", while 5 columns keep the first five. An unknown table starts from an empty list, so its
// titles are numbered from "栏1".
std::vector<std::string> TLookupPickForm::ColumnTitles(const std::string& table, std::size_t columns) {
    std::vector<std::string> names;
    for (const TTableTitles& t : Titles())
        if (vcl::SameText(t.Table, table)) names = t.Columns;
    // A record wider than the table's list gets numbered titles for the rest.
    for (std::size_t i = names.size(); i < columns; ++i) names.push_back("栏" + std::to_string(i + 1));
    names.resize(columns);
    return names;
}

TLookupPickForm::TLookupPickForm(const kqxr::TLookupRequest& request, std::vector<vcl::Variant> candidates)
    : vcl::TForm(nullptr), FCandidates(std::move(candidates)), FMulti(request.Multi) {
    SetName("frmLookupPick");
    SetCaption(TableCaption(request.Table) + (FMulti ? "（可多选）" : ""));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    // Starts at 1 so that the list still has a column when there are no candidates, and grows to
    // the widest record so that no text lacks a column.
    std::size_t columns = 1;
    for (const vcl::Variant& record : FCandidates) {
        FTexts.push_back(RecordTexts(record));
        columns = std::max(columns, FTexts.back().size());
    }

    const TSearchRow search = AddSearchRow(*this, kMargin, 300, 384, 160);
    FSearchLabel = search.Label;
    FSearch = search.Edit;
    FCount = search.Count;

    FRecords = new vcl::TListView(this);
    FRecords->SetName("lvRecords");
    FRecords->SetParent(this);
    // The height comes to 360 - 36 - 25 - 16 = 283, so the list ends at 319, one margin above the
    // buttons at 327.
    FRecords->SetBounds(kMargin, 36, kClientWidth - 2 * kMargin, kClientHeight - 36 - kButtonHeight - 2 * kMargin);
    FRecords->SetViewStyle(vcl::vsReport);
    FRecords->SetRowSelect(true);
    FRecords->SetReadOnly(true);
    FRecords->SetHideSelection(false);
    FRecords->SetGridLines(true);
    FRecords->SetMultiSelect(FMulti);
    for (const std::string& title : ColumnTitles(request.Table, columns)) {
        vcl::TListColumn* column = FRecords->Columns()->Add();
        column->SetCaption(title);
        column->SetWidth(90);
    }
    FRecords->OnDblClick = vcl::MakeEvent<&TLookupPickForm::RecordsDblClick>(this);

    const int buttonTop = kClientHeight - kMargin - kButtonHeight;
    // FSelectAll stays null for a single choice, so code that uses it must test for that.
    if (FMulti) {
        FSelectAll = new vcl::TButton(this);
        FSelectAll->SetName("btnSelectAll");
        FSelectAll->SetParent(this);
        FSelectAll->SetCaption("全选(&A)");
        FSelectAll->SetBounds(kMargin, buttonTop, kButtonWidth, kButtonHeight);
        FSelectAll->OnClick = vcl::MakeEvent<&TLookupPickForm::SelectAllClick>(this);
    }
    const TDialogButtons buttons =
        AddDialogButtons(*this, kClientWidth, buttonTop, kMargin, kButtonWidth, kButtonHeight);
    FOK = buttons.OK;
    FCancel = buttons.Cancel;

    // What the user had typed in the field starts the search.
    FSearch->SetText(request.StartText);
    // Called directly, before OnChange is connected, so that setting the start text does not run
    // the search a second time. It needs FRecords and FCount, which is why it comes after the
    // controls are built.
    ApplyFilter(request.StartText);
    FSearch->OnChange = vcl::MakeEvent<&TLookupPickForm::SearchChange>(this);
    FSearch->OnKeyDown = vcl::MakeEvent<&TLookupPickForm::SearchKeyDown>(this);
    SetActiveControl(FSearch);
}

// Defined here, where PickMatcher.h is included, because the header only declares TPickMatcher and
// the unique_ptr needs the full type to delete it.
TLookupPickForm::~TLookupPickForm() = default;

vcl::Variant TLookupPickForm::Choose(const kqxr::TLookupRequest& request,
                                     const std::vector<vcl::Variant>& candidates) {
    std::unique_ptr<TLookupPickForm> form(new TLookupPickForm(request, candidates));
    // Any result but mrOk counts as no choice, even though a row is usually selected when the
    // window closes. The answer is taken while the form still exists, since it is read from the
    // list's selection.
    if (form->ShowModal() != vcl::mrOk) return vcl::Variant();
    return form->Answer();
}

// Replaces the list's rows with the matches and drops any earlier selection. If the matcher
// answers rows 4 and 1, list row 0 shows candidate 4 and list row 1 candidate 1, so a list
// position must not be used as an index into FCandidates.
void TLookupPickForm::ApplyFilter(const std::string& text) {
    // The matcher folds the result's texts once; each search only compares.
    if (!FMatcher) FMatcher = std::make_unique<TPickMatcher>(FTexts);
    FFound.clear();
    for (int row : FMatcher->Match(text)) FFound.push_back(static_cast<std::size_t>(row));
    vcl::TListItems* items = FRecords->Items();
    // Holds back repainting until EndUpdate, so a long result is not redrawn row by row.
    items->BeginUpdate();
    items->Clear();
    for (std::size_t index : FFound) {
        const std::vector<std::string>& texts = FTexts[index];
        vcl::TListItem* item = items->Add();
        // In a report list the caption is the first column and the subitems are the following
        // ones, hence the loop from 1. A record without texts still gets a row and stays
        // selectable.
        item->SetCaption(texts.empty() ? "" : texts[0]);
        for (std::size_t c = 1; c < texts.size(); ++c) item->SubItems()->Add(texts[c]);
        // Data: the candidate's index, so that the answer is the record as it came.
        item->SetData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)));
    }
    items->EndUpdate();
    // A new search is a new choice: its first row, so that Enter takes it as
    // F2 in the field would.
    FRecords->SetTopIndex(0);
    // With no match nothing is selected, and Answer then gives Empty.
    if (items->Count() > 0) FRecords->SetSelected(items->Item(0));
    UpdateCount();
}

// Reverses the cast in ApplyFilter. Candidate 0 is stored as a null pointer, so null Data is a
// valid index and not a sign of a missing one.
std::size_t TLookupPickForm::CandidateOf(const vcl::TListItem* item) const {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(item->Data()));
}

vcl::Variant TLookupPickForm::Answer() const {
    std::vector<vcl::Variant> chosen;
    // Walks the selection in list order, so several records come back in the order of the search
    // ranking, not in that of the candidates.
    for (vcl::TListItem* item = FRecords->GetNextSelected(nullptr); item != nullptr;
         item = FRecords->GetNextSelected(item)) {
        chosen.push_back(FCandidates[CandidateOf(item)]);
        if (!FMulti) break;
    }
    if (chosen.empty()) return vcl::Variant();
    // A single record is wrapped in an array too, so callers read one and several choices alike.
    return vcl::VarArrayOf(std::move(chosen));
}

void TLookupPickForm::SearchChange(vcl::TObject*) { ApplyFilter(FSearch->Text()); }

// From the search box the arrows lead into the list, which takes them from there.
void TLookupPickForm::SearchKeyDown(vcl::TObject*, vcl::Word& key, vcl::TShiftState) {
    if (key != vcl::VK_DOWN && key != vcl::VK_UP && key != vcl::VK_NEXT && key != vcl::VK_PRIOR) return;
    // In an empty list there is nothing to move to, so the focus stays in the search box.
    if (FRecords->Items()->Count() == 0) return;
    FRecords->SetFocus();
    if (FRecords->ItemFocused() == nullptr) FRecords->SetItemFocused(FRecords->Selected());
    // Zero marks the key as handled, so the search box does not act on it as well.
    key = 0;
}

void TLookupPickForm::RecordsDblClick(vcl::TObject*) {
    if (FRecords->Selected() != nullptr) SetModalResult(vcl::mrOk);
}

// Selects the rows now listed, which are those the search found, not every candidate.
void TLookupPickForm::SelectAllClick(vcl::TObject*) {
    FRecords->SelectAll();
    FRecords->SetFocus();
}

void TLookupPickForm::UpdateCount() {
    FCount->SetCaption("共 " + std::to_string(FFound.size()) + " 笔");
}

} // namespace kqxr::shell
