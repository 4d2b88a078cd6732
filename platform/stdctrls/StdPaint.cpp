/*
 * Supplies the shared drawing steps of the standard controls: edges, text, arrows, check and radio
 * marks, glyphs and the push button. The larger routines are built from the smaller ones, so a
 * change to DrawRaisedEdge also shows in arrow buttons and push buttons. The edge routines take
 * their rectangle by reference and leave it as the space inside the edge, ready to be filled or
 * framed again. The routines set the brush colour and style they need, and most do not put them
 * back, so a caller must not count on its own brush settings afterwards.
 */
#include "platform/stdctrls/StdPaint.h"

#include "platform/graphics/Canvas.h"
#include "platform/render/DisabledGlyph.h"
#include "platform/render/MonoMask.h"
#include "platform/render/Pixmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasProvider.h"
#include "platform/ui/Control.h"
#include "platform/ui/CustomForm.h"

#include <algorithm>

namespace vcl {

TCanvas* PaintCanvas(TControl& control) {
    ICanvasProvider* provider = CanvasProvider();
    // The result is nullptr while no canvas provider is set, so callers have to test it before
    // drawing.
    return provider != nullptr ? provider->CreateControlCanvas(control) : nullptr;
}

void PrepareCanvas(TCanvas& canvas, const TControl& control) {
    // Starts a paint from the control's own font and colour with a plain one-pixel pen, whatever
    // was drawn on the canvas before. The pen's colour is not set here.
    canvas.Font()->Assign(control.Font());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(control.Color());
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetMode(pmCopy);
    canvas.Pen()->SetWidth(1);
}

// ---------------------------------------------------------------- edges

void DrawRaisedEdge(TCanvas& c, TRect& r) {
    // The first call moves r inside the frame it drew, so the second frame lies within the first.
    // Swapping the two calls would swap the outer and inner lines.
    c.Frame3D(r, clBtnHighlight, cl3DDkShadow);
    c.Frame3D(r, cl3DLight, clBtnShadow);
}

void DrawSunkenEdge(TCanvas& c, TRect& r) {
    c.Frame3D(r, clBtnShadow, clBtnHighlight);
    c.Frame3D(r, cl3DDkShadow, cl3DLight);
}

void DrawThinRaised(TCanvas& c, TRect& r) { c.Frame3D(r, clBtnHighlight, clBtnShadow); }

void DrawThinSunken(TCanvas& c, TRect& r) { c.Frame3D(r, clBtnShadow, clBtnHighlight); }

void DrawEtchedFrame(TCanvas& c, const TRect& r) {
    // The two frames are the same size, one pixel apart diagonally: for 0, 0, 10, 10 the shadow
    // frame is 0, 0, 9, 9 and the light one 1, 1, 10, 10. The shadow is drawn last and wins where
    // they cross, which gives the look of a groove.
    TRect outer{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    TRect inner{r.Left + 1, r.Top + 1, r.Right, r.Bottom};
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnHighlight);
    c.FrameRect(inner);
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(outer);
}

void DrawBevel(TCanvas& c, TRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    if (cut == bvSpace) {
        // A space bevel draws nothing but still takes its width from r, so the contents sit where
        // they would inside a visible bevel.
        r = r.Inflate(-width, -width);
        return;
    }
    bool raised = cut == bvRaised;
    c.Frame3D(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
}

// ---------------------------------------------------------------- text

void DrawControlText(TCanvas& c, const std::string& text, TRect r, unsigned format, bool enabled,
                     TColor color) {
    if (text.empty()) return;
    TBrushStyle saved = c.Brush()->Style();
    // A clear brush keeps the text from painting a box behind its letters. The style is put back
    // at the end; the font keeps the colour set here.
    c.Brush()->SetStyle(bsClear);
    if (enabled) {
        c.Font()->SetColor(color);
        c.DrawText(text, r, format);
    } else {
        // Disabled text is a light copy one pixel down and right with the grey text over it. The
        // order matters: drawn last, the light copy would cover the grey letters.
        TRect shifted = r.Offset(1, 1);
        c.Font()->SetColor(clBtnHighlight);
        c.DrawText(text, shifted, format);
        c.Font()->SetColor(clGrayText);
        c.DrawText(text, r, format);
    }
    c.Brush()->SetStyle(saved);
}

// ---------------------------------------------------------------- arrows, scroll bars

void DrawArrow(TCanvas& c, const TRect& area, TArrowDirection direction, bool enabled, int size) {
    // The arrow is a stack of bars, each two pixels shorter than the one before. Size 7 gives 4
    // bars of 7, 5, 3 and 1 pixels; an odd size ends in a single-pixel tip.
    int rows = (size + 1) / 2;
    bool vertical = direction == TArrowDirection::Up || direction == TArrowDirection::Down;
    int w = vertical ? size : rows, h = vertical ? rows : size;
    int x0 = area.Left + (area.Width() - w) / 2, y0 = area.Top + (area.Height() - h) / 2;
    // Bar 0 is the longest and forms the base. Down and Right lay the bars out from the base to
    // the tip; Up and Left count back from rows - 1 so that the tip comes first.
    auto draw = [&](int off, TColor color) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(color);
        for (int i = 0; i < rows; ++i) {
            int len = size - 2 * i;
            switch (direction) {
            case TArrowDirection::Down:
                c.FillRect(TRect::FromBounds(x0 + i + off, y0 + i + off, len, 1));
                break;
            case TArrowDirection::Up:
                c.FillRect(TRect::FromBounds(x0 + i + off, y0 + rows - 1 - i + off, len, 1));
                break;
            case TArrowDirection::Right:
                c.FillRect(TRect::FromBounds(x0 + i + off, y0 + i + off, 1, len));
                break;
            case TArrowDirection::Left:
                c.FillRect(TRect::FromBounds(x0 + rows - 1 - i + off, y0 + i + off, 1, len));
                break;
            }
        }
    };
    if (enabled) {
        draw(0, clBtnText);
    } else {
        // The light copy goes first, one pixel down and right, so that the shadow-coloured arrow
        // stays whole on top of it.
        draw(1, clBtnHighlight);
        draw(0, clBtnShadow);
    }
}

void DrawArrowButton(TCanvas& c, const TRect& rect, TArrowDirection direction, bool enabled,
                     bool pressed, int arrowSize) {
    TRect r = rect;
    if (pressed) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(r);
        r = r.Inflate(-1, -1);
    } else {
        DrawRaisedEdge(c, r);
    }
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    // The arrow moves with the face: one pixel down and right while pressed.
    DrawArrow(c, pressed ? r.Offset(1, 1) : r, direction, enabled, arrowSize);
}

