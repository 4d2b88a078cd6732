/*
 * Opens a language document from an XML text or a file and keeps a reader on it for translating
 * components. Active is derived from the document, so SetActive only chooses between Open and
 * Close; while the form is loading it stores the wish and Loaded acts on it. The XML text and the
 * file name exclude each other: setting either one clears the other and closes the document.
 */
#include "localization/LangBaseController.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Text.h"

namespace kqxr {

using namespace vcl;

namespace {

// The module's texts for the controller's two errors.
const char* const sCannotFindFile = "Cannot Find File %s!";
const char* const sNoActiveController = "No active LanguageController!";

std::string CannotFindFile(const std::string& fileName) {
    return StringReplace(sCannotFindFile, "%s", fileName);
}

} // namespace

const TClassInfo& TLanguageController::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TLanguageController>("TLanguageController").Build();
    return info;
}

TLanguageController::TLanguageController(TComponent* owner)
    : TComponent(owner), FXMLText(std::make_unique<TStringList>()),
      FExcludeControls(std::make_unique<TStringList>()) {
    FXMLText->OnChange = MakeEvent<&TLanguageController::XMLTextChanged>(this);
    FExcludeControls->OnChange = MakeEvent<&TLanguageController::ExcludeControlsChanged>(this);
}

// No close events: the owner that handles them may be half destroyed.
TLanguageController::~TLanguageController() {
    FXMLText->OnChange = nullptr;
    FExcludeControls->OnChange = nullptr;
    Release();
}

bool TLanguageController::Active() const { return FDocument && FDocument->Root(); }

void TLanguageController::SetActive(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = value;
        return;
    }
    if (value == Active()) return;
    if (value) Open();
    else Close();
}

void TLanguageController::Loaded() {
    TComponent::Loaded();
    // The base call comes first: were csLoading still set, SetActive would only store the value
    // again.
    if (FStreamedActive) SetActive(true);
}

void TLanguageController::SetFileName(const std::string& value) {
    if (value == FFileName) return;
    FFileName = value;
    // The new name survives the change handler this may run, since the list is blank by then.
    // Close is still called directly, because that handler returns early while loading.
    FXMLText->Clear();
    Close();
}

TStrings* TLanguageController::XMLText() const { return FXMLText.get(); }

void TLanguageController::SetXMLText(TStrings* value) {
    if (value == nullptr) FXMLText->Clear();
    else FXMLText->Assign(value);
}

TStrings* TLanguageController::ExcludeControls() const { return FExcludeControls.get(); }

void TLanguageController::SetExcludeControls(TStrings* value) {
    if (value == nullptr) FExcludeControls->Clear();
    else FExcludeControls->Assign(value);
}

// Blank lines alone do not count as text, so Open then falls back to the file.
bool TLanguageController::HasXMLText() const { return !Trim(FXMLText->Text()).empty(); }

void TLanguageController::XMLTextChanged(TObject*) {
    // Keeps a text streamed in during loading from wiping the file name.
    if (ComponentState().Contains(csLoading)) return;
    if (HasXMLText()) FFileName.clear();
    Close();
}

void TLanguageController::ExcludeControlsChanged(TObject*) {
    if (FReader) FReader->SetExcludeControls(FExcludeControls.get());
}

// The controller keeps ownership; the pointer dies with the next close, including one caused by a
// new FileName or XMLText.
TLangReader* TLanguageController::Reader() const {
    if (!Active()) throw LanguageControllerError(sNoActiveController);
    return FReader.get();
}

void TLanguageController::Open() {
    DoBeforeOpen();
    Release();
    std::string reason;
    TLangDocumentRef document;
    if (HasXMLText()) {
        document = ParseLanguageText(FXMLText->Text(), reason);
    } else {
        if (FFileName.empty()) throw LanguageControllerError(CannotFindFile(FFileName));
        document = LoadLanguageFile(FFileName, reason);
    }
    // Nothing is stored until parsing succeeds, so a failure leaves the controller closed and
    // AfterOpen unfired.
    if (!document) throw LanguageControllerError(reason);
    FDocument = std::move(document);
    FReader = std::make_unique<TLangReader>(FDocument);
    FReader->SetExcludeControls(FExcludeControls.get());
    // A handler assigned to the controller after this point reaches the reader only at the next
    // opening.
    FReader->BeforeLoadComponent = BeforeLoadComponent;
    FReader->AfterLoadComponent = AfterLoadComponent;
    DoAfterOpen();
}

void TLanguageController::Close() {
    if (!Active()) {
        Release();
        return;
    }
    // The document is still open here, so a BeforeClose handler can use Reader; by AfterClose that
    // call raises.
    DoBeforeClose();
    Release();
    DoAfterClose();
}

// The reader goes before the document it was built on.
void TLanguageController::Release() {
    FReader.reset();
    FDocument.reset();
}

void TLanguageController::DoAfterClose() {
    if (AfterClose) AfterClose(this);
}
void TLanguageController::DoAfterOpen() {
    if (AfterOpen) AfterOpen(this);
}
void TLanguageController::DoBeforeClose() {
    if (BeforeClose) BeforeClose(this);
}
void TLanguageController::DoBeforeOpen() {
    if (BeforeOpen) BeforeOpen(this);
}
void TLanguageController::DoAfterLoadComponent(TComponent* Component, pugi::xml_node Node) {
    if (AfterLoadComponent) AfterLoadComponent(Component, Node);
}
void TLanguageController::DoBeforeLoadComponent(TComponent* Component, pugi::xml_node Node) {
    if (BeforeLoadComponent) BeforeLoadComponent(Component, Node);
}

} // namespace kqxr
