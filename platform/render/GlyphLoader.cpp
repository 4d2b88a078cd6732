/*
 * Lets a library fill a picture through a callback that allocates the pixels here, then checks the
 * outcome before handing the picture over. The request and the descriptor are locals, so the
 * library may use them only while fill runs.
 */
#include "platform/render/GlyphLoader.h"

#include "platform/rtl/Exception.h"

#include <algorithm>

namespace vcl::render {

namespace {

struct Request {
    TPixmap Buffer;
    bool Allocated = false;
};

// Grants one buffer per request; a second call or a side outside 1 to 32767 gets null.
uint32_t* Allocate(void* context, int32_t width, int32_t height) {
    auto* request = static_cast<Request*>(context);
    if (request->Allocated || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    request->Buffer = TPixmap(width, height);
    request->Allocated = true;
    return request->Buffer.Data();
}

} // namespace

bool LoadBitmapThrough(const std::function<bool(VclBitmap*)>& fill, TPixmap& picture) {
    Request request;
    VclBitmap bitmap{};
    bitmap.Size = sizeof(VclBitmap);
    bitmap.Allocate = &Allocate;
    bitmap.Context = &request;
    if (!fill(&bitmap))
        return false;
    // Pointer and size must both be those of the granted buffer, since the loop below writes
    // through them.
    if (!request.Allocated || bitmap.Pixels != request.Buffer.Data() ||
        bitmap.Width != request.Buffer.Width() || bitmap.Height != request.Buffer.Height())
        throw EInvalidOperation("a bitmap library reported a picture it did not deliver");
    // The pixels are opaque whatever the library wrote into the alpha byte.
    std::uint32_t* p = request.Buffer.Data();
    std::for_each(p, p + std::ptrdiff_t(bitmap.Width) * bitmap.Height,
                  [](std::uint32_t& v) { v |= 0xFF000000u; });
    request.Buffer.SetTransparentColor(TColor(bitmap.TransparentColor & 0x00FFFFFF));
    // Comes last, so a failure or exception above leaves the caller's picture as it was.
    picture = std::move(request.Buffer);
    return true;
}

} // namespace vcl::render
