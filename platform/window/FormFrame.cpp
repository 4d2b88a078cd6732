/*
 * Paints a classic window frame onto a canvas, from the outside in. DrawFormFrame draws the border
 * rings, then the caption gradient, then the buttons from right to left, and last the caption text
 * in whatever width the buttons leave. CaptionBarRect supplies the geometry for all of the caption
 * work, so a form without a caption stops after the border. Each step reads the form's current
 * properties; nothing is kept between calls.
 */
#include "platform/window/FormFrame.h"

#include "platform/graphics/Canvas.h"
#include "platform/render/Color.h"
#include "platform/ui/CustomForm.h"

namespace vcl {

namespace {

enum class TCaptionGlyph { Close, Maximize, Minimize, Help };

// Mixes two plain colours, t in 0..256.
TColor Mix(TColor a, TColor b, int t) {
    // Blends one 8-bit channel. t = 0 gives a and t = 256 gives b exactly; from 200 to 100 at t =
    // 64 the step is -100 * 64 / 256 = -25, so the result is 175. The product is taken before the
    // division, since t / 256 alone would be 0 for t below 256.
    auto ch = [&](int shift) {
        int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        return (x + (y - x) * t / 256) & 0xFF;
    };
    return TColor(ch(0) | (ch(8) << 8) | (ch(16) << 16));
}

void DrawCaptionButton(TCanvas& c, const TRect& bounds, TCaptionGlyph glyph, bool enabled) {
    TRect r = bounds;
    // Each Frame3D call draws one ring and narrows r by a pixel, so the fill below covers just the
    // face inside both rings. The glyph position is taken from bounds, which stays unchanged.
    c.Frame3D(r, clBtnHighlight, cl3DDkShadow);
    c.Frame3D(r, cl3DLight, clBtnShadow);
    c.Brush()->SetColor(clBtnFace);
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    // Glyphs on an 8 x 7 grid centred on the face, a pixel low as the
    // platform sits them.
    int x = bounds.Left + (bounds.Width() - 8) / 2, y = bounds.Top + (bounds.Height() - 7) / 2;
    auto ink = [&](int dx, int dy, int w, int h, TColor color) {
        c.Brush()->SetColor(color);
        c.FillRect(TRect::FromBounds(x + dx, y + dy, w, h));
    };
    // Draws the whole glyph in one colour, moved right and down by off pixels, so that it can be
    // laid down twice for the disabled look.
    auto draw = [&](int off, TColor color) {
        switch (glyph) {
        case TCaptionGlyph::Close:
            // Two diagonals, each two pixels wide, cross in the middle: in row 0 they start at
            // columns 0 and 6, in row 3 both start at column 3.
            for (int i = 0; i < 7; ++i) {
                ink(i + off, i + off, 2, 1, color);
                ink(6 - i + off, i + off, 2, 1, color);
            }
            break;
        case TCaptionGlyph::Maximize:
            ink(off - 1, off - 1, 9, 2, color);
            ink(off - 1, off + 1, 1, 7, color);
            ink(off + 7, off + 1, 1, 7, color);
            ink(off - 1, off + 7, 9, 1, color);
            break;
        case TCaptionGlyph::Minimize:
            ink(off + 1, off + 5, 6, 2, color);
            break;
        case TCaptionGlyph::Help: {
            // An X is one pixel. The six columns are drawn one pixel in, which centres them in the
            // eight-pixel grid.
            static const char* rows[] = {" XXXX ", "XX  XX", "    XX", "   XX ", "  XX  ", "      ", "  XX  "};
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 6; ++col)
                    if (rows[row][col] == 'X') ink(col + 1 + off, row + off, 1, 1, color);
            break;
        }
        }
    };
    if (enabled) {
        draw(0, clBtnText);
    } else {
        // The highlight copy goes first, one pixel lower right; the shadow copy then covers part
        // of it and leaves an engraved edge.
        draw(1, clBtnHighlight);
        draw(0, clBtnShadow);
    }
}

} // namespace

// With Border 4, Caption 19 and a form 200 wide, the result is {4, 4, 196, 22}: 18 rows of bar,
// and row 22 left for the separating line.
TRect CaptionBarRect(const TCustomForm& form) {
    TFormFrame frame = form.Frame();
    if (frame.Caption == 0) return {};
    // The caption bar leaves one pixel of the border colour below it.
    return TRect{frame.Border, frame.Border, form.Width() - frame.Border,
                 frame.Border + frame.Caption - 1};
}

