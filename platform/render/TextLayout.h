// A piece of text laid out with pango in one font: its size in pixels, its
// baseline, the faces that shape it, and drawing it.
//
// Text is UTF-8. Han text is shaped for the language of the font's
// character set, or of the user interface (TFontSystem).
#pragma once

#include "platform/render/FontDesc.h"
#include "platform/render/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace vcl::render {

enum TTextOption : unsigned {
    toPrefix = 1,      // "&X" underlines X, "&&" is "&"
    toWordBreak = 2,   // wrap at word (else character) boundaries to the width
    toEndEllipsis = 4, // end a too wide line with "…"
    toSingleLine = 8,  // line breaks in the text do not break the line
    toHidePrefix = 16, // with toPrefix: remove the prefixes but underline nothing
};

enum class TTextAlign { Left, Center, Right };

class TTextLayout {
public:
    // width: the wrapping or ellipsis width in pixels; -1 for none.
    TTextLayout(const TFontDesc& font, std::string_view text, unsigned options = 0, int width = -1,
                TTextAlign align = TTextAlign::Left);
    ~TTextLayout();
    TTextLayout(const TTextLayout&) = delete;
    TTextLayout& operator=(const TTextLayout&) = delete;

    // Logical size: advance width and line heights, in whole pixels.
    TSize Extent() const;
    int Baseline() const;
    int LineCount() const;
    // The shown text (prefixes removed).
    const std::string& Text() const { return FText; }
    // Family names of the faces used, in order of the runs, without repeats in a row.
    std::vector<std::string> FontFamilies() const;
    // Draws with the logical box's top-left at (x, y) on a cairo context
    // whose transformation is the identity.
    void Draw(cairo_t* cr, int x, int y, TColor color) const;

    // Pixels of the font's em square: 13 for Height -13; for a positive
    // height the largest em whose cell (ascent + descent) fits in it.
    static int EmPixels(const TFontDesc& font);

private:
    struct Span {
        std::size_t Start, End; // bytes of FText
    };
    // Underlines and strike-out lines are drawn here as whole-pixel bars,
    // crisp as the platform draws them, rather than by pango.
    void DrawBars(cairo_t* cr, int x, int y, const std::vector<Span>& spans, bool strike) const;

    PangoLayout* FLayout;
    std::string FText;
    std::vector<Span> FUnderlined;
    bool FStrikeOut = false;
    int FUnderlineOffset = 1, FUnderlineThickness = 1; // below the baseline
    int FStrikeOffset = 4, FStrikeThickness = 1;       // above the baseline
};

} // namespace vcl::render
