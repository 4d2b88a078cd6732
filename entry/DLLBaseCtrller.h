// TDLLBaseController: the contract between the client shell and a report
// module. The shell gets one from the module's GetController export, sets
// HostObject and OnNotify, and drives the form through the eighteen virtual
// operations below; the order of the operations and of the four fields is
// part of the contract (the shell compiles against this header).
//
// Every virtual operation is defined in this header, so the class has no key
// function: the shell, which never links the module's libraries, gets its
// own copy of the class's type information and can name the class in its
// notification handler. The class table (StaticClassInfo) lives in the .cpp
// and is only needed where controllers are constructed, in the module.
#pragma once

#include "platform/classes/Method.h"
#include "platform/classes/Object.h"
#include "platform/ui/Messages.h"
#include "platform/rtl/Types.h"
#include "platform/variant/Variant.h"

#include <cstdint>

namespace kqxr {

class TDLLBaseController;

// The shell's notification handler: (Code, Controller). Controller is
// always the controller itself, never the form.
using TControllerNotifyEvent = vcl::TEvent<"TControllerNotifyEvent", int, TDLLBaseController*>;

// Notification codes the shell receives.
inline constexpr int ncFormCreated = 256;   // constructed, before its initialisation
inline constexpr int ncFormShown = 272;     // after the form's own OnShow
inline constexpr int ncFormHidden = 288;    // after the form's own OnHide
inline constexpr int ncFormDestroyed = 304; // ResultCode / ResultData already filled
inline constexpr int ncRequestClose = 320;  // only when the shell calls DoRequestClose

// Result codes left in ResultCode.
inline constexpr int rcNothing = 0;
inline constexpr int rcSubmitted = 1;
inline constexpr int rcCancelled = 2;

class TDLLBaseController : public vcl::TObject {
    VCL_CLASS(TDLLBaseController, vcl::TObject)

public:
    TDLLBaseController() = default;
    ~TDLLBaseController() override = default;

    // ------------------------------------------------ fields (in this order)
    vcl::Variant HostObject;   // the shell's automation object, set before CreateForm
    int ResultCode = rcNothing;
    vcl::Variant ResultData;   // the server's answer of the last submission
    TControllerNotifyEvent OnNotify;

    // ------------------------------------- virtual operations, in slot order
    virtual void GetVersion(vcl::WideString& Value) = 0;                              // 1
    virtual bool GetVisible() = 0;                                                    // 2
    virtual void SetVisible(bool Value) = 0;                                          // 3
    virtual vcl::HWND GetHandle() = 0;                                                // 4
    virtual int CreateForm(const vcl::Variant& Params) = 0;                           // 5
    virtual int RunWithParams(const vcl::Variant& Params) = 0;                        // 6
    virtual int ReceiveMessage(int MsgType, std::uint32_t Reserved,                   // 7
                               const vcl::Variant& Data) = 0;
    virtual vcl::Variant ShowModal() = 0;                                             // 8
    virtual void FreeForm() = 0;                                                      // 9
    virtual int GetProgramInfo(vcl::Variant& Info) = 0;                               // 10
    virtual bool IsFormFreed() = 0;                                                   // 11
    virtual void DoFormCreated(vcl::TObject* Sender) { Notify(ncFormCreated, Sender); }    // 12
    virtual void DoFormShow(vcl::TObject* Sender) { Notify(ncFormShown, Sender); }         // 13
    virtual void DoFormHide(vcl::TObject* Sender) { Notify(ncFormHidden, Sender); }        // 14
    virtual void DoFormDestroy(vcl::TObject* Sender) { Notify(ncFormDestroyed, Sender); }  // 15
    virtual void DoRequestClose() { Notify(ncRequestClose, this); }                        // 16
    // Tells the shell, with the controller as the argument whatever Sender is.
    virtual void Notify(int Code, vcl::TObject* Sender) {                                  // 17
        if (OnNotify) OnNotify(Code, this);
    }
    virtual void AfterNotify() {}                                                          // 18
};

// A class reference to a controller class: makes a new instance of it.
using TDLLControllerClass = TDLLBaseController* (*)();

template <class T> TDLLBaseController* NewController() { return new T; }

} // namespace kqxr
