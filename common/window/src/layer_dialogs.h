// The layer's own dialogs (message boxes and file requesters) as far as they are not about the
// toolkit: the test driver's answers, where a box goes, what a filter holds, which file names
// are refused. Each backend shows the real thing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/window.h"

namespace common {

// A box of `width` x `height` centred over `over` and pulled back inside `area` (a negative
// coordinate becomes the area's edge; the left and top edges win).
Rect message_box_place(int width, int height, const Rect& over, const Rect& area);

// "Desc (*.dat)|*.dat|All|*.*||" as its pairs, pairs with neither part left out; a description
// without a pattern is no pair.
struct FilterPiece {
    std::string description;
    std::string patterns;  // "*.jpg;*.gif"
};
std::vector<FilterPiece> filter_pieces(const std::string& filter);

// The extension a requester adds to a name typed without one: the one the program gives, or
// for an open requester given none, the one its first filter's first pattern names ("job" for
// "*.job"), so that "inv0042" opens the job of that name. "" when there is none ("*.*", "*").
std::string requester_extension(int open, const std::string& filter,
                                const std::string& default_extension);

// A name the office's files cannot hold would be saved as question marks, and two such names as
// one file: the user is told, and true is returned so that the requester asks again.
bool refused_file_name(Window* owner, std::u16string_view path);

// ---- each backend ----
// Shows a real message box (flags are never 0 here) and returns the pressed button's code.
int show_message_box(Window* owner, const std::string& text, const std::string& caption,
                     long flags);
// Shows a real file requester until the user cancels (the empty text) or chooses a name that
// `refuse` lets through.
using RefuseName = std::function<bool(std::u16string_view path)>;
std::u16string ask_for_file(const std::string& title, Window* owner, int open,
                            const std::string& filter, const std::string& default_extension,
                            long flags, const std::string& initial_folder,
                            const RefuseName& refuse);

}  // namespace common
