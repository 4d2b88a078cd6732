/*
 * Turns control events into text lines and prepares the form that control tests run on. Handlers
 * log through Add, so a test compares plain strings; those that can refuse a change log first and
 * then answer from Allow. The fixture clears the queue, creates a form that owns the log, and at
 * teardown fails the test if unanswered still has entries.
 */
#include "tests/platform/stdctrls/StdTestSupport.h"

#include "platform/classes/ClassBuilder.h"

namespace std_test {

const TClassInfo& TEventLog::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TEventLog>("TEventLog").Build();
    return info;
}

std::string TEventLog::NameOf(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c != nullptr ? c->Name() : std::string("?");
}

void TEventLog::Add(const std::string& event, TObject* sender, const std::string& detail) {
    Log.push_back(event + ":" + NameOf(sender) + (detail.empty() ? "" : ":" + detail));
}

void TEventLog::Exit(TObject* sender) {
    Add("exit", sender);
    // Taking the focus back inside the exit event is how a test refuses a focus change.
    if (KeepFocusOn != nullptr && sender == KeepFocusOn) KeepFocusOn->SetFocus();
}

void TEventLog::Changing(TObject* sender, bool& allow) {
    Add("changing", sender);
    allow = Allow;
}

void TEventLog::SelectCell(TObject* sender, int col, int row, bool& canSelect) {
    Add("selectcell", sender, std::to_string(col) + "," + std::to_string(row));
    canSelect = Allow;
}

void TEventLog::SetEditText(TObject* sender, int col, int row, const std::string& value) {
    Add("setedit", sender, std::to_string(col) + "," + std::to_string(row) + "=" + value);
}

void StdCtrlsTest::SetUp() {
    RegisterStandardControls();
    ClearMessageQueue();
    Application->ResetTerminated();
    SetModalResponder({});
    SetUnansweredModalHook([this](TCustomForm& f) { unanswered.push_back(DescribeModalForm(f)); });
    form.reset(CreateForm<TForm>(nullptr));
    form->SetName("frm");
    form->SetBounds(0, 0, 600, 400);
    log = new TEventLog(form.get());
    log->SetName("log");
}

void StdCtrlsTest::TearDown() {
    form.reset();
    Application->ProcessMessages();
    ClearMessageQueue();
    // The hook captures this fixture, so it is removed before the fixture goes away.
    SetUnansweredModalHook({});
    EXPECT_TRUE(unanswered.empty());
}

} // namespace std_test
