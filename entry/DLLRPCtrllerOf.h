// TDLLRPCtrllerOf<TForm>: the controller of report programs, written once
// for any condition-form class with the shape of TfrmBaseGene (its fields
// FUserID .. FResultData, SetModulePath, InitForm, ApplyRunParams and the
// platform form underneath). The module instantiates it for TfrmBaseGene
// (DLLRPCtrller.h: TDLLRPCtrller); tests instantiate it for a small form of
// the same shape, so the controller is checked without the whole framework.
//
// A form class is plugged in through TControllerFormBinding<TForm>, which
// gives the controller's class name, the class reference the forms are made
// from, how to make one, and an address inside the library (the module's
// file name is read from it).
//
// The controller owns the form: it creates it with no owner and frees it in
// FreeForm and in its destructor. Every destruction, the form's own closing
// included, passes through DoFormDestroy, which takes the result, notifies
// 304 and forgets the form. A shell may free the controller from its 304
// handler: after the notification neither DoFormDestroy nor FreeForm
// touches a member unless FAlive says the controller is still there.
#pragma once

#include "entry/DLLBaseCtrller.h"
#include "entry/DLLFunc.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Events.h"
#include "platform/os/DynLib.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/CustomForm.h"

#include <memory>
#include <string>

namespace kqxr {

// Specialised for each form class a controller drives:
//   static constexpr const char* ControllerClassName;
//   static const vcl::TClassInfo* FormClass();        // nil: not bound
//   static TForm* NewForm(const vcl::TClassInfo& cls); // no owner
//   static const void* ModuleAddress();               // any address in the library
template <class TForm> struct TControllerFormBinding;

template <class TForm> class TDLLRPCtrllerOf : public TDLLBaseController {
    VCL_CLASS(TDLLRPCtrllerOf, TDLLBaseController)
    using TBinding = TControllerFormBinding<TForm>;

public:
    TDLLRPCtrllerOf() = default;
    ~TDLLRPCtrllerOf() override {
        if (Form != nullptr) FreeForm();
        *FAlive = false;
    }

    // ------------------------------------------------ fields (in this order)
    TForm* Form = nullptr;            // nil when none exists
    vcl::TNotifyEvent SavedOnShow;    // the form's own handlers, saved when hooked
    vcl::TNotifyEvent SavedOnHide;
    vcl::TNotifyEvent SavedOnDestroy;

    // ------------------------------------------------------------ operations
    void GetVersion(vcl::WideString& Value) override {
        if (Form != nullptr) Value = vcl::Utf8ToWide(Form->FFrameworkVersion);
    }

    bool GetVisible() override { return Form != nullptr && Form->Visible(); }

    void SetVisible(bool Value) override {
        if (Form == nullptr) return;
        Form->SetVisible(Value);
        if (!Value || Form == nullptr) return; // OnShow may have closed it
        if (Form->WindowState() == vcl::wsMinimized) Form->SetWindowState(vcl::wsNormal);
        // To the foreground: activate it, unless a modal loop keeps it disabled.
        if (Form->Visible() && Form->Enabled()) Form->SetFocus();
    }

    vcl::HWND GetHandle() override { return Form != nullptr ? Form->Handle() : 0; }

    int CreateForm(const vcl::Variant& Params) override {
        int result = -1;
        const vcl::Variant params = Params; // a private copy for the form
        if (Form == nullptr) {
            const vcl::TClassInfo* cls = TBinding::FormClass();
            if (cls == nullptr) throw vcl::Exception(InternalErrorText("frmBaseGeneClass"));
            Form = TBinding::NewForm(*cls);
            Form->SetModulePath(vcl::ModuleFileNameOf(TBinding::ModuleAddress()));
            Form->FHostObject = HostObject;
            DoFormCreated(this);
            // The shell's handler may have freed the form already.
            if (Form == nullptr) return result;
            // Hooked once per form, here only: a second CreateForm on the same
            // form must not chain the controller in twice.
            SavedOnShow = Form->OnShow;
            SavedOnHide = Form->OnHide;
            SavedOnDestroy = Form->OnDestroy;
            Form->OnShow = vcl::MakeEvent<&TDLLRPCtrllerOf::DoFormShow>(this);
            Form->OnHide = vcl::MakeEvent<&TDLLRPCtrllerOf::DoFormHide>(this);
            Form->OnDestroy = vcl::MakeEvent<&TDLLRPCtrllerOf::DoFormDestroy>(this);
        }
        if (Form->InitForm(params)) result = 0;
        return result;
    }

    int RunWithParams(const vcl::Variant& Params) override {
        if (Form == nullptr || vcl::VarIsNull(Params) || !vcl::VarIsArray(Params)) return -1;
        try {
            Form->ApplyRunParams(Params[1]);
            return 0;
        } catch (...) {
            return -1; // whatever the form applied before the failure stays
        }
    }

    int ReceiveMessage(int MsgType, std::uint32_t, const vcl::Variant& Data) override {
        if ((MsgType != 5 && MsgType != 9) || Form == nullptr) return -1;
        try {
            Form->ApplyRunParams(Data);
            return 0;
        } catch (...) {
            return -1;
        }
    }

    vcl::Variant ShowModal() override {
        if (Form == nullptr) return vcl::Variant(int(vcl::mrCancel));
        return vcl::Variant(int(Form->ShowModal()));
    }

    void FreeForm() override {
        if (Form == nullptr || FFormDying ||
            Form->ComponentState().Contains(vcl::csDestroying))
            return;
        TForm* doomed = Form;
        const std::shared_ptr<bool> alive = FAlive;
        delete doomed; // OnDestroy -> DoFormDestroy clears Form (and 304 may free this)
        if (*alive) Form = nullptr;
    }

    int GetProgramInfo(vcl::Variant& Info) override {
        if (Form == nullptr) return -1;
        Info = vcl::VarArrayOf({vcl::Variant(Form->FUserID), vcl::Variant(Form->FCompanyID),
                                vcl::Variant(Form->FProgramCode), vcl::Variant(Form->FProgramName)});
        return 0;
    }

    bool IsFormFreed() override { return Form == nullptr; }

    void DoFormShow(vcl::TObject* Sender) override {
        if (SavedOnShow) SavedOnShow(Sender);
        inherited::DoFormShow(Sender);
    }

    void DoFormHide(vcl::TObject* Sender) override {
        if (SavedOnHide) SavedOnHide(Sender);
        inherited::DoFormHide(Sender);
    }

    void DoFormDestroy(vcl::TObject* Sender) override {
        if (Form != nullptr) {
            // While the shell hears 304 the form is still there but going:
            // FreeForm must not free it a second time.
            FFormDying = true;
            const std::shared_ptr<bool> alive = FAlive;
            struct TClear {
                TDLLRPCtrllerOf& Self;
                const std::shared_ptr<bool>& Alive;
                ~TClear() {
                    if (!*Alive) return; // freed by the shell at 304
                    Self.Form = nullptr;
                    Self.FFormDying = false;
                }
            } clear{*this, alive};
            ResultCode = Form->FResultCode;
            ResultData = Form->FResultData;
            if (SavedOnDestroy) SavedOnDestroy(Sender);
            inherited::DoFormDestroy(Sender);
            return;
        }
        Form = nullptr;
    }

private:
    bool FFormDying = false;
    // False once the destructor has run; shared with the frames that
    // notify, so they can tell.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

template <class TForm> const vcl::TClassInfo& TDLLRPCtrllerOf<TForm>::StaticClassInfo() {
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TDLLRPCtrllerOf>(TControllerFormBinding<TForm>::ControllerClassName)
            .Build();
    return info;
}

} // namespace kqxr
