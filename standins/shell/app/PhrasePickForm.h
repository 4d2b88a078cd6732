// The phrase picker ("GetPhrase" on a display): the user's phrases in a
// list, a search box that filters them as the user types, OK and Cancel.
//
//   edtSearch    the search text: a phrase stays when it contains it
//                (ASCII letters without regard to case). Each search
//                chooses the first phrase found; Down, Up, PageDown,
//                PageUp, Home and End move the choice from the box
//   lbPhrases    the phrases found, in the service's order (the user's
//                own first); the arrows move the choice; a double click
//                is OK
//   lblCount     "共 N 条" for the phrases found
//   btnOK        the chosen phrase (Enter)
//   btnCancel    nothing (Escape, the window's close box)
//
// Choose() shows the window modally and answers as the lookup service
// answers: the chosen phrase, or "" when nothing was chosen.
#pragma once

#include "platform/ui/Form.h"

#include <string>
#include <vector>

namespace vcl {
class TButton;
class TEdit;
class TLabel;
class TListBox;
}

namespace kqxr::shell {

class TPhrasePickForm : public vcl::TForm {
    VCL_CLASS(TPhrasePickForm, vcl::TForm)

public:
    explicit TPhrasePickForm(std::vector<std::string> phrases);
    ~TPhrasePickForm() override;

    // The lookup service's phrase chooser.
    static std::string Choose(const std::string& userId, const std::vector<std::string>& phrases);

    // The chosen phrase ("" for none).
    std::string Answer() const;
    // Shows the phrases that contain text, the first of them chosen.
    void ApplyFilter(const std::string& text);
    std::size_t FoundCount() const { return FFound.size(); }

    vcl::TEdit* SearchEdit() const { return FSearch; }
    vcl::TListBox* Phrases() const { return FList; }

private:
    void SearchChange(vcl::TObject* sender);
    void SearchKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
    void ListClick(vcl::TObject* sender);
    void ListDblClick(vcl::TObject* sender);
    // Scrolls the list so that the chosen phrase shows.
    void KeepChoiceInView();
    int VisibleRows() const;

    std::vector<std::string> FPhrases;
    std::vector<std::size_t> FFound; // the phrases the search found, in order
    vcl::TLabel* FSearchLabel = nullptr;
    vcl::TEdit* FSearch = nullptr;
    vcl::TLabel* FCount = nullptr;
    vcl::TListBox* FList = nullptr;
    vcl::TButton* FOK = nullptr;
    vcl::TButton* FCancel = nullptr;
};

} // namespace kqxr::shell
