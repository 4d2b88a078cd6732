/*
 * Moves pictures between PNG files and TPixmap by letting cairo decode and encode while a
 * TCairoPixmap gives it access to the pixel buffer. In both directions a failed cairo status
 * becomes an EInOutError with an errno value.
 */
#include "platform/render/PngFile.h"

#include "platform/render/CairoPixmap.h"
#include "platform/rtl/Exception.h"

#include <cairo.h>

#include <cerrno>
#include <cstring>

namespace vcl::render {

TPixmap LoadPng(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(png);
    // cairo reports failure through an error surface, not a null pointer, so the status is tested
    // before use and the surface is destroyed on this path too.
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw EInOutError("cannot read the PNG file '" + path + "': " +
                              cairo_status_to_string(status),
                          status == CAIRO_STATUS_FILE_NOT_FOUND ? ENOENT : EIO);
    }
    int width = cairo_image_surface_get_width(png);
    int height = cairo_image_surface_get_height(png);
    TPixmap out(width, height);
    {
        // Painting converts every format cairo reads into ARGB32.
        TCairoPixmap target(out);
        cairo_t* cr = cairo_create(target.Surface());
        // SOURCE replaces the target's pixels, alpha included; the default OVER would blend
        // translucent ones with the black that out starts with.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(png);
    return out;
}

void SavePng(const TPixmap& picture, const std::string& path) {
    if (picture.Empty())
        throw EInOutError("cannot write the PNG file '" + path + "': the picture is empty", EINVAL);
    TPixmap copy = picture; // cairo wants a writable buffer
    TCairoPixmap source(copy);
    cairo_status_t status = cairo_surface_write_to_png(source.Surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EInOutError("cannot write the PNG file '" + path + "': " +
                              cairo_status_to_string(status),
                          status == CAIRO_STATUS_WRITE_ERROR ? EIO : EINVAL);
}

} // namespace vcl::render
