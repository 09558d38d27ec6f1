// Pictures the programs load and keep by handle: decoded once by the backend's decoders into
// 32-bit pixels, kept here until deleted, drawn by the backend from those pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace common {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // top-down rows, 0xAARRGGBB premultiplied
    bool has_alpha = false;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The desktop's 3-D colours a bitmap's grey shades stand for, as 0xFFRRGGBB.
struct ThreeDColours {
    std::uint32_t shadow = 0xFF808080;
    std::uint32_t face = 0xFFC0C0C0;
    std::uint32_t light = 0xFFDFDFDF;
};

// ---- each backend ----
// Reads a picture file (JPEG, GIF, BMP, ICO, PNG); paths may use '\\' or '/'. Empty on failure.
Picture decode_picture_file(const std::string& path);
// The desktop's 3-D colours now.
ThreeDColours system_3d_colours();

// ---- the neutral part ----
// Null when the handle is not alive.
const Picture* find_picture(int handle);
// The bitmap's grey shades (128, 192 and 223) become the desktop's 3-D colours (shadow, face,
// light), so a tool bar's pictures sit on the desktop's own buttons.
Picture map_3d_colours(Picture picture, const ThreeDColours& colours);
// A tool bar's image strip as the program gave it: a handle, or a file whose grey shades become
// the 3-D colours.
Picture strip_picture(int image_strip, const std::string& strip_file);

}  // namespace common
