// A condition form with the shape the controller relies on (the fields and
// operations of TfrmBaseGene it touches), small enough to steer from a test:
// it records its own OnShow / OnHide / OnDestroy and every run-parameter
// call into a shared log, and can be told to fail its start-up, to close
// itself during it, or to raise while applying run parameters.
#pragma once

#include "entry/DLLRPCtrllerOf.h"

#include "platform/ui/Form.h"
#include "platform/variant/Variant.h"

#include <string>
#include <vector>

namespace entry_test {

class TTestConditionForm : public vcl::TForm {
    VCL_CLASS(TTestConditionForm, vcl::TForm)

public:
    explicit TTestConditionForm(vcl::TComponent* owner);
    ~TTestConditionForm() override;

    // The fields the controller reads and writes.
    vcl::Variant FHostObject;
    std::string FUserID;
    std::string FCompanyID;
    std::string FFrameworkVersion = "870401-0.00.00";
    std::string FProgramCode;
    std::string FProgramName;
    vcl::Variant FResultData;
    int FResultCode = 0;
    std::string FModulePath;

    void SetModulePath(const std::string& Path) { FModulePath = Path; }
    // False when already initialised or told to fail; posts a close request
    // to itself when told to.
    virtual bool InitForm(const vcl::Variant& Params);
    // Records Params; raises when told to.
    void ApplyRunParams(const vcl::Variant& Params);

    void FormShow(vcl::TObject* Sender);
    void FormHide(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);

    // What the form does next (set before the controller runs it).
    static inline bool FailInit = false;
    static inline bool CloseDuringInit = false;
    static inline bool RaiseOnApply = false;
    // The shared record: "form:show", "form:hide", "form:destroy", ...
    static inline std::vector<std::string>* Log = nullptr;
    // Every Params ApplyRunParams received, in order.
    static inline std::vector<vcl::Variant> Applied;
    static inline int InitCalls = 0;

private:
    void Add(const std::string& line) {
        if (Log != nullptr) Log->push_back(line);
    }
};

} // namespace entry_test

namespace kqxr {

template <> struct TControllerFormBinding<entry_test::TTestConditionForm> {
    static constexpr const char* ControllerClassName = "TTestRPCtrller";
    // What CreateForm makes its forms from; a test may clear it.
    static inline const vcl::TClassInfo* Bound = nullptr;
    static const vcl::TClassInfo* FormClass() { return Bound; }
    static entry_test::TTestConditionForm* NewForm(const vcl::TClassInfo& cls);
    static const void* ModuleAddress();
};

} // namespace kqxr

namespace entry_test {
using TTestRPCtrller = kqxr::TDLLRPCtrllerOf<TTestConditionForm>;
}
