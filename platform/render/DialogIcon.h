// The icons of the message dialogs (the desktop's 32 x 32 warning, error,
// information and question signs), drawn with cairo on a picture of the
// given background colour.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Pixmap.h"

namespace vcl::render {

enum class TDialogIcon { Warning, Error, Information, Question };

constexpr int DialogIconSize = 32;

TPixmap DrawDialogIcon(TDialogIcon icon, TColor background);

} // namespace vcl::render
