// PNG files of pictures (through cairo).
#pragma once

#include "platform/render/Pixmap.h"

#include <string>

namespace vcl::render {

// Reads any PNG cairo reads (grey, palette, RGB, RGBA) as ARGB32; pixels
// without alpha become opaque. Failures raise EInOutError naming the file.
TPixmap LoadPng(const std::string& path);
// Writes a picture as RGBA PNG; an empty picture or a failed write raises EInOutError.
void SavePng(const TPixmap& picture, const std::string& path);

} // namespace vcl::render
