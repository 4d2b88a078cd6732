/*
 * Prepares a form once its form file is loaded and applies the language files of its classes when
 * it shows. Loaded finds the converter and the controller by name; this must come before
 * FormCreate, whose work on the components asks the converter for the code page. FormShow leads
 * through LoadLanguage and ApplyLanguageFiles to ApplyChain, which points the one controller at
 * each class's file in turn and has its reader translate the target. Methods that use either
 * component go through Need, which raises EInvalidOperation when it is absent.
 */
#include "localization/VKForm.h"

#include "controls/F2Button.h"
#include "controls/GSpdBtn.h"
#include "controls/SelectPnl.h"
#include "controls/VkBtnDBCombo.h"
#include "controls/VkrEdit.h"
#include "localization/CodeConverter.h"
#include "localization/LanguageController.h"
#include "localization/LanguageText.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TypInfo.h"
#include "platform/os/Files.h"
#include "platform/render/DisabledGlyph.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/SpeedButton.h"
#include "services/AlertLog.h"
#include "services/PropUtils.h"
#include "services/ReleaseLine.h"

namespace kqxr {

using namespace vcl;

// The form file binds its events by these two names, so they must match the names used there.
const TClassInfo& TVKForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVKForm>("TVKForm")
        .Method<&TVKForm::FormCreate>("FormCreate")
        .Method<&TVKForm::FormShow>("FormShow")
        .Build();
    return info;
}

TVKForm::TVKForm(TComponent* owner) : TForm(owner) {}

TVKForm::~TVKForm() = default;

void TVKForm::Loaded() {
    TForm::Loaded();
    // A component that is absent or of another class gives nullptr here without an error; the
    // first use through Need reports it.
    VkConverter = dynamic_cast<TCodeConverter*>(FindComponent("VkConverter"));
    LangController = dynamic_cast<TVkLangController*>(FindComponent("LangController"));
}

namespace {

// The components come from the form file; a form made without it has none.
template <class T> T& Need(T* component, const char* name) {
    if (component == nullptr)
        throw EInvalidOperation(std::string("TVKForm: the component ") + name +
                                " is missing (the form file was not loaded)");
    return *component;
}

} // namespace

void TVKForm::FormCreate(TObject* Sender) {
    Converted = false;
    LoadLanguageOnShow = true;
    for (int i = 0; i < ComponentCount(); ++i) PrepareComponent(Components(i));
}

namespace {

// A glyph of one image gets its disabled image beside it.
template <class T> void AddDisabledGlyph(T* button) {
    // The test for exactly one image also makes a second pass harmless: the count is 2 afterwards,
    // so the glyph is not extended again. A null button is accepted because the owners' accessors
    // are passed in directly.
    if (button == nullptr || button->NumGlyphs() != 1 || button->Glyph().Empty()) return;
    button->SetGlyph(render::AppendDisabledGlyph(button->Glyph()));
    button->SetNumGlyphs(2);
}

} // namespace

// Input method, the Western font and the disabled images of button glyphs:
// the form's own buttons, and the buttons that an edit or a combo box with
// a lookup button and a selection panel own (the form's component list
// does not reach those).
void TVKForm::PrepareComponent(TComponent* Component) {
    // Components of any class arrive here, so a property is looked up by name before it is set.
    if (HasPropByName(Component, "ImeName")) SetStrPropByName(Component, "ImeName", "");
    if (GetUICodePage() == "437" && HasPropByName(Component, "Font")) {
        SetPropByPath(Component, "Font.Charset", 134);
        SetPropByPath(Component, "Font.Name", "Tahoma");
    }
    // The earlier release line leaves the glyphs as they are.
    if (!ReleaseLine().DisabledButtonGlyphs) return;
    // The first matching class decides: an edit without a button ends the chain and is not tried
    // as another kind.
    if (auto* edit = dynamic_cast<TVkEdit*>(Component)) AddDisabledGlyph(edit->Button());
    else if (auto* combo = dynamic_cast<TVkBtnDBCombo*>(Component)) AddDisabledGlyph(combo->Button());
    else if (auto* speed = dynamic_cast<TSpeedButton*>(Component)) AddDisabledGlyph(speed);
    else if (auto* bit = dynamic_cast<TBitBtn*>(Component)) AddDisabledGlyph(bit);
    else if (auto* panel = dynamic_cast<TSelectPanel*>(Component)) {
        AddDisabledGlyph(panel->BeginButton());
        AddDisabledGlyph(panel->EndButton());
        AddDisabledGlyph(panel->ListButton());
    }
}

