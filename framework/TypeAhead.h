// Type-ahead in the code fields of a form: an edit bound to a lookup shows,
// once the user has paused typing (Pause ms by the process clock, polled
// as a pause watcher), a drop-down of at most MostRows matching records
// (code and name) under it, from the lookup service without a window.
// Typing again empties the name label.
// Down and Up move through the rows, Enter takes the row (the code into
// the edit, the name into the edit's name label when it has one), Escape
// or leaving the edit closes the drop-down; a click on a row takes it
// without moving the focus. Everything else stays as it was: what the user
// types and leaves is checked on leaving as before, and a lookup service
// that cannot answer (an older shell) switches type-ahead off for the form.
//
// The form passes its KeyPreview keys first, and its dialog keys (Enter and
// Escape, which would otherwise reach the default and cancel buttons):
// KeyDown and KeyPress answer whether the drop-down took the key.
#pragma once

#include "platform/classes/Component.h"
#include "platform/rtl/Clock.h"
#include "platform/variant/Variant.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TCustomEdit;
class TLabel;
class TListView;
class TWinControl;
}

namespace kqxr {

class TTypeAhead : public vcl::TComponent {
    VCL_CLASS(TTypeAhead, vcl::TComponent)

public:
    static constexpr int MostRows = 10;
    // The records matching text (at most `most`, best first, each an array
    // whose columns 0 and 1 are the code and the name); Empty for none.
    using TQuery = std::function<vcl::Variant(const std::string& text, int most)>;

    // owner: the form; the drop-down is its child.
    explicit TTypeAhead(vcl::TComponent* owner);
    ~TTypeAhead() override;

    // An edit (with its lookup) that offers the drop-down; nameLabel, when
    // given, shows the name of the record taken.
    void Attach(vcl::TCustomEdit* edit, TQuery query, vcl::TLabel* nameLabel = nullptr);

    int Pause() const { return FPause; }
    void SetPause(int ms);

    // The form's preview of a key; true when the drop-down took it.
    // charFollows: the key's character is still to come (a key down, not a
    // dialog key), so an Enter taken here also takes its character.
    bool KeyDown(vcl::TWinControl* focused, vcl::Word& key, bool charFollows = true);
    bool KeyPress(vcl::TWinControl* focused, char16_t& key);
    // After the pause: asks the lookup and shows or closes the drop-down.
    void Update();

    bool Open() const;
    vcl::TListView* DropDown() const { return FList; }
    bool Enabled() const { return FEnabled; }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    struct TBinding {
        vcl::TCustomEdit* Edit = nullptr;
        TQuery Query;
        vcl::TLabel* NameLabel = nullptr;
    };
    TBinding* BindingOf(const vcl::TWinControl* control);
    // The user changed the edit's text: the pause starts again.
    void Typed(TBinding& binding);
    void Show(TBinding& binding, const vcl::Variant& records);
    void Close();
    void Take(int row);
    void ListClick(vcl::TObject* sender);

    std::vector<TBinding> FBindings;
    vcl::TListView* FList = nullptr;
    TBinding* FTyping = nullptr;   // the edit typed in, waiting for the pause
    TBinding* FShownFor = nullptr; // the edit whose drop-down is open
    vcl::TClockPoint FSince{};
    std::string FAsked;            // the text the open drop-down answers
    std::vector<vcl::Variant> FRecords;
    int FPause = 300;
    bool FEnabled = true;
    bool FSwallowEnter = false;
};

} // namespace kqxr
