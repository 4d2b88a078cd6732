/*
 * Builds a modal window in code that narrows a list of phrases by a search text and returns the
 * chosen one. Typing runs ApplyFilter, which refills both the list box and FFound, the map from
 * list rows to positions in FPhrases. Answer goes through that map, so the two must change
 * together. Keys pressed in the search box move the list's selection without moving the focus.
 */
#include "standins/shell/app/PhrasePickForm.h"

#include "standins/shell/app/PickFormParts.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Text.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"

#include <algorithm>
#include <memory>

namespace kqxr::shell {

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 300;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

} // namespace

// Built once, on the first call. The constructor needs the phrases, and the class is marked as not
// creatable.
const vcl::TClassInfo& TPhrasePickForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TPhrasePickForm>("TPhrasePickForm").NotCreatable().Build();
    return info;
}

TPhrasePickForm::TPhrasePickForm(std::vector<std::string> phrases)
    : vcl::TForm(nullptr), FPhrases(std::move(phrases)) {
    SetName("frmPhrasePick");
    SetCaption("常用语");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    const TSearchRow search = AddSearchRow(*this, kMargin, 200, 280, 72);
    FSearchLabel = search.Label;
    FSearch = search.Edit;
    FCount = search.Count;

    FList = new vcl::TListBox(this);
    FList->SetName("lbPhrases");
    FList->SetParent(this);
    // With the constants above the list is 344 wide and 300 - 36 - 25 - 16 = 223 high. It ends at
    // 259, 8 above the buttons at 267.
    FList->SetBounds(kMargin, 36, kClientWidth - 2 * kMargin, kClientHeight - 36 - kButtonHeight - 2 * kMargin);
    FList->OnClick = vcl::MakeEvent<&TPhrasePickForm::ListClick>(this);
    FList->OnDblClick = vcl::MakeEvent<&TPhrasePickForm::ListDblClick>(this);

    const int buttonTop = kClientHeight - kMargin - kButtonHeight;
    const TDialogButtons buttons =
        AddDialogButtons(*this, kClientWidth, buttonTop, kMargin, kButtonWidth, kButtonHeight);
    FOK = buttons.OK;
    FCancel = buttons.Cancel;

    // Needs FList and FCount, so it comes after the controls are made. It fills the list with
    // every phrase, since an empty search matches all.
    ApplyFilter("");
    FSearch->OnChange = vcl::MakeEvent<&TPhrasePickForm::SearchChange>(this);
    FSearch->OnKeyDown = vcl::MakeEvent<&TPhrasePickForm::SearchKeyDown>(this);
    SetActiveControl(FSearch);
}

TPhrasePickForm::~TPhrasePickForm() = default;

// The user id is not used. "" stands both for a cancelled window and for OK with nothing selected,
// so a caller cannot tell them apart.
std::string TPhrasePickForm::Choose(const std::string&, const std::vector<std::string>& phrases) {
    std::unique_ptr<TPhrasePickForm> form(new TPhrasePickForm(phrases));
    if (form->ShowModal() != vcl::mrOk) return "";
    return form->Answer();
}

std::string TPhrasePickForm::Answer() const {
    const int index = FList->ItemIndex();
    // Covers no selection (-1), as when the search found nothing, and any row beyond the map.
    if (index < 0 || static_cast<std::size_t>(index) >= FFound.size()) return "";
    return FPhrases[FFound[static_cast<std::size_t>(index)]];
}

// Keeps row n of the list equal to FPhrases[FFound[n]]. With phrases "Ab", "cd", "xab" and the
// text "AB", FFound becomes {0, 2}, so row 1 stands for phrase 2, "xab".
void TPhrasePickForm::ApplyFilter(const std::string& text) {
    const std::string wanted = vcl::LowerCase(text);
    FFound.clear();
    vcl::TStrings* items = FList->Items();
    items->BeginUpdate();
    items->Clear();
    for (std::size_t i = 0; i < FPhrases.size(); ++i) {
        if (!wanted.empty() && vcl::LowerCase(FPhrases[i]).find(wanted) == std::string::npos) continue;
        FFound.push_back(i);
        items->Add(FPhrases[i]);
    }
    items->EndUpdate();
    // A new search is a new choice: its first phrase, so that Enter takes it.
    FList->SetItemIndex(FFound.empty() ? -1 : 0);
    FList->SetTopIndex(0);
    FCount->SetCaption("共 " + std::to_string(FFound.size()) + " 条");
}

// Counts whole rows only, and at least one, so that a page key still moves the choice in a very
// low list.
int TPhrasePickForm::VisibleRows() const { return std::max(1, FList->ClientHeight() / FList->ItemHeight()); }

// Scrolls no further than needed. With 10 visible rows and the top at 0, choosing row 12 sets the
// top to 12 - 10 + 1 = 3, which makes it the last visible row.
void TPhrasePickForm::KeepChoiceInView() {
    const int index = FList->ItemIndex();
    if (index < 0) return;
    if (index < FList->TopIndex()) FList->SetTopIndex(index);
    else if (index >= FList->TopIndex() + VisibleRows()) FList->SetTopIndex(index - VisibleRows() + 1);
}

void TPhrasePickForm::SearchChange(vcl::TObject*) { ApplyFilter(FSearch->Text()); }

// The search box keeps the focus (the user goes on typing); the keys that
// move through a list move the choice.
void TPhrasePickForm::SearchKeyDown(vcl::TObject*, vcl::Word& key, vcl::TShiftState) {
    const int count = FList->Items()->Count();
    if (count == 0) return;
    const int at = std::max(FList->ItemIndex(), 0);
    int target = -1;
    switch (key) {
    // Targets are clamped to 0 .. count - 1, so the choice stops at either end instead of
    // wrapping.
    case vcl::VK_DOWN: target = std::min(count - 1, at + 1); break;
    case vcl::VK_UP: target = std::max(0, at - 1); break;
    case vcl::VK_NEXT: target = std::min(count - 1, at + VisibleRows()); break;
    case vcl::VK_PRIOR: target = std::max(0, at - VisibleRows()); break;
    default: return;
    }
    FList->SetItemIndex(target);
    KeepChoiceInView();
    // Zero marks the key as handled, so the edit box does not act on it as well. Keys that take
    // the default branch keep their value and reach the box.
    key = 0;
}

void TPhrasePickForm::ListClick(vcl::TObject*) { KeepChoiceInView(); }

void TPhrasePickForm::ListDblClick(vcl::TObject*) {
    // A double click with no row selected leaves the window open.
    if (FList->ItemIndex() >= 0) SetModalResult(vcl::mrOk);
}

} // namespace kqxr::shell
