/*
 * Keeps the painters of forms and the canvases of controls, and connects them to the UI core
 * through hooks that Start installs. A canvas or painter is made on first request and registered
 * for free notification, so Notification can delete it when its owner goes. Canvases may draw on a
 * painter's picture, so they must let go of it before the picture or painter disappears. Each such
 * change raises the generation number.
 */
#include "platform/window/PaintManager.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/render/FontSystem.h"
#include "platform/render/TextLayout.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/ui/CanvasProvider.h"
#include "platform/ui/CustomForm.h"
#include "platform/window/ControlCanvas.h"
#include "platform/window/FormPainter.h"

namespace vcl {

namespace {

TPaintManager* gManager = nullptr;

int MeasureWidth(const TFont& font, std::string_view text) {
    return render::TTextLayout(FontDescOf(font), text, render::toSingleLine).Extent().cx;
}

int MeasureHeight(const TFont& font) {
    // The sample text has a tall letter and one with a descender, so the height doesn't depend on
    // what is later drawn.
    return render::TTextLayout(FontDescOf(font), "Wg", render::toSingleLine).Extent().cy;
}

int MeasureLineHeight(const TFont& font, std::string_view text) {
    return render::TTextLayout(FontDescOf(font), text, render::toSingleLine).Extent().cy;
}

} // namespace

// The UI core's canvas provider: every control gets its manager canvas.
class TPaintManager::TProvider : public ICanvasProvider {
public:
    TCanvas* CreateControlCanvas(TControl& control) override {
        return &TPaintManager::Instance().CanvasOf(control);
    }
    void ReleaseControlCanvas(TControl& control, TCanvas*) override {
        if (gManager != nullptr) gManager->ReleaseCanvas(&control);
    }
};

const TClassInfo& TPaintManager::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TPaintManager>("TPaintManager").NotCreatable().Build();
    return info;
}

TPaintManager::TPaintManager(TComponent* owner) : TComponent(owner) {}

TPaintManager::~TPaintManager() {
    // Canvases go first, as they may still target a picture that belongs to a painter.
    for (auto& [control, canvas] : FCanvases) delete canvas;
    for (auto& [form, painter] : FPainters) delete painter;
}

TPaintManager& TPaintManager::Start() {
    if (gManager != nullptr) return *gManager;
    // Checked before anything is installed, so after the exception Start can be called again once
    // fonts are configured.
    if (!render::TFontSystem::IsConfigured())
        throw EInvalidOperation("The font system must be configured before painting starts");
    // Lives for the whole process, as the controls it serves may.
    gManager = new TPaintManager(nullptr);
    static TProvider provider;
    // Installed after gManager is set, because the provider reaches the manager through Instance,
    // which throws while it is null.
    SetCanvasProvider(&provider);
    SetInvalidateHook(&TPaintManager::ControlInvalidated);
    SetTextMeasurer(TTextMeasurer{&MeasureWidth, &MeasureHeight, &MeasureLineHeight});
    return *gManager;
}

bool TPaintManager::Started() { return gManager != nullptr; }

TPaintManager& TPaintManager::Instance() {
    if (gManager == nullptr) throw EInvalidOperation("Painting has not been started");
    return *gManager;
}

TFormPainter* TPaintManager::PainterFor(TCustomForm& form, bool create) {
    auto it = FPainters.find(&form);
    if (it != FPainters.end()) return it->second;
    // A form being destroyed may still use the painter it has but gets no new one.
    if (!create || form.ComponentState().Contains(csDestroying)) return nullptr;
    auto* painter = new TFormPainter(form);
    FPainters[&form] = painter;
    // Without this the map would keep the address of a destroyed form, along with its painter.
    form.FreeNotification(this);
    return painter;
}

TFormPainter* TPaintManager::PainterOf(const TControl& control, bool create) {
    TCustomForm* form = GetParentForm(&control);
    if (form == nullptr) return nullptr;
    return PainterFor(*form, create);
}

TControlCanvas& TPaintManager::CanvasOf(TControl& control) {
    auto it = FCanvases.find(&control);
    if (it != FCanvases.end()) return *it->second;
    auto* canvas = new TControlCanvas(control);
    // The font is copied only when the canvas is made; later calls return the canvas as it stands.
    canvas->Font()->Assign(control.Font());
    FCanvases[&control] = canvas;
    control.FreeNotification(this);
    return *canvas;
}

void TPaintManager::ReleaseCanvases(TCustomForm& form) {
    auto painter = FPainters.find(&form);
    if (painter != FPainters.end()) ReleasePictureCanvases(*painter->second);
}

void TPaintManager::ReleasePictureCanvases(TFormPainter& painter) {
    const render::TPixmap* picture = &painter.CurrentPicture();
    // Only canvases whose target is this very picture are released; those drawing elsewhere keep
    // their handles.
    for (auto& [control, canvas] : FCanvases)
        if (canvas->HandleAllocated() && canvas->Target() == picture) canvas->FreeHandle();
    NextGeneration();
}

void TPaintManager::ReleaseCanvas(const TComponent* control) {
    auto it = FCanvases.find(control);
    if (it == FCanvases.end()) return;
    delete it->second;
    FCanvases.erase(it);
}

void TPaintManager::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // Only addresses here: the component is being destroyed.
    ReleaseCanvas(component);
    for (auto it = FPainters.begin(); it != FPainters.end(); ++it) {
        // The key is converted to its base for the comparison, since the component can no longer
        // be cast down to a form.
        if (static_cast<const TComponent*>(it->first) == component) {
            // Must come before the delete, because it reads the painter's current picture.
            ReleasePictureCanvases(*it->second);
            delete it->second;
            FPainters.erase(it);
            // The erase made the iterator invalid, and a form has at most one entry.
            break;
        }
    }
}

void TPaintManager::ControlInvalidated(TControl& control) {
    if (gManager == nullptr) return;
    // Whatever changed may have moved a control: canvases look again.
    gManager->NextGeneration();
    // No painter is made here: a form that was never painted has no picture to invalidate.
    if (TFormPainter* painter = gManager->PainterOf(control, false)) painter->InvalidateControl(control);
}

} // namespace vcl
