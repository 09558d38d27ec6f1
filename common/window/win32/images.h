// Loaded images, addressed by the handles programs keep: decoded once by the platform's
// decoders into 32-bit pictures the layer draws from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows_api.h"

namespace common {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // top-down rows, 0xAARRGGBB premultiplied
    bool has_alpha = false;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Null when the handle is not alive.
const Picture* find_picture(int handle);
// Reads a picture file (JPEG, GIF, BMP, ICO, PNG) by its content; paths may use '\\' or '/'.
Picture read_picture_file(const std::string& path);
// Grey shades of a bitmap mapped to the desktop's 3-D colours (shadow, face, light).
Picture map_3d_colours(Picture picture);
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
