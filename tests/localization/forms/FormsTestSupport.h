// Fixtures of the tests that show the four form classes under a user
// interface code page: a scratch installation (optionally with the shipped
// language files), a shell host whose validator and lookup service answer
// what a test sets, and the receivable form started and shown.
#pragma once

#include "tests/localization/CodeConverterTestSupport.h"
#include "tests/report/Kqxr52TestSupport.h"

#include "controls/ExtPage.h"
#include "platform/render/FontSystem.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/window/PaintManager.h"
#include "platform/window/Snapshot.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace forms_test {

using vcl::Variant;

// The repository's shipped language files.
inline std::string ShippedLanguageFolder() {
    return std::filesystem::path(KQXR_TEST_DATA "/../../../../data/lang/MultiLanguage").lexically_normal();
}

inline Variant Record(const std::vector<std::string>& cells) {
    return vcl::VarArrayOf(std::vector<Variant>(cells.begin(), cells.end()));
}

inline Variant Records(const std::vector<std::vector<std::string>>& rows) {
    std::vector<Variant> records;
    for (const auto& row : rows) records.push_back(Record(row));
    return vcl::VarArrayOf(records);
}

// Real text metrics and pictures: the pinned fonts, Han text shaped for the
// code page, the paint manager started (its measurer sizes the controls).
inline void UseRealFonts(int uiCodePage) {
    if (!vcl::render::TFontSystem::IsConfigured())
        vcl::render::TFontSystem::ConfigurePinned(
            std::filesystem::path(KQXR_TEST_DATA "/../../../../data/fonts/fonts.conf").lexically_normal());
    vcl::render::TFontSystem::SetUICodePage(uiCodePage);
    vcl::TPaintManager::Start();
}

// Pictures every page of the form's page control, the hidden ones too,
// as <prefix><page>.png in the test's temporary folder; calls `check` on
// each page while it is the active one.
template <class TCheck> void EveryPage(kqxr::TfrmBaseGene& form, const std::string& prefix, TCheck check) {
    for (int p = 0; p < form.pgOption->PageCount(); ++p) {
        vcl::TTabSheet* sheet = form.pgOption->Pages(p);
        const bool tab = sheet->TabVisible();
        sheet->SetTabVisible(true);
        form.pgOption->SetActivePage(sheet);
        check(*sheet);
        vcl::SnapshotPNG(form, testing::TempDir() + prefix + sheet->Name() + ".png");
        sheet->SetTabVisible(tab);
    }
}

// What the master tables answer, as the database holds it (GB texts).
struct TMasters {
    // The currency master's record of a code, by code.
    std::map<std::string, std::vector<std::string>> Currencies{{"RMB", {"RMB", "人民币", "¥"}}};
    // The print settings of the program (CMSMT): footer code, may change,
    // (unused), three lines, then the same for the sign-off.
    std::vector<std::string> PrintSettings;
    // Every F2 lookup's answer.
    Variant LookupAnswer;
};

class TValidator : public vcl::TDispatchObject {
public:
    explicit TValidator(const TMasters& masters) : TDispatchObject("Test.Validator") {
        AddProperty("ProductID", [] { return Variant(); }, [](const Variant&) {});
        AddProperty("BaseLimited", [] { return Variant(); }, [](const Variant&) {});
        auto check = [&masters](Args& a) {
            const std::string table = vcl::VarToStr(a[0]);
            const std::string key = vcl::VarIsArray(a[3]) ? vcl::VarToStr(a[3][0]) : vcl::VarToStr(a[3]);
            if (table == "ADMMB" && key == "KQXR52") {
                a[4] = vcl::VarArrayOf({"应收账款报表", "R", "", "", "Y", "", "", "Receivables"});
                return Variant(true);
            }
            if (table == "CMSMF" && masters.Currencies.count(key) != 0) {
                a[4] = Record(masters.Currencies.at(key));
                return Variant(true);
            }
            if (table == "CMSMT" && !masters.PrintSettings.empty()) {
                a[4] = Record(masters.PrintSettings);
                return Variant(true);
            }
            return Variant(false);
        };
        AddMethod("CheckValue", 5, check);
        AddMethod("QueryData", 5, check);
    }
};

class TLookupService : public vcl::TDispatchObject {
public:
    explicit TLookupService(const TMasters& masters) : TDispatchObject("Test.F2Window") {
        AddMethod("ShowInputDay", 1, [](Args&) { return Variant("20040115"); });
        AddMethod("F2GetData", 1, [&masters](Args&) { return masters.LookupAnswer; });
    }
};

class THost : public vcl::TDispatchObject {
public:
    explicit THost(const TMasters& masters) : TDispatchObject("Test.Host") {
        Variant lookup(std::make_shared<TLookupService>(masters));
        Variant counter(std::make_shared<framework_test::TCounter>(kqxr52_test::DefaultOptions()));
        Variant validator(std::make_shared<TValidator>(masters));
        AddProperty("Com_F2Window", [lookup] { return lookup; });
        AddProperty("Com_Counter", [counter] { return counter; });
        AddProperty("Com_Validator", [validator] { return validator; });
        AddProperty("VersionType", [] { return Variant(5); });
        AddProperty("ProductID", [] { return Variant(7); });
        AddMethod("GetMessage", 2, [](Args& a) {
            return Variant(vcl::VarToStr(a[0]) + vcl::VarToStr(a[1]) + "%s");
        });
        AddMethod("CallHelp", 1, [](Args&) { return Variant(); });
    }
};

// The receivable form under a user-interface code page: Start() creates and
// initialises it (InitForm, as CreateForm does), Show() shows it.
class TFormUnderCodePage : public testing::Test {
protected:
    explicit TFormUnderCodePage(const std::string& uiCodePage, bool shippedLanguageFiles = false)
        : Install(uiCodePage), Library(localization_test::BuiltLanguageLibrary()) {
        if (shippedLanguageFiles)
            std::filesystem::copy(ShippedLanguageFolder(), Install.Client() + "MultiLanguage",
                                  std::filesystem::copy_options::recursive);
    }
    void SetUp() override {
        kqxr::RegisterReportClasses();
        vcl::ClearMessageQueue();
        vcl::RegisterOleClass(framework_test::AppServerProgID,
                              [this] { return std::make_shared<kqxr52_test::TAppServer>(Calls); });
    }
    void TearDown() override {
        vcl::UnregisterOleClass(framework_test::AppServerProgID);
        delete Form;
        vcl::ClearMessageQueue();
    }
    bool Start() {
        Form = vcl::CreateForm<kqxr::TfrmKQXR52>(nullptr);
        Form->SetModulePath("/opt/vkr/KQXR52C.so");
        Form->FHostObject = Variant(std::make_shared<THost>(Masters));
        return Form->InitForm(framework_test::StandardParams());
    }

    framework_test::TInstallation Install;
    localization_test::TScopedLanguageLibrary Library;
    kqxr52_test::TCalls Calls;
    TMasters Masters;
    kqxr::TfrmKQXR52* Form = nullptr;
};

} // namespace forms_test
