/*
 * Draws a message dialog's sign as vector shapes on a fixed 32 x 32 grid. DrawDialogIcon fills a
 * picture with the background, opens a cairo context on it and paints the body first, then the
 * sign over it. The helpers share that context, so the colour and line width one sets stay in
 * force for the next.
 */
#include "platform/render/DialogIcon.h"

#include "platform/render/CairoPixmap.h"

#include <cairo.h>
#include <cmath>

namespace vcl::render {

namespace {

// Going through ColorToArgb resolves system colours too; each 0..255 channel is scaled to cairo's
// 0..1.
void SetColor(cairo_t* cr, TColor c) {
    std::uint32_t argb = ColorToArgb(c);
    cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                         (argb & 0xFF) / 255.0);
}

void Disc(cairo_t* cr, TColor fill) {
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
    SetColor(cr, fill);
    // Keeps the circle as the current path so that the stroke below can outline it; a plain fill
    // would clear it.
    cairo_fill_preserve(cr);
    SetColor(cr, clBlack);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The signs are shapes, not text, so that they do not depend on the fonts.
void Exclamation(cairo_t* cr, TColor color, double top, double bottom) {
    SetColor(cr, color);
    cairo_rectangle(cr, 14.5, top, 3, bottom - top);
    cairo_fill(cr);
    cairo_arc(cr, 16, bottom + 4, 1.9, 0, 2 * M_PI);
    cairo_fill(cr);
}

void InformationSign(cairo_t* cr) {
    SetColor(cr, clBlue);
    cairo_arc(cr, 16, 9, 2.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 14, 13, 4, 12);
    cairo_fill(cr);
}

void QuestionSign(cairo_t* cr) {
    SetColor(cr, clBlue);
    cairo_set_line_width(cr, 3);
    // Angles grow clockwise because y points down: from the left end (11.5, 12) over the top to
    // about (18.6, 15.6), where the line to (16, 20) joins on.
    cairo_arc(cr, 16, 12, 4.5, M_PI, 2.3 * M_PI);
    cairo_line_to(cr, 16, 20);
    cairo_stroke(cr);
    cairo_arc(cr, 16, 24.5, 1.9, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

TPixmap DrawDialogIcon(TDialogIcon icon, TColor background) {
    TPixmap picture(DialogIconSize, DialogIconSize, background);
    {
        // The inner block ends the surface's life before picture is returned.
        TCairoPixmap surface(picture);
        cairo_t* cr = cairo_create(surface.Surface());
        switch (icon) {
        case TDialogIcon::Warning:
            cairo_move_to(cr, 16, 1.5);
            cairo_line_to(cr, 30.5, 29.5);
            cairo_line_to(cr, 1.5, 29.5);
            cairo_close_path(cr);
            SetColor(cr, clYellow);
            cairo_fill_preserve(cr);
            SetColor(cr, clBlack);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            Exclamation(cr, clBlack, 10, 21);
            break;
        case TDialogIcon::Error:
            Disc(cr, clRed);
            SetColor(cr, clWhite);
            cairo_set_line_width(cr, 3.5);
            cairo_move_to(cr, 10, 10);
            cairo_line_to(cr, 22, 22);
            cairo_move_to(cr, 22, 10);
            cairo_line_to(cr, 10, 22);
            cairo_stroke(cr);
            break;
        case TDialogIcon::Information:
            Disc(cr, clWhite);
            InformationSign(cr);
            break;
        case TDialogIcon::Question:
            Disc(cr, clWhite);
            QuestionSign(cr);
            break;
        }
        cairo_destroy(cr);
    }
    return picture;
}

} // namespace vcl::render
