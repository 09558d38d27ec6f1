/*
 * Converts a pixel rectangle into dialog units, 4 per average letter width across and 8 per line
 * height down, rounding each edge to the nearest unit.
 */
#include "dialog_units.h"

#include <cmath>

namespace common {
namespace {

// lround rounds halves away from zero: 10 pixels with across 6 give 10 * 4 / 6 = 6.67, so 7.
int converted(int pixels, int per_unit, int units) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * units / per_unit));
}

}  // namespace

Rect to_dialog_units(const Rect& pixels, const DialogFontUnits& font) {
    const int left = converted(pixels.left, font.across, 4);
    const int top = converted(pixels.top, font.down, 8);
    const int right = converted(pixels.left + pixels.width, font.across, 4);
    const int bottom = converted(pixels.top + pixels.height, font.down, 8);
    return {left, top, right - left, bottom - top};
}

}  // namespace common
