#include "screen_fit.h"

#include <algorithm>

namespace common {
namespace {

// Below this a window's letters could no longer be read: it is left larger than the screen.
constexpr unsigned kSmallestDpi = 48;

unsigned dpi_to_fit(int units, int room) {
    if (units <= 0) return ~0u;
    return room <= 0 ? 0u : static_cast<unsigned>(static_cast<long long>(room) * 96 / units);
}

}  // namespace

DroppedList dropped_list(int asked, int rows, int row_height, int frame, int room_below,
                         int room_above) {
    row_height = std::max(1, row_height);
    const int wanted = std::clamp(rows, 1, std::max(1, (asked - frame) / row_height));
    // Below the field when the rows fit there, as a drop-down opens; else where there is more.
    const bool below = room_below >= wanted * row_height + frame || room_below >= room_above;
    const int room = below ? room_below : room_above;
    const int shown = std::min(wanted, std::max(1, (room - frame) / row_height));
    return {shown * row_height + frame, below};
}

unsigned fitting_dpi(unsigned screen_dpi, int width, int height, int frame_width, int frame_height,
                     int work_width, int work_height) {
    const unsigned fits = std::min(dpi_to_fit(width, work_width - frame_width),
                                   dpi_to_fit(height, work_height - frame_height));
    return std::clamp(fits, std::min(kSmallestDpi, screen_dpi), screen_dpi);
}

}  // namespace common
