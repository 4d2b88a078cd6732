/*
 * Moves pictures between PNG files and the premultiplied ARGB32 pixels of TPixmap. Reading lets
 * cairo decode the file and paints the result into a new picture; writing drives libpng directly,
 * turning one row at a time into straight RGBA. During a write TPngWriter owns the file and the
 * libpng structs, and libpng's errors come back through a longjmp that SavePng turns into
 * EInOutError.
 */
#include "platform/render/PngFile.h"

#include "platform/render/CairoPixmap.h"
#include "platform/rtl/Exception.h"

#include <cairo.h>
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vcl::render {

TPixmap LoadPng(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(png);
    if (status != CAIRO_STATUS_SUCCESS) {
        // The message below is built from the status value, so the surface can be released before
        // the throw leaves the function.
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
        // SOURCE replaces the pixels, alpha included; the default OVER would blend translucent
        // ones with the fill the new picture starts with.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(png);
    return out;
}

namespace {

// One row of premultiplied ARGB32 as straight RGBA bytes, by the rounding
// cairo's own PNG writer uses, so the file's pixels are the same.
void UnpremultiplyRow(const std::uint32_t* in, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t p = in[x];
        const unsigned alpha = p >> 24;
        unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Alpha 0 carries no colour and would divide by zero below.
        if (alpha == 0) {
            r = g = b = 0;
        } else if (alpha != 255) {
            // Adding half of alpha rounds to nearest: with alpha 128 a stored red of 64 gives
            // (16320 + 64) / 128 = 128.
            r = (r * 255 + alpha / 2) / alpha;
            g = (g * 255 + alpha / 2) / alpha;
            b = (b * 255 + alpha / 2) / alpha;
        }
        out[0] = static_cast<unsigned char>(r);
        out[1] = static_cast<unsigned char>(g);
        out[2] = static_cast<unsigned char>(b);
        out[3] = static_cast<unsigned char>(alpha);
    }
}

// Releases the libpng structs and then the file, whether SavePng returns or throws. The result of
// fclose is dropped, which is why SavePng flushes and checks beforehand.
struct TPngWriter {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    std::FILE* File = nullptr;
    ~TPngWriter() {
        png_destroy_write_struct(&Png, Info != nullptr ? &Info : nullptr);
        if (File != nullptr) std::fclose(File);
    }
};

// libpng requires that its error handler does not return. The message is stored in the string
// SavePng registered before the jump lands in the else branch of its setjmp.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

} // namespace

// Pictures on screen compress well with a fast level: flat colours and text
// leave little for the slower levels to find, and the pixels are the same.
void SavePng(const TPixmap& picture, const std::string& path) {
    // Checked before fopen, whose "wb" mode would already have emptied an existing file.
    if (picture.Empty())
        throw EInOutError("cannot write the PNG file '" + path + "': the picture is empty", EINVAL);
    std::string error;
    TPngWriter w;
    w.File = std::fopen(path.c_str(), "wb");
    if (w.File == nullptr) {
        // Saved first, since building the message may allocate and change errno.
        const int code = errno;
        throw EInOutError("cannot write the PNG file '" + path + "': " + std::strerror(code), code);
    }
    w.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    if (w.Png != nullptr) w.Info = png_create_info_struct(w.Png);
    if (w.Png == nullptr || w.Info == nullptr)
        throw EInOutError("cannot write the PNG file '" + path + "': out of memory", ENOMEM);
    // Created ahead of setjmp so that a jump cannot skip its destructor; reused for each row.
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.Width()) * 4);
    // Only plain data lives between setjmp and the writes: a longjmp skips no destructor.
    if (setjmp(png_jmpbuf(w.Png)) == 0) {
        png_init_io(w.Png, w.File);
        png_set_IHDR(w.Png, w.Info, static_cast<png_uint_32>(picture.Width()),
                     static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(w.Png, 2);
        png_set_filter(w.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
        png_write_info(w.Png, w.Info);
        const std::uint32_t* data = picture.Data();
        for (int y = 0; y < picture.Height(); ++y) {
            UnpremultiplyRow(data + static_cast<std::size_t>(y) * picture.Width(), picture.Width(),
                             row.data());
            png_write_row(w.Png, row.data());
        }
        png_write_end(w.Png, w.Info);
    } else {
        throw EInOutError("cannot write the PNG file '" + path + "': " + error, EIO);
    }
    // stdio may still hold the last bytes, so a full disk can show up only here.
    if (std::fflush(w.File) != 0 || std::ferror(w.File) != 0) {
        const int code = errno;
        throw EInOutError("cannot write the PNG file '" + path + "': " + std::strerror(code), EIO);
    }
}

} // namespace vcl::render
