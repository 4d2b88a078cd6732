/* A bitmap handed across a shared-library boundary (C, stable layout).
 *
 * The caller fills Size, Allocate and Context; the library that produces a
 * picture asks Allocate for Width * Height pixels, writes them and sets
 * Width, Height, TransparentColor and Pixels. Pixels are 32-bit words
 * 0xAARRGGBB (cairo ARGB32, alpha 255 for every pixel), rows top down with
 * no padding. A library that fails leaves the struct as it found it unless
 * Allocate already ran; the caller owns the buffer either way.
 */
#ifndef VCL_RENDER_BITMAP_ABI_H
#define VCL_RENDER_BITMAP_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t* (*VclBitmapAllocate)(void* context, int32_t width, int32_t height);

typedef struct VclBitmap {
    uint32_t Size;             /* sizeof(VclBitmap), set by the caller */
    int32_t Width;             /* out */
    int32_t Height;            /* out */
    uint32_t TransparentColor; /* out: 0x00BBGGRR, the colour left out when drawn */
    uint32_t* Pixels;          /* out: the buffer Allocate returned */
    VclBitmapAllocate Allocate;/* in: returns room for width * height pixels, or NULL */
    void* Context;             /* in: passed to Allocate */
} VclBitmap;

#ifdef __cplusplus
}
#endif

#endif
