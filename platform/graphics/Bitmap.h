// TBitmap: a picture in memory with a canvas to draw on it.
//
// The pixels are a render::TPixmap (32-bit, opaque). Transparency is a
// colour key: the transparent colour is the bottom-left pixel (tmAuto) or a
// fixed colour (tmFixed; setting TransparentColor fixes it, clDefault goes
// back to tmAuto). Transparent decides whether drawing leaves that colour
// out. A monochrome bitmap holds only black and white: pixels that are not
// white become black, also after drawing on its canvas.
//
// Pictures come from PNG files, from a library's bitmap function (the glyph
// library's LoadBmp, through the C struct of render/BitmapAbi.h) or from
// drawing; AppendDisabledGlyph adds the disabled image of a button glyph.
// Every change fires OnChange.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/classes/EnumInfo.h"
#include "platform/graphics/Graphic.h"
#include "platform/render/BitmapAbi.h"
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vcl {

VCL_DECLARE_ENUM(TTransparentMode, tmAuto, tmFixed)

// A library's picture-by-number function (the glyph library's LoadBmp).
using TLoadBmpFunction = bool (*)(VclBitmap* bitmap, std::int32_t number);

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)

public:
    TBitmap();
    ~TBitmap() override;

    // Published: Height, Monochrome, Transparent, TransparentColor,
    // TransparentMode, Width.
    bool Empty() const override { return FPixels.Empty(); }
    int Width() const override { return FPixels.Width(); }
    void SetWidth(int width) override { SetSize(width, Height()); }
    int Height() const override { return FPixels.Height(); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    // Keeps the pixels that stay inside; new ones are white. A negative or
    // too large size raises EInvalidOperation.
    void SetSize(int width, int height);

    // The canvas drawing on the pixels (made on first use, owned).
    TCanvas* Canvas();

    // tmAuto: the bottom-left pixel (white for a monochrome bitmap,
    // clDefault when empty); tmFixed: the fixed colour.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const;
    // tmFixed fixes the colour the bitmap has now; tmAuto forgets it.
    void SetTransparentMode(TTransparentMode mode);
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value);

    // The pixels, for drawing and reading; replace them with SetPixmap
    // (its transparency settings come along).
    const render::TPixmap& Pixmap() const { return FPixels; }
    void SetPixmap(render::TPixmap picture);
    // Pixels of the colour are clear, all others ink.
    render::TMonoMask Mask(TColor transparentColor) const;

    // PNG files; failures raise EInOutError naming the file. A loaded
    // picture has tmAuto.
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) const override;
    // Takes the picture fill delivers (render::LoadBitmapThrough) with the
    // library's transparent colour fixed; false (bitmap unchanged) when the
    // library has none. A library that claims a picture it did not deliver
    // raises EInvalidOperation.
    bool LoadFromLibrary(const std::function<bool(VclBitmap*)>& fill);
    bool LoadGlyph(TLoadBmpFunction loadBmp, int number);
    // Twice as wide: the picture on the left, its disabled (engraved) image
    // on the right, the transparent colour fixed (render/DisabledGlyph.h).
    void AppendDisabledGlyph();

    // From another bitmap: pixels, transparency and monochrome; nil empties.
    void Assign(const TPersistent* source) override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    void Changed() override;

private:
    void CanvasChanged(TObject* sender);
    // Before the pixel buffer is replaced: the canvas lets go of it.
    void ReleaseCanvas();

    render::TPixmap FPixels;
    TCanvas* FCanvas = nullptr;
    bool FMonochrome = false;
};

} // namespace vcl
