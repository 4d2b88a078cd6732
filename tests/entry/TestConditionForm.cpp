/*
 * Implements a steerable form and the binding through which a controller creates it. The
 * constructor ties the form's events to handlers that mostly write to the log. Start-up and
 * run-parameter calls follow static switches, which outlive a single form, so a test has to set
 * them before the call and reset them afterwards.
 */
#include "tests/entry/TestConditionForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/MessageQueue.h"

namespace entry_test {

const vcl::TClassInfo& TTestConditionForm::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TTestConditionForm>("TTestConditionForm").Build();
    return info;
}

TTestConditionForm::TTestConditionForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("frmTestCondition");
    OnShow = vcl::MakeEvent<&TTestConditionForm::FormShow>(this);
    OnHide = vcl::MakeEvent<&TTestConditionForm::FormHide>(this);
    OnClose = vcl::MakeEvent<&TTestConditionForm::FormClose>(this);
    OnDestroy = vcl::MakeEvent<&TTestConditionForm::FormDestroy>(this);
}

TTestConditionForm::~TTestConditionForm() = default;

bool TTestConditionForm::InitForm(const vcl::Variant& Params) {
    // Counted before the check, so a refused second call shows up too. A non-empty company marks
    // the form as initialised.
    ++InitCalls;
    if (!FCompanyID.empty()) return false;
    FUserID = Params[0].AsString();
    FCompanyID = Params[1].AsString();
    FProgramCode = "KQXR52";
    FProgramName = "应收帐款明细表";
    // Posted, not sent: the close waits in the queue until messages are next processed, after
    // InitForm has returned. With FailInit the fields are filled all the same.
    if (CloseDuringInit) vcl::PostMessage(Handle(), vcl::WM_CLOSE);
    return !FailInit;
}

void TTestConditionForm::ApplyRunParams(const vcl::Variant& Params) {
    // Recorded before the throw, so refused parameters are in Applied as well.
    Applied.push_back(Params);
    if (RaiseOnApply) throw vcl::EVariantError("the form refuses these values");
}

void TTestConditionForm::FormShow(vcl::TObject*) { Add("form:show"); }
void TTestConditionForm::FormHide(vcl::TObject*) { Add("form:hide"); }
void TTestConditionForm::FormClose(vcl::TObject*, vcl::TCloseAction& Action) { Action = vcl::caFree; }
void TTestConditionForm::FormDestroy(vcl::TObject*) { Add("form:destroy"); }

} // namespace entry_test

namespace kqxr {

entry_test::TTestConditionForm*
TControllerFormBinding<entry_test::TTestConditionForm>::NewForm(const vcl::TClassInfo& cls) {
    // Created without an owner, so the caller must free the returned form; one of the wrong class
    // is deleted here before the throw.
    vcl::TCustomForm* form = vcl::CreateForm(cls, nullptr);
    auto* condition = dynamic_cast<entry_test::TTestConditionForm*>(form);
    if (condition == nullptr) {
        delete form;
        throw vcl::EInvalidOperation(cls.Name() + " is not a condition form class");
    }
    return condition;
}

const void* TControllerFormBinding<entry_test::TTestConditionForm>::ModuleAddress() {
    return &Bound;
}

} // namespace kqxr
