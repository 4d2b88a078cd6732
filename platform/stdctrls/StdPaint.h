// The classic 3-D look shared by the standard controls' painting: edges,
// captions (accelerators, the engraved disabled look), check and radio
// marks, arrows, glyphs and image-list pictures, push-button faces.
//
// Every function draws on the canvas it is given, in the canvas's
// coordinates, with the canvas's font where it draws text; colours are the
// system colours, so a changed palette repaints everything.
#pragma once

#include "platform/classes/Colors.h"
#include "platform/render/Geometry.h"
#include "platform/stdctrls/StdEnums.h"

#include <string>

namespace vcl {

namespace render {
class TPixmap;
}

class TCanvas;
class TControl;
class TButton;

// The canvas control paints on, from the rendering layer's provider;
// nullptr headless (nothing is drawn then).
TCanvas* PaintCanvas(TControl& control);
// The control's font on the canvas, a solid brush of its colour.
void PrepareCanvas(TCanvas& canvas, const TControl& control);

// Edges, drawn inside rect; rect becomes the area they leave.
void DrawRaisedEdge(TCanvas& canvas, TRect& rect); // buttons: 2 pixels
void DrawSunkenEdge(TCanvas& canvas, TRect& rect); // edits, lists: 2 pixels
void DrawThinRaised(TCanvas& canvas, TRect& rect); // 1 pixel
void DrawThinSunken(TCanvas& canvas, TRect& rect); // 1 pixel
// The etched line of group boxes (a shadow line with a highlight inside).
void DrawEtchedFrame(TCanvas& canvas, const TRect& rect);
// A panel's bevel of the cut, width pixels.
void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width);

// Text in rect by DrawText formats, with "&" accelerators unless
// DT_NOPREFIX is given. Disabled text is engraved: once in the highlight
// colour a pixel right and down, then in the grey-text colour in place.
void DrawControlText(TCanvas& canvas, const std::string& text, TRect rect, unsigned format,
                     bool enabled, TColor color);

enum class TArrowDirection { Up, Down, Left, Right };
// A small solid triangle centred in area (size: its base in pixels, odd).
void DrawArrow(TCanvas& canvas, const TRect& area, TArrowDirection direction, bool enabled,
               int size = 7);
// A raised scroll or drop-down button with its arrow (sunken when pressed).
void DrawArrowButton(TCanvas& canvas, const TRect& rect, TArrowDirection direction, bool enabled,
                     bool pressed = false, int arrowSize = 7);

// The 13 x 13 check box at (x, y): sunken, white (button face when
// disabled or grayed), with the tick when checked or grayed.
constexpr int CheckBoxSize = 13;
void DrawCheckMark(TCanvas& canvas, int x, int y, TCheckBoxState state, bool enabled);
// The 12 x 12 radio circle at (x, y), with its dot when checked.
constexpr int RadioSize = 12;
void DrawRadioMark(TCanvas& canvas, int x, int y, bool checked, bool enabled);

// The face of a pressed toggle: button face and highlight in a checkerboard.
void DrawDitheredFace(TCanvas& canvas, const TRect& rect);

// A button glyph at (x, y): frame `frame` of numGlyphs equal frames, its
// transparent colour left out. Disabled: the second frame when there is
// one, else the glyph engraved (as the disabled glyph is made).
void DrawGlyph(TCanvas& canvas, const render::TPixmap& glyph, int numGlyphs, int x, int y,
               bool enabled);
// The width of one glyph frame (0 for an empty glyph).
int GlyphWidth(const render::TPixmap& glyph, int numGlyphs);
// A picture of an image list at (x, y), its bottom-left colour left out
// when masked; engraved when disabled.
void DrawListImage(TCanvas& canvas, const render::TPixmap& image, int x, int y, bool enabled,
                   bool masked = true);

// Where a glyph and a caption go on a button face (the platform's layout:
// margin -1 centres the pair, spacing between them).
struct TButtonContent {
    TPoint GlyphPos;
    TRect TextRect;
};
TButtonContent LayoutButton(const TRect& face, int glyphWidth, int glyphHeight, TSize text,
                            int layout, int margin, int spacing);

// A push button: the default (or focused) frame, the raised or pressed
// edges and the face; returns the face rectangle left for the content.
TRect DrawButtonFace(TCanvas& canvas, const TRect& bounds, bool framed, bool pressed);
// The whole of a TButton of the UI core (no glyph): face, caption, focus.
void PaintPushButton(TButton& button, TCanvas& canvas);

} // namespace vcl
