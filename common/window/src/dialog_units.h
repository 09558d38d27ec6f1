// Dialogs are declared in pixels and kept in their templates in dialog units of the 8-point
// dialog font, so that the platform lays them out again at any screen resolution.
#pragma once

#include "common/window/window.h"

namespace common {

// The dialog font's measures as the platform's dialog manager takes them: the average width of
// a letter (`across`) and the height of a line (`down`), in pixels.
struct DialogFontUnits {
    int across = 6;
    int down = 13;
};

// A pixel rectangle in dialog units: a horizontal pixel value p becomes round(p * 4 / across)
// and a vertical one round(p * 8 / down). Width and height come from the converted edges, so
// that adjacent controls stay adjacent.
Rect to_dialog_units(const Rect& pixels, const DialogFontUnits& font);

}  // namespace common
