// A cairo image surface over a picture's own pixels (no copy).
//
// Internal to the drawing backend. The picture must not be resized while
// the surface lives; the destructor finishes cairo's drawing into it.
#pragma once

#include <cairo.h>

namespace vcl::render {

class TPixmap;

class TCairoPixmap {
public:
    explicit TCairoPixmap(TPixmap& picture);
    ~TCairoPixmap();
    TCairoPixmap(const TCairoPixmap&) = delete;
    TCairoPixmap& operator=(const TCairoPixmap&) = delete;

    cairo_surface_t* Surface() const { return FSurface; }
    // Call before reading or writing the pixels directly, and MarkDirty after writing.
    void Flush() { cairo_surface_flush(FSurface); }
    void MarkDirty() { cairo_surface_mark_dirty(FSurface); }

private:
    cairo_surface_t* FSurface;
};

} // namespace vcl::render
