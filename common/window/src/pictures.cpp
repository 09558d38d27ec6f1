// The handles of loaded pictures, and the grey shades of a tool bar's strip, once for every
// backend.
#include "pictures.h"

#include <map>
#include <utility>

#include "common/window/window.h"
#include "layer.h"

namespace common {
namespace {

struct Pictures {
    std::map<int, Picture> by_handle;
    int next = 1;
};

Pictures& pictures() {
    static Pictures all;
    return all;
}

}  // namespace

const Picture* find_picture(int handle) {
    const auto found = pictures().by_handle.find(handle);
    return found == pictures().by_handle.end() ? nullptr : &found->second;
}

Picture map_3d_colours(Picture picture, const ThreeDColours& colours) {
    const std::pair<std::uint32_t, std::uint32_t> mapping[] = {
        {0x808080, colours.shadow}, {0xC0C0C0, colours.face}, {0xDFDFDF, colours.light}};
    for (std::uint32_t& pixel : picture.pixels) {
        for (const auto& [grey, colour] : mapping) {
            if ((pixel & 0xFFFFFF) != grey) continue;
            pixel = colour;
            break;
        }
    }
    return picture;
}

Picture strip_picture(int image_strip, const std::string& strip_file) {
    if (const Picture* picture = find_picture(image_strip)) return *picture;
    if (strip_file.empty()) return {};
    Picture picture = decode_picture_file(strip_file);
    return picture.empty() ? picture : map_3d_colours(std::move(picture), system_3d_colours());
}

int load_image(const std::string& source, int type) {
    ensure_layer();
    // A name without an extension would name a picture built into the program, and the
    // programs keep none.
    if (source.find('.') == std::string::npos) return 0;
    Picture picture = decode_picture_file(source);
    if (picture.empty()) return 0;
    if (type & IMAGE_MAP_3D_COLOURS)
        picture = map_3d_colours(std::move(picture), system_3d_colours());
    const int handle = pictures().next++;
    pictures().by_handle[handle] = std::move(picture);
    return handle;
}

void delete_image(int image, int) {
    pictures().by_handle.erase(image);
}

int image_count() {
    return static_cast<int>(pictures().by_handle.size());
}

}  // namespace common
