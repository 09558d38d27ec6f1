// Pictures as the platform draws them: device-independent bitmaps and icons made from the
// pixels the layer keeps.
#pragma once

#include "pictures.h"
#include "windows_api.h"

namespace common {

// A device-independent bitmap of 32 bits a pixel, top row first, and where its pixels lie (the
// caller deletes it).
HBITMAP make_dib(int width, int height, void** bits);
// A device-independent bitmap of the picture (the caller deletes it).
HBITMAP bitmap_of(const Picture& picture);
// The picture of a handle as a caption and task-bar icon (the caller destroys it); null when
// the handle is not alive.
HICON icon_of_image(int handle);
// Draws the picture scaled to the rectangle.
void draw_picture(HDC dc, const Picture& picture, const RECT& target);

}  // namespace common
