// How windows and drop-down lists are kept inside the work area of their screen (the screen
// less the task bar), whatever its size and scaling: worked out in numbers, each backend measures
// and places.
#pragma once

namespace common {

// A drop-down's list as it opens: as high as the program made it, no higher than its rows need,
// and whole rows only, in the larger room inside the work area, below the field or above it.
struct DroppedList {
    int height = 0;     // pixels, frame included
    bool below = true;  // false: it opens above the field
};
// `asked`: the list's height as the program gave it; `frame`: the list's top and bottom borders
// together; `room_below` and `room_above`: from the field's edges to the work area's.
DroppedList dropped_list(int asked, int rows, int row_height, int frame, int room_below,
                         int room_above);

// The resolution a top-level window is laid out at: the screen's, or lower, so that the whole
// window (its frame and caption, at `frame_width` and `frame_height` pixels round what it holds)
// fits the work area. The program gives what it holds in pixels of a 96-dpi screen.
unsigned fitting_dpi(unsigned screen_dpi, int width, int height, int frame_width, int frame_height,
                     int work_width, int work_height);

}  // namespace common
