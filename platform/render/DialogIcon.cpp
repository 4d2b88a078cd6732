#include "platform/render/DialogIcon.h"

#include "platform/render/CairoPixmap.h"

#include <cairo.h>
#include <cmath>

namespace vcl::render {

namespace {

void SetColor(cairo_t* cr, TColor c) {
    std::uint32_t argb = ColorToArgb(c);
    cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                         (argb & 0xFF) / 255.0);
}

void Disc(cairo_t* cr, TColor fill) {
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, clBlack);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The sign's letter, centred: a bold sans face drawn as a path so that the
// icon does not depend on the configured fonts.
void Letter(cairo_t* cr, const char* text, TColor color, double size, double dy) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_move_to(cr, 16 - ext.width / 2 - ext.x_bearing, 16 - ext.height / 2 - ext.y_bearing + dy);
    cairo_text_path(cr, text);
    SetColor(cr, color);
    cairo_fill(cr);
}

} // namespace

TPixmap DrawDialogIcon(TDialogIcon icon, TColor background) {
    TPixmap picture(DialogIconSize, DialogIconSize, background);
    {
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
            Letter(cr, "!", clBlack, 20, 4);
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
            Letter(cr, "i", clBlue, 22, 0);
            break;
        case TDialogIcon::Question:
            Disc(cr, clWhite);
            Letter(cr, "?", clBlue, 22, 0);
            break;
        }
        cairo_destroy(cr);
    }
    return picture;
}

} // namespace vcl::render
