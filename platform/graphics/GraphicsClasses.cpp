/*
 * Enters the drawing classes in the class registry, after the core classes.
 */
#include "platform/graphics/GraphicsClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

namespace vcl {

void RegisterGraphicsClasses() {
    RegisterCoreClasses();
    // Static descriptions are passed, not instances, so the abstract TGraphic can be listed as
    // well.
    RegisterClasses({&TGraphicsObject::StaticClassInfo(), &TFont::StaticClassInfo(),
                     &TBrush::StaticClassInfo(), &TPen::StaticClassInfo(),
                     &TCanvas::StaticClassInfo(), &TGraphic::StaticClassInfo(),
                     &TBitmap::StaticClassInfo()});
}

} // namespace vcl
