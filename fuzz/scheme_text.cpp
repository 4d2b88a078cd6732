// Arbitrary scheme texts restored into a condition form with one control of
// each kind a scheme stores, and arbitrary required-field lists. The input
// is the field list, a NUL byte, then the value text. Restoring never
// raises or crashes, whatever the lines, parts and separators hold.
#include "fuzz/FuzzSupport.h"

#include "controls/SelectPnl.h"
#include "framework/BaseGene.h"
#include "services/ConditionText.h"
#include "framework/FieldCheckItems.h"
#include "framework/FrameworkClasses.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/TabSheet.h"
#include "platform/ui/FormCreation.h"

#include <cstdlib>

namespace {

// Deriving from the framework's own condition form sends the fuzzed text through the inherited
// LoadCondition. The inherited constructors let CreateForm build it, and AddControls must follow,
// since construction alone adds none of the test controls.
class TFuzzSchemeForm : public kqxr::TfrmBaseGene {
public:
    using TfrmBaseGene::TfrmBaseGene;
    // The form is the owner and the tsOption1 page the parent, so the returned pointer serves only
    // for further setup and must not be deleted by the caller.
    template <class T> T* Add(const char* name) {
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(tsOption1);
        return control;
    }
    // Meant to run once per form, as a second run would repeat the control names. The select
    // panels differ in style: spX and spDate keep the default one.
    void AddControls() {
        Add<vcl::TEdit>("edA");
        auto* combo = Add<vcl::TComboBox>("cbB");
        for (const char* item : {"一", "二", "三"}) combo->Items()->Add(item);
        Add<vcl::TCheckBox>("chkC");
        auto* group = Add<vcl::TRadioGroup>("rgD");
        for (const char* item : {"甲", "乙"}) group->Items()->Add(item);
        Add<vcl::TMemo>("meE");
        Add<vcl::TMaskEdit>("edDay");
        Add<kqxr::TSelectPanel>("spX");
        Add<kqxr::TSelectPanel>("spL")->SetStyle(kqxr::sp_Discrete);
        Add<kqxr::TSelectPanel>("spU")->SetStyle(kqxr::sp_UserChoice);
        Add<kqxr::TSelectPanel>("spDate");
        AddDateFields("edDay,spDate");
    }
};

// The form is built on the first call and reused for every later input, so what one input left in
// the controls is still there for the next. The scratch files, both environment variables and the
// class registration come before CreateForm.
TFuzzSchemeForm& Form() {
    static TFuzzSchemeForm* form = [] {
        const std::string root = fuzz::ScratchFolder();
        fuzz::WriteFile(root + "registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\VKR\\Relvane]\nClientPath=" + root +
                                                   "\nServerPath=" + root + "\nProfileType=0\n");
        fuzz::WriteFile(root + "RelvaneC.ini", "[CodePage]\nUICodePage=936\nDBCodePage=936\n");
        ::setenv("VKR_REGISTRY", (root + "registry.ini").c_str(), 1);
        ::setenv("VKR_ACP", "936", 1);
        kqxr::RegisterFrameworkClasses();
        auto* made = vcl::CreateForm<TFuzzSchemeForm>(nullptr);
        made->AddControls();
        return made;
    }();
    return *form;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::Text(data, size));
    // Only the first NUL splits: "edA", NUL, "x" gives the fields "edA" and the values "x", and
    // later NULs stay in the values. Without a NUL the whole input is the field list.
    const std::size_t cut = input.find('\0');
    const std::string fields = input.substr(0, cut);
    const std::string values = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    // Even an empty value text must split into at least one part, for each of the three
    // separators.
    for (char separator : {kqxr::kSchemePartSep, kqxr::kSchemeCellSep, kqxr::kSchemeRowEnd})
        fuzz::Check(!kqxr::SplitSchemeText(values, separator).empty());
    (void)kqxr::ParseRequiredItems(fields);
    try {
        (void)Form().LoadCondition(fields, values);
    } catch (const std::exception&) {
        fuzz::Check(false); // restoring a scheme must not raise
    }
    return 0;
}