// Runs on every showing, not just the first. Clearing LoadLanguageOnShow after FormCreate turns it
// off.
void TVKForm::FormShow(TObject* Sender) {
    if (LoadLanguageOnShow) LoadLanguage(true);
}

void TVKForm::ConvertOnce() {
    if (Converted) return;
    Need(VkConverter, "VkConverter").ConvertForm(this);
    // Set only after ConvertForm returns, so a conversion that raises can be tried again by the
    // next call.
    Converted = true;
}

int TVKForm::ShowMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                               TMsgDlgButtons Buttons) {
    return Need(VkConverter, "VkConverter").ShowMessageDialog(Msg, DlgType, Buttons);
}

std::string TVKForm::GetSystemCodePage() const {
    return Need(VkConverter, "VkConverter").SystemCodePage();
}
std::string TVKForm::GetUICodePage() const { return Need(VkConverter, "VkConverter").UICodePage(); }
TConvertMode TVKForm::GetUIConvertMode() const {
    return Need(VkConverter, "VkConverter").UIConvertMode();
}
TConvertMode TVKForm::GetDBConvertMode() const {
    return Need(VkConverter, "VkConverter").DBConvertMode();
}

// Goes through the virtual method, so a descendant's override of ApplyLanguageFiles also takes
// effect when the form shows.
void TVKForm::LoadLanguage(bool WithAncestors) { ApplyLanguageFiles(this, WithAncestors); }

void TVKForm::GetLangText(const std::string& FileName, const std::string& Id, std::string& Text,
                          bool ConvertDefault, const std::string& Default) {
    std::string d = Default;
    // Only the default is converted, and in a copy; a text found in the language file does not
    // pass through DesignToUI.
    if (ConvertDefault) d = Need(VkConverter, "VkConverter").DesignToUI(Default).AsString();
    ReadLanguageText(Need(LangController, "LangController").DesignType() == dtServer, FileName,
                     Id, Text, d);
}

void TVKForm::ApplyLanguageFiles(TComponent* Target, bool WithAncestors) {
    ApplyChain(Target, WithAncestors, false);
}

void TVKForm::ApplyDerivedLanguageFiles(TComponent* Target, bool WithAncestors) {
    ApplyChain(Target, WithAncestors, true);
}

// Without ancestors the result is just the target's own class, and StopAtVKForm has no effect. For
// a TfrmA derived directly from TVKForm, the full chain is TVKForm, TfrmA; with StopAtVKForm it is
// TfrmA alone.
std::vector<std::string> TVKForm::LanguageClassChain(TComponent* Target, bool WithAncestors,
                                                     bool StopAtVKForm) const {
    std::vector<std::string> names;
    if (Target == nullptr) return names;
    if (!WithAncestors) {
        names.push_back(Target->ClassName());
        return names;
    }
    // A target that does not descend from TForm meets neither stop, so the walk runs up to the
    // root class.
    for (const TClassInfo* cls = &Target->ClassInfo(); cls != nullptr; cls = cls->Parent()) {
        if (cls == &TForm::StaticClassInfo()) break;
        if (StopAtVKForm && cls == &TVKForm::StaticClassInfo()) break;
        // The walk goes from derived to base; inserting at the front turns the order round.
        names.insert(names.begin(), cls->Name());
    }
    return names;
}

void TVKForm::ApplyChain(TComponent* Target, bool WithAncestors, bool StopAtVKForm) {
    TVkLangController& controller = Need(LangController, "LangController");
    // Base classes come first, so where two files give a text for the same component, that of the
    // more derived class is applied last and stays.
    for (const std::string& name : LanguageClassChain(Target, WithAncestors, StopAtVKForm)) {
        // Naming the package closes the controller, so this must come before SetActive; otherwise
        // the reader would not belong to this class's file.
        controller.SetLangPackageName(name);
        // Having no file for a class is normal and is passed over without a log entry.
        if (!FileExists(controller.FileName())) continue;
        // A broken file keeps the design texts of its class and is logged;
        // the other files and the rest of the showing still run.
        try {
            controller.SetActive(true);
            controller.Reader()->Translate(Target);
        } catch (const Exception& e) {
            WriteAlertLog(kLanguageLogName, controller.FileName() + ": " + e.ClassName() + ": " +
                                                e.Message(), "D");
        }
    }
}

} // namespace kqxr
