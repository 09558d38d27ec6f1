// What a person sees, read the same way whatever draws the windows.
#include "common/testing/screen_check.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace common::testing {

StripLook status_bar_look(Window& window, int id) {
    // The whole window as shown, so whatever covers the bar shows as it would on screen.
    const Shot whole = shot(window);
    const Rect bar = client_rect(window, id);
    std::map<int, int> counts;
    for (int y = std::max(0, bar.top); y < std::min(whole.height, bar.top + bar.height); ++y) {
        for (int x = std::max(0, bar.left); x < std::min(whole.width, bar.left + bar.width); ++x)
            ++counts[lightness(whole.at(x, y))];
    }
    StripLook look;
    if (counts.empty()) return look;
    look.face_lightness = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
    look.text_lightness = look.face_lightness;
    for (auto [shade, count] : counts) {
        if (std::abs(shade - look.face_lightness) < 80) continue;
        look.text_pixels += count;
        look.text_lightness = std::min(look.text_lightness, shade);
    }
    return look;
}

}  // namespace common::testing
