/* The glyph library ImgRes5.so: button pictures by number, check-box
 * pictures by name. C linkage; the bitmap is the platform's VclBitmap
 * (platform/render/BitmapAbi.h).
 */
#ifndef IMGRES5_H
#define IMGRES5_H

#include "platform/render/BitmapAbi.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The highest glyph number the library holds. */
int32_t GetMaxBmpID(void);

/* Fills the bitmap with glyph `number`: a strip of square frames of equal
 * height. False (bitmap untouched) for a number without a picture, a null
 * or too small bitmap, a missing Allocate or one that answers NULL. */
bool LoadBmp(VclBitmap* bitmap, int32_t number);

/* The check-box pictures "CHECKED", "GRAYED", "UNCHECKED" (19 x 14, one
 * frame each); false as LoadBmp for any other name. */
bool LoadBmpByName(VclBitmap* bitmap, const char* name);

/* A short English name of glyph `number` ("lookup"), or NULL. */
const char* GetBmpName(int32_t number);

#ifdef __cplusplus
}
#endif

#endif
