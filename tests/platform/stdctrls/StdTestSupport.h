// The fixture of the standard-control tests: a shown, active form to put
// controls on, an empty queue, and a log of events.
#pragma once

#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/StdCtrlsClasses.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace std_test {

using namespace vcl;

// Event handlers that write "event:sender[:detail]" lines into Log.
class TEventLog : public TComponent {
    VCL_CLASS(TEventLog, TComponent)

public:
    using TComponent::TComponent;

    void Click(TObject* sender) { Add("click", sender); }
    void Change(TObject* sender) { Add("change", sender); }
    void Select(TObject* sender) { Add("select", sender); }
    void Show(TObject* sender) { Add("show", sender); }
    void Hide(TObject* sender) { Add("hide", sender); }
    void Exit(TObject* sender);
    void Changing(TObject* sender, bool& allow);
    void SelectCell(TObject* sender, int col, int row, bool& canSelect);
    void SetEditText(TObject* sender, int col, int row, const std::string& value);

    static std::string NameOf(TObject* sender);
    void Add(const std::string& event, TObject* sender, const std::string& detail = {});

    std::vector<std::string> Log;
    bool Allow = true;                 // the answer of Changing and SelectCell
    TWinControl* KeepFocusOn = nullptr; // Exit gives the focus back to it
};

class StdCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new control of type T on the form (or on parent), with a name.
    template <class T> T* Make(const std::string& name, TWinControl* parent = nullptr) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent != nullptr ? parent : form.get());
        return c;
    }

    std::unique_ptr<TForm> form;
    TEventLog* log = nullptr;
    std::vector<std::string> unanswered;
};

} // namespace std_test
