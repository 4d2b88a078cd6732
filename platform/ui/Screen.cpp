/*
 * Holds the one screen object of the process: its size and work area, the list of forms, and the
 * active form and control. AddForm appends a form, FocusChanged moves the form that gets the focus
 * to the front, and RemoveForm takes it out and clears the pointers to it. The screen deletes the
 * three fonts it creates, but not the listed forms.
 */
#include "platform/ui/Screen.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/CustomForm.h"
#include "platform/ui/Form.h"

#include <algorithm>

namespace vcl {

namespace {
TFont* SystemFont() {
    auto* font = new TFont;
    font->SetName("Tahoma");
    // A negative height measures the characters without internal leading: 8 points at 96 pixels
    // per inch is 10.67, rounded to 11.
    font->SetHeight(-11);
    return font;
}
} // namespace

const TClassInfo& TScreen::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TScreen>("TScreen").NotCreatable().Build();
    return info;
}

TScreen* TScreenAccess::Get() {
    // Lives for the whole process, as the platform's global does.
    static TScreen* screen = new TScreen(nullptr);
    return screen;
}

TScreen::TScreen(TComponent* owner)
    : TComponent(owner), FHintFont(SystemFont()), FMenuFont(SystemFont()), FIconFont(SystemFont()) {}

TScreen::~TScreen() {
    delete FHintFont;
    delete FMenuFont;
    delete FIconFont;
}

TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(FActiveCustomForm); }

void TScreen::SetCursor(TCursor cursor) { FCursor = cursor; }

TCustomForm* TScreen::CustomForms(int index) const {
    if (index < 0 || index >= CustomFormCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FForms[static_cast<std::size_t>(index)];
}

int TScreen::FormCount() const {
    return static_cast<int>(std::count_if(FForms.begin(), FForms.end(),
                                          [](TCustomForm* f) { return dynamic_cast<TForm*>(f) != nullptr; }));
}

// The index counts TForm objects only, so it can differ from the one CustomForms takes. A negative
// index matches nothing and ends in the exception too.
TForm* TScreen::Forms(int index) const {
    int n = 0;
    for (TCustomForm* f : FForms)
        if (auto* form = dynamic_cast<TForm*>(f)) {
            if (n == index) return form;
            ++n;
        }
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TScreen::SetSize(int width, int height) {
    FWidth = width;
    FHeight = height;
    // Resets the work area to the whole screen, so a smaller one has to be set after the size.
    FWorkArea = TRect{0, 0, width, height};
}

void TScreen::SetWorkArea(const TRect& area) {
    if (area.IsEmpty()) throw EInvalidOperation("The work area of the screen cannot be empty");
    FWorkArea = area;
}

void TScreen::AddForm(TCustomForm* form) {
    if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    if (FFocusedForm == form) FFocusedForm = nullptr;
    if (FActiveCustomForm == form) {
        // Cleared before the event, so its handler no longer finds the removed form as the active
        // one.
        FActiveCustomForm = nullptr;
        FActiveControl = nullptr;
        if (OnActiveFormChange) OnActiveFormChange(this);
    }
}

// Fields and form order are updated before either event, so handlers see the new state; the form
// event comes before the control event.
void TScreen::FocusChanged(TCustomForm* form, TWinControl* control) {
    bool formChanged = form != FActiveCustomForm;
    bool controlChanged = control != FActiveControl;
    FActiveCustomForm = form;
    FActiveControl = control;
    auto it = std::find(FForms.begin(), FForms.end(), form);
    // Moves the form to the front and keeps the order of the others: A, B, C with C focused
    // becomes C, A, B. A form not in the list changes nothing.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
    if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
    if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::ControlRemoved(TWinControl* control) {
    if (FActiveControl == control) FActiveControl = nullptr;
}

} // namespace vcl
