/*
 * Wraps a picture's pixel memory in a cairo surface for as long as the wrapper lives, so that
 * drawing lands in the picture directly.
 */
#include "platform/render/CairoPixmap.h"

#include "platform/render/Pixmap.h"
#include "platform/rtl/Exception.h"

namespace vcl::render {

namespace {

// cairo refuses a null buffer even for a picture without pixels.
unsigned char EmptyPixel[4];

} // namespace

TCairoPixmap::TCairoPixmap(TPixmap& picture) {
    unsigned char* data = picture.Empty() ? EmptyPixel
                                          : reinterpret_cast<unsigned char*>(picture.Data());
    FSurface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, picture.Width(),
                                                   picture.Height(),
                                                   picture.Empty() ? 4 : picture.Stride());
    // cairo reports failure through the surface's status, not a null pointer. The surface is
    // destroyed by hand because the destructor does not run when the constructor throws.
    if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(FSurface));
        cairo_surface_destroy(FSurface);
        throw EInvalidOperation("cannot draw on a " + std::to_string(picture.Width()) + " x " +
                                std::to_string(picture.Height()) + " picture: " + why);
    }
}

TCairoPixmap::~TCairoPixmap() {
    cairo_surface_flush(FSurface);
    // Finishing detaches cairo from the pixels even if someone still holds a reference to the
    // surface.
    cairo_surface_finish(FSurface);
    cairo_surface_destroy(FSurface);
}

} // namespace vcl::render