// ---------------------------------------------------------------- marks

void DrawCheckMark(TCanvas& c, int x, int y, TCheckBoxState state, bool enabled) {
    TRect box = TRect::FromBounds(x, y, CheckBoxSize, CheckBoxSize);
    // This shrinks box to its inside, which the fill then covers. The tick below is placed from x
    // and y, not from box.
    DrawSunkenEdge(c, box);
    c.Brush()->SetStyle(bsSolid);
    // A grayed box has the button face colour even when enabled, and its tick is drawn in the
    // shadow colour, so it differs from a checked one in both.
    c.Brush()->SetColor(enabled && state != cbGrayed ? clWindow : clBtnFace);
    c.FillRect(box);
    if (state == cbUnchecked) return;
    // The platform's tick, 7 x 7 inside the box.
    static const char* tick[] = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};
    c.Brush()->SetColor(enabled && state == cbChecked ? clWindowText : clBtnShadow);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (tick[row][col] == 'X') c.FillRect(TRect::FromBounds(x + 3 + col, y + 3 + row, 1, 1));
}

void DrawRadioMark(TCanvas& c, int x, int y, bool checked, bool enabled) {
    // O: outer ring, I: inner ring, W: inside. The upper left half of the
    // rings is in shadow, the lower right in light, as the platform's.
    static const char* rings[] = {"....OOOO....", "..OOIIIIOO..", ".OIIWWWWIIO.", ".OIWWWWWWIO.",
                                  "OIWWWWWWWWIO", "OIWWWWWWWWIO", "OIWWWWWWWWIO", "OIWWWWWWWWIO",
                                  ".OIWWWWWWIO.", ".OIIWWWWIIO.", "..OOIIIIOO..", "....OOOO...."};
    static const char* dot[] = {".XX.", "XXXX", "XXXX", ".XX."};
    c.Brush()->SetStyle(bsSolid);
    // The loops index the table directly, so RadioSize must not exceed its 12 rows of 12
    // characters.
    for (int row = 0; row < RadioSize; ++row)
        for (int col = 0; col < RadioSize; ++col) {
            char k = rings[row][col];
            if (k == '.') continue;
            // Splits the rings along the diagonal from lower left to upper right. With a size of
            // 12, row 0, column 4 sums to 4, below 11, and is dark; row 11, column 7 sums to 18
            // and is light.
            bool dark = col + row < RadioSize - 1;
            TColor color = k == 'O'   ? (dark ? clBtnShadow : clBtnHighlight)
                           : k == 'I' ? (dark ? cl3DDkShadow : cl3DLight)
                                      : (enabled ? clWindow : clBtnFace);
            c.Brush()->SetColor(color);
            c.FillRect(TRect::FromBounds(x + col, y + row, 1, 1));
        }
    if (!checked) return;
    // The rings are the same for both states; the 4 x 4 dot is laid over the middle.
    c.Brush()->SetColor(enabled ? clWindowText : clBtnShadow);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (dot[row][col] == 'X') c.FillRect(TRect::FromBounds(x + 4 + col, y + 4 + row, 1, 1));
}

