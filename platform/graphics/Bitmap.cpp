/*
 * Keeps a picture's pixels, its transparency setting and the canvas that draws on them in step.
 * Loading, library pictures and glyph extension funnel into SetPixmap, while SetSize and Assign
 * replace the buffer themselves. In these paths the canvas is detached first, then the pixels are
 * replaced, then Changed runs. Drawing on the canvas reaches the same Changed through the canvas's
 * OnChange, so the monochrome rule is applied before the inherited notification.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Canvas.h"
#include "platform/render/DisabledGlyph.h"
#include "platform/render/GlyphLoader.h"
#include "platform/render/PngFile.h"

#include <utility>

namespace vcl {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// The canvas of a bitmap: draws on the bitmap's pixels, found again after
// the bitmap replaced its buffer.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(render::TPixmap& pixels) : FPixels(pixels) {}

protected:
    // Runs when the canvas needs a surface and has none, so the first drawing after ReleaseCanvas
    // attaches to the new buffer.
    void CreateHandle() override { AttachPixmap(&FPixels); }

private:
    // A reference to the bitmap's own member: replacing the contents keeps the object in place, so
    // this stays valid for as long as the bitmap lives.
    render::TPixmap& FPixels;
};

// The top byte is ignored in the test and written as opaque. For example, 0xFF808080 and
// 0xFFFFFFFE both become black; only full white stays white.
void MakeMonochrome(render::TPixmap& pixels) {
    std::uint32_t* p = pixels.Data();
    for (std::ptrdiff_t i = 0, n = std::ptrdiff_t(pixels.Width()) * pixels.Height(); i < n; ++i)
        p[i] = (p[i] & kRgb) == kRgb ? kWhite : kBlack;
}

} // namespace

const TClassInfo& TBitmap::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TBitmap>("TBitmap")
            .Property<&TBitmap::Monochrome, &TBitmap::SetMonochrome>("Monochrome")
            .Property<&TBitmap::TransparentColor, &TBitmap::SetTransparentColor>("TransparentColor",
                                                                                &TypeInfoColor)
            .Property<&TBitmap::TransparentMode, &TBitmap::SetTransparentMode>("TransparentMode")
            .Build();
    return info;
}

TBitmap::TBitmap() = default;

// The canvas goes first, while FPixels, which it refers to, still exists; members are destroyed
// after this body.
TBitmap::~TBitmap() { delete FCanvas; }

TCanvas* TBitmap::Canvas() {
    if (FCanvas == nullptr) {
        FCanvas = new TBitmapCanvas(FPixels);
        FCanvas->OnChange = MakeEvent<&TBitmap::CanvasChanged>(this);
    }
    return FCanvas;
}

void TBitmap::ReleaseCanvas() {
    if (FCanvas) FCanvas->FreeHandle();
}

void TBitmap::CanvasChanged(TObject*) { Changed(); }

// The reduction to black and white comes before the notification, so OnChange handlers see the
// final pixels. It scans the whole picture on each change of a monochrome bitmap.
void TBitmap::Changed() {
    if (FMonochrome) MakeMonochrome(FPixels);
    TGraphic::Changed();
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    ReleaseCanvas();
    FPixels.SetSize(width, height, clWhite);
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (FPixels.TransparentMode() == render::TTransparentMode::tmAuto && FMonochrome && !Empty())
        return clWhite;
    return FPixels.TransparentColor();
}

void TBitmap::SetTransparentColor(TColor color) {
    if (color == clDefault) {
        if (FPixels.TransparentMode() == render::TTransparentMode::tmAuto) return;
        FPixels.SetTransparentMode(render::TTransparentMode::tmAuto);
    } else {
        // The mode is tested as well as the colour: in tmAuto the current colour may already equal
        // the requested one, yet the call must still fix it.
        if (FPixels.TransparentMode() == render::TTransparentMode::tmFixed &&
            FPixels.TransparentColor() == color)
            return;
        FPixels.SetTransparentColor(color);
    }
    Changed();
}

TTransparentMode TBitmap::TransparentMode() const {
    return FPixels.TransparentMode() == render::TTransparentMode::tmFixed ? tmFixed : tmAuto;
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == TransparentMode()) return;
    // Passing the current colour back in fixes it. If that colour is clDefault, the setter takes
    // its automatic branch and the mode stays tmAuto.
    SetTransparentColor(mode == tmAuto ? clDefault : TransparentColor());
}

// Switching on reduces the pixels at once through Changed. Switching off does not bring the former
// colours back.
void TBitmap::SetMonochrome(bool value) {
    if (value == FMonochrome) return;
    FMonochrome = value;
    Changed();
}

void TBitmap::SetPixmap(render::TPixmap picture) {
    ReleaseCanvas();
    FPixels = std::move(picture);
    Changed();
}

render::TMonoMask TBitmap::Mask(TColor transparentColor) const {
    return render::TMonoMask::FromPixmap(FPixels, transparentColor);
}

// The file is decoded before SetPixmap is entered, so an exception from LoadPng leaves the bitmap
// as it was.
void TBitmap::LoadFromFile(const std::string& path) { SetPixmap(render::LoadPng(path)); }

void TBitmap::SaveToFile(const std::string& path) const { render::SavePng(FPixels, path); }

bool TBitmap::LoadFromLibrary(const std::function<bool(VclBitmap*)>& fill) {
    render::TPixmap picture;
    if (!render::LoadBitmapThrough(fill, picture)) return false;
    SetPixmap(std::move(picture));
    return true;
}

bool TBitmap::LoadGlyph(TLoadBmpFunction loadBmp, int number) {
    if (loadBmp == nullptr) throw EInvalidOperation("TBitmap.LoadGlyph: no bitmap function");
    return LoadFromLibrary([&](VclBitmap* bitmap) { return loadBmp(bitmap, number); });
}

void TBitmap::AppendDisabledGlyph() {
    if (Empty()) return;
    // The result is built from FPixels as a separate picture and then moved in. A second call
    // widens again: 16 pixels become 32, then 64.
    SetPixmap(render::AppendDisabledGlyph(FPixels));
}

void TBitmap::Assign(const TPersistent* source) {
    // Clearing also drops the transparency settings held in the pixmap, but FMonochrome keeps its
    // value.
    if (source == nullptr) {
        ReleaseCanvas();
        FPixels = render::TPixmap();
        Changed();
        return;
    }
    if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        if (bitmap == this) return;
        ReleaseCanvas();
        FPixels = bitmap->FPixels;
        // Must be set before Changed, which reads it to decide whether to reduce the copied
        // pixels.
        FMonochrome = bitmap->FMonochrome;
        StoreTransparent(bitmap->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    // clNone tells the canvas that there is no colour key, and only then does the canvas's copy
    // mode take effect.
    canvas.DrawPicture(rect, FPixels, FPixels.Bounds(), Transparent() ? TransparentColor() : clNone);
}

} // namespace vcl
