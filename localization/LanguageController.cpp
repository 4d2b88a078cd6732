#include "localization/LanguageController.h"

#include "localization/LanguageText.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/os/Files.h"

namespace kqxr {

using namespace vcl;

const TClassInfo& TVkLangController::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TVkLangController>("TVkLangController")
        .Property<&TVkLangController::Active, &TVkLangController::SetActive>("Active")
        .Property<&TVkLangController::LangPackageName, &TVkLangController::SetLangPackageName>(
            "LangPackageName")
        .Property<&TVkLangController::DesignType, &TVkLangController::SetDesignType>("DesignType")
        .Build();
    return info;
}

TVkLangController::TVkLangController(TComponent* owner) : TComponent(owner) {}

TVkLangController::~TVkLangController() = default;

bool TVkLangController::Active() const { return FReader != nullptr; }

void TVkLangController::SetActive(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = value;
        return;
    }
    if (value == Active()) return;
    if (value) Open();
    else Close();
}

void TVkLangController::Loaded() {
    TComponent::Loaded();
    if (FStreamedActive) SetActive(true);
}

void TVkLangController::SetFileName(const std::string& value) {
    if (value == FFileName) return;
    FFileName = value;
    Close();
}

void TVkLangController::SetLangPackageName(const std::string& value) {
    if (value == FLangPackageName) return;
    FLangPackageName = value;
    SetFileName(GetLanguageFolder(FDesignType == dtServer) + value + ".Lng");
}

TLangReader* TVkLangController::Reader() const {
    if (!FReader) throw LanguageControllerError("No active LanguageController!");
    return FReader.get();
}

void TVkLangController::Open() {
    Close();
    if (FFileName.empty() || !FileExists(FFileName))
        throw LanguageControllerError("Cannot Find File " + FFileName + "!");
    FReader = std::make_unique<TLangReader>(FFileName);
}

void TVkLangController::Close() { FReader.reset(); }

} // namespace kqxr