void DrawDitheredFace(TCanvas& c, const TRect& r) {
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    c.Brush()->SetColor(clBtnHighlight);
    // Lights the pixels whose x + y is even. With Left 3, row 4 starts at x 4 and row 5 at x 3.
    // The pattern hangs on the canvas coordinates, not on the rectangle's corner, so neighbouring
    // areas join without a seam.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left + ((y + r.Left) & 1); x < r.Right; x += 2)
            c.FillRect(TRect::FromBounds(x, y, 1, 1));
}

// ---------------------------------------------------------------- pictures

int GlyphWidth(const render::TPixmap& glyph, int numGlyphs) {
    if (glyph.Empty()) return 0;
    // A frame count below 1 is taken as 1, which also avoids dividing by zero. A strip 64 wide
    // with 4 frames gives 16.
    return glyph.Width() / std::max(1, numGlyphs);
}

namespace {

void DrawEngraved(TCanvas& c, const render::TPixmap& picture, int x, int y) {
    render::TMonoMask marks = render::DisabledGlyphMask(picture);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnHighlight);
    // The raster operation puts the brush colour where the mask is set and keeps the canvas
    // elsewhere. The light pass is offset by one pixel and comes first, so the shadow pass lies
    // over it.
    c.MaskDraw(x + 1, y + 1, marks, static_cast<TCopyMode>(render::ROP_DSPDxax));
    c.Brush()->SetColor(clBtnShadow);
    c.MaskDraw(x, y, marks, static_cast<TCopyMode>(render::ROP_DSPDxax));
}

} // namespace

void DrawGlyph(TCanvas& c, const render::TPixmap& glyph, int numGlyphs, int x, int y, bool enabled) {
    if (glyph.Empty()) return;
    int frames = std::max(1, numGlyphs);
    int w = glyph.Width() / frames, h = glyph.Height();
    TColor transparent = glyph.TransparentColor();
    // A strip of two or more frames brings its own disabled picture as frame 1. A single-frame
    // glyph falls through and has its disabled look made from frame 0.
    if (enabled || frames >= 2) {
        int frame = enabled ? 0 : 1;
        c.DrawPicture(TRect::FromBounds(x, y, w, h), glyph, TRect::FromBounds(frame * w, 0, w, h),
                      transparent);
        return;
    }
    render::TPixmap first = glyph.Copy(TRect::FromBounds(0, 0, w, h));
    // The cut-out frame is given the transparent colour read from the whole strip.
    first.SetTransparentColor(transparent);
    DrawEngraved(c, first, x, y);
}

void DrawListImage(TCanvas& c, const render::TPixmap& image, int x, int y, bool enabled, bool masked) {
    if (image.Empty()) return;
    // The engraved look is made from the picture itself, so masked has no effect on a disabled
    // image.
    if (!enabled) {
        DrawEngraved(c, image, x, y);
        return;
    }
    c.DrawPicture(TRect::FromBounds(x, y, image.Width(), image.Height()), image, image.Bounds(),
                  masked ? image.TransparentColor() : clNone);
}

