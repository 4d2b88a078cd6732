// Arbitrary language files applied to a small form: a label, an edit, a
// combo box, a memo and a list view, the kinds the files translate. Only
// the documented refusals may happen: a text that does not parse gives a
// reason and no document; a document applies without raising.
#include "fuzz/FuzzSupport.h"

#include "localization/LangDocument.h"
#include "localization/LangReader.h"
#include "localization/LocalizationClasses.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Form.h"

#include <memory>

using namespace vcl;

namespace {

template <class T> T* Add(TForm& form, const char* name) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    return control;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (kqxr::RegisterLocalizationClasses(), true);
    (void)registered;
    std::string reason;
    const kqxr::TLangDocumentRef document = kqxr::ParseLanguageText(fuzz::Text(data, size), reason);
    fuzz::Check((document == nullptr) == !reason.empty());
    if (!document)
        return 0;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("TfrmFuzz");
    Add<TLabel>(*form, "lblName");
    Add<TEdit>(*form, "edName");
    Add<TComboBox>(*form, "cboType")->Items()->Add("a");
    Add<TMemo>(*form, "meNote");
    auto* list = Add<TListView>(*form, "lvItems");
    list->Columns()->Add();
    kqxr::TLangReader reader(document);
    try {
        reader.Translate(form.get());
    } catch (const Exception&) {
        // a refusal names itself; a crash or another exception is a finding
    }
    return 0;
}