void DrawFormFrame(TCanvas& c, const TCustomForm& form, bool active) {
    TFormFrame frame = form.Frame();
    if (frame.Border == 0 && frame.Caption == 0) return;
    TRect r{0, 0, form.Width(), form.Height()};
    c.Frame3D(r, cl3DLight, cl3DDkShadow);
    c.Frame3D(r, clBtnHighlight, clBtnShadow);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(active ? clActiveBorder : clInactiveBorder);
    // The two 3-D rings above already took two pixels of the border, so a Border of 4 gets two
    // more rings here, and one of 2 or less gets none.
    for (int i = 2; i < frame.Border; ++i) {
        c.FrameRect(r);
        r = r.Inflate(-1, -1);
    }

    TRect bar = CaptionBarRect(form);
    if (bar.IsEmpty()) return;
    c.Brush()->SetColor(active ? clActiveBorder : clInactiveBorder);
    c.FillRect(TRect{bar.Left, bar.Bottom, bar.Right, bar.Bottom + 1});
    // The caption's gradient, from the caption colour to its gradient colour.
    TColor from = render::ColorToRGB(active ? clActiveCaption : clInactiveCaption);
    // Both ends are resolved to plain RGB because Mix takes the colour values apart byte by byte.
    TColor to = render::ColorToRGB(active ? clGradientActiveCaption : clGradientInactiveCaption);
    // One less than the bar's width, so the last column reaches t = 256, the full end colour. The
    // lower bound of 1 avoids a division by zero on a bar one pixel wide.
    int width = std::max(1, bar.Width() - 1);
    for (int x = bar.Left; x < bar.Right; ++x) {
        c.Brush()->SetColor(Mix(from, to, (x - bar.Left) * 256 / width));
        c.FillRect(TRect{x, bar.Top, x + 1, bar.Bottom});
    }

    // Border icons from the right: close, then maximize and minimize (both
    // shown when either is set), or help on a dialog.
    TBorderIcons icons = form.BorderIcons();
    bool tool = form.BorderStyle() == bsToolWindow || form.BorderStyle() == bsSizeToolWin;
    bool dialog = form.BorderStyle() == bsDialog;
    // A bar 18 high gives buttons 14 high, with two pixels free above and below; they are 16 wide,
    // or square at 14 on a tool window.
    int bh = bar.Height() - 4, bw = tool ? bh : bh + 2;
    int right = bar.Right - 2;
    int textRight = bar.Right - 2;
    if (icons.Contains(biSystemMenu)) {
        TRect close{right - bw, bar.Top + 2, right, bar.Top + 2 + bh};
        DrawCaptionButton(c, close, TCaptionGlyph::Close, true);
        right = close.Left - 2;
        textRight = close.Left;
        bool minMax = !dialog && !tool &&
                      (icons.Contains(biMinimize) || icons.Contains(biMaximize));
        if (minMax) {
            TRect max{right - bw, close.Top, right, close.Bottom};
            DrawCaptionButton(c, max, TCaptionGlyph::Maximize, icons.Contains(biMaximize));
            // Minimize touches maximize without a gap, while two pixels separate the pair from
            // close.
            TRect min{max.Left - bw, close.Top, max.Left, close.Bottom};
            DrawCaptionButton(c, min, TCaptionGlyph::Minimize, icons.Contains(biMinimize));
            textRight = min.Left;
        } else if (dialog && icons.Contains(biHelp)) {
            TRect help{right - bw, close.Top, right, close.Bottom};
            DrawCaptionButton(c, help, TCaptionGlyph::Help, true);
            textRight = help.Left;
        }
    }

    c.Font()->SetName("Tahoma");
    c.Font()->SetHeight(tool ? -10 : -11);
    c.Font()->SetStyle(TFontStyles{fsBold});
    c.Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
    // The clear brush keeps the gradient visible behind the letters.
    c.Brush()->SetStyle(bsClear);
    TRect text{bar.Left + 4, bar.Top, textRight - 4, bar.Bottom};
    c.DrawText(form.Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace vcl