// ---------------------------------------------------------------- buttons

TButtonContent LayoutButton(const TRect& face, int glyphWidth, int glyphHeight, TSize text,
                            int layout, int margin, int spacing) {
    // layout: 0 glyph left, 1 right, 2 top, 3 bottom (TButtonLayout order).
    TButtonContent out;
    bool hasGlyph = glyphWidth > 0;
    bool hasText = text.cx > 0;
    // Spacing counts only between two things that are both there, so a lone glyph or a lone text
    // is centred without an offset.
    int gap = hasGlyph && hasText ? std::max(0, spacing) : 0;
    bool horizontal = layout == 0 || layout == 1;
    int total = horizontal ? glyphWidth + gap + text.cx : glyphHeight + gap + text.cy;
    int room = horizontal ? face.Width() : face.Height();
    // A negative margin centres glyph and text as one block; otherwise the block starts margin
    // pixels from the edge. A face 100 wide with a glyph of 16, a gap of 4 and a text of 40 has a
    // total of 60 and starts at 20, so with the glyph on the left the text begins at 40.
    int start = margin < 0 ? (room - total) / 2 : margin;
    int cx = face.Left + (face.Width() - (horizontal ? 0 : 0)) / 2;
    int cy = face.Top + face.Height() / 2;
    switch (layout) {
    case 0:
        out.GlyphPos = {face.Left + start, cy - glyphHeight / 2};
        out.TextRect = TRect::FromBounds(face.Left + start + glyphWidth + gap, face.Top, text.cx,
                                         face.Height());
        break;
    case 1:
        out.TextRect = TRect::FromBounds(face.Left + start, face.Top, text.cx, face.Height());
        out.GlyphPos = {face.Left + start + text.cx + gap, cy - glyphHeight / 2};
        break;
    case 2:
        out.GlyphPos = {cx - glyphWidth / 2, face.Top + start};
        // With the glyph above or below, the text gets the full width of the face, so centring it
        // across is left to the text format used to draw it.
        out.TextRect = TRect::FromBounds(face.Left, face.Top + start + glyphHeight + gap, face.Width(),
                                         text.cy);
        break;
    // Takes layout 3 and also any value outside 0 to 3.
    default:
        out.TextRect = TRect::FromBounds(face.Left, face.Top + start, face.Width(), text.cy);
        out.GlyphPos = {cx - glyphWidth / 2, face.Top + start + text.cy + gap};
        break;
    }
    if (horizontal && !hasGlyph && margin < 0) out.TextRect = face; // centred by the text itself
    return out;
}

TRect DrawButtonFace(TCanvas& c, const TRect& bounds, bool framed, bool pressed) {
    // Each step draws one layer and shrinks r past it, so the rectangle returned is the area left
    // for the contents. The frame must come first, being the outermost layer.
    TRect r = bounds;
    c.Brush()->SetStyle(bsSolid);
    if (framed) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        r = r.Inflate(-1, -1);
    }
    if (pressed) {
        // A pressed face has a flat shadow line in place of the raised edge.
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(r);
        r = r.Inflate(-1, -1);
    } else {
        DrawRaisedEdge(c, r);
    }
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    return r;
}

void PaintPushButton(TButton& button, TCanvas& c) {
    PrepareCanvas(c, button);
    bool focused = button.Focused();
    bool pressed = button.ControlState().Contains(csClicked);
    // The dark frame marks the button that has the focus or that would answer Enter.
    TRect face = DrawButtonFace(c, button.ClientRect(), focused || button.IsActiveForEnter(), pressed);
    // The caption shifts with the press.
    TRect text = pressed ? face.Offset(1, 1) : face;
    DrawControlText(c, button.Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, button.Enabled(),
                    button.Font()->Color());
    // Measured from the client rectangle and not from the face, so the focus rectangle stays in
    // place while the button is pressed or its frame comes and goes.
    if (focused) c.DrawFocusRect(button.ClientRect().Inflate(-4, -4));
}

} // namespace vcl
