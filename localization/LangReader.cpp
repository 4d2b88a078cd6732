/*
 * Walks a component tree and applies the matching language elements to it. Translate picks the
 * elements for one component and then recurses into the components it owns; Load applies one
 * element, running the reader chosen by TReaderFactory between the before and after events. The
 * document is shared and not modified here, while the exclusion list is the reader's own.
 */
#include "localization/LangReader.h"

#include "localization/LangReaderFactory.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Text.h"
#include "platform/ui/CustomForm.h"

namespace kqxr {

using namespace vcl;

namespace {

bool IsFormOrDataModule(const TComponent* component) {
    if (dynamic_cast<const TCustomForm*>(component) != nullptr) return true;
    // Data modules are recognised by class name along the parent chain, so descendants of
    // TDataModule count too.
    for (const TClassInfo* cls = &component->ClassInfo(); cls != nullptr; cls = cls->Parent())
        if (cls->Name() == "TDataModule") return true;
    return false;
}

} // namespace

TLangReader::TLangReader(TLangDocumentRef Document)
    : FDocument(std::move(Document)), FExcludeControls(std::make_unique<TStringList>()) {}

TLangReader::~TLangReader() = default;

const std::string& TLangReader::FileName() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return FDocument ? FDocument->FileName : none;
}

TStrings* TLangReader::ExcludeControls() const { return FExcludeControls.get(); }

void TLangReader::SetExcludeControls(const TStrings* Value) {
    if (Value == nullptr) FExcludeControls->Clear();
    else FExcludeControls->Assign(Value);
}

bool TLangReader::IsExcluded(const std::string& Name) const {
    const std::string name = Trim(Name);
    for (int i = 0; i < FExcludeControls->Count(); ++i)
        if (SameText(Trim(FExcludeControls->Strings(i)), name)) return true;
    return false;
}

void TLangReader::DoAfterLoadComponent(TComponent* Component, pugi::xml_node Node) {
    if (AfterLoadComponent) AfterLoadComponent(Component, Node);
}

void TLangReader::DoBeforeLoadComponent(TComponent* Component, pugi::xml_node Node) {
    if (BeforeLoadComponent) BeforeLoadComponent(Component, Node);
}

void TLangReader::Load(TComponent* Component, pugi::xml_node Node) {
    DoBeforeLoadComponent(Component, Node);
    // The reader is a temporary, gone before the after event fires. If ReadAll throws, that event
    // does not fire.
    TReaderFactory::CreateReader(Component, Node)->ReadAll();
    DoAfterLoadComponent(Component, Node);
}

void TLangReader::Translate(TComponent* Component) {
    if (Component == nullptr || !FDocument) return;
    // A form can be loaded twice: from the root here, then from the element bearing its Name,
    // whose values win where both set the same property.
    if (IsFormOrDataModule(Component)) {
        if (pugi::xml_node root = FDocument->Root()) Load(Component, root);
    }
    // Exclusion skips only the component's own named element. The root element above has already
    // been applied, and owned components are still visited below.
    if (!Component->Name().empty() && !IsExcluded(Component->Name())) {
        if (pugi::xml_node node = FindLanguageElement(*FDocument, Component->Name()))
            Load(Component, node);
    }
    // A handler or a setter may add components: the count is read each time.
    for (int i = 0; i < Component->ComponentCount(); ++i) Translate(Component->Components(i));
}

} // namespace kqxr
