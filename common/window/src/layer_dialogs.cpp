// Message boxes and file requesters: the driver's answers first, then the backend's real ones.
#include "layer_dialogs.h"

#include <algorithm>

#include "bar_pieces.h"
#include "common/files/text_encoding.h"
#include "common/window/dialogs.h"
#include "common/window/hooks.h"

namespace common {

// The box is first centred over `over`, then its right and bottom edges are pulled inside `area`,
// and last its left and top edges, so a box larger than the area keeps its left and top on the
// area's edges. For example, width 200 over {left 100, width 100} gives x = 50; in an area {left
// 0, width 150}, x becomes min(50, -50) = -50 and then max(-50, 0) = 0.
Rect message_box_place(int width, int height, const Rect& over, const Rect& area) {
    int x = over.left + (over.width - width) / 2;
    int y = over.top + (over.height - height) / 2;
    x = std::min(x, area.left + area.width - width);
    y = std::min(y, area.top + area.height - height);
    return {std::max(x, area.left), std::max(y, area.top), width, height};
}

int message_box(Window* owner, const std::string& text, const std::string& caption, long flags) {
    // A test driver's hook answers first and receives the flags exactly as given; only the real
    // box turns flags 0 into an exclamation icon with an OK button.
    if (layer_hooks().message_box) return layer_hooks().message_box(owner, text, caption, flags);
    return show_message_box(owner, text, caption, flags == 0 ? MB_ICONEXCLAMATION | MB_OK : flags);
}

// Splits at every bar; an empty piece between two bars is kept, but nothing is added after a final
// bar. For example, "a|b||" gives "a", "b", "".
std::vector<std::string> split_at_bars(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == '|') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::vector<FilterPiece> filter_pieces(const std::string& filter) {
    std::vector<std::string> pieces = split_at_bars(filter);
    std::vector<FilterPiece> pairs;
    // Pieces are taken two at a time and an unpaired last piece is dropped. For example, "Desc
    // (*.dat)|*.dat|All|*.*||" splits into five pieces, the fifth being the empty one, and gives
    // two pairs.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (pieces[i].empty() && pieces[i + 1].empty()) continue;
        pairs.push_back({pieces[i], pieces[i + 1]});
    }
    return pairs;
}

std::string requester_extension(int open, const std::string& filter,
                                const std::string& default_extension) {
    // The program's own extension always wins, and a save requester given none gets none.
    if (!default_extension.empty() || !open) return default_extension;
    const std::vector<FilterPiece> pieces = filter_pieces(filter);
    if (pieces.empty()) return {};
    const std::string& patterns = pieces.front().patterns;
    // Only the first pattern before any ';' counts. It must start with "*." and leave a plain
    // rest: "*.job" gives "job", while "*.*" and "*.tar.gz" give "".
    const std::string first = patterns.substr(0, patterns.find(';'));
    if (first.rfind("*.", 0) != 0) return {};
    const std::string extension = first.substr(2);
    if (extension.empty() || extension.find_first_of("*?.") != std::string::npos) return {};
    return extension;
}

bool refused_file_name(Window* owner, std::u16string_view path) {
    if (fits_windows_1252(path)) return false;
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    std::u16string_view name = path.substr(path.find_last_of(u"/\\") + 1);
    message_box(owner,
                "The name \"" + from_utf16(name) +
                    "\" holds letters the office's files cannot keep (only Windows-1252 "
                    "letters). Please choose another name.",
                "Message...file name...", 0);
    return true;
}

std::string file_requester(const std::string& title, Window* owner, int open,
                           const std::string& filter, const std::string& default_extension,
                           long flags, const std::string& initial_folder) {
    auto refuse = [owner](std::u16string_view path) { return refused_file_name(owner, path); };
    if (layer_hooks().file_requester) {
        // Each refused choice has already shown its message box; the hook is then asked again
        // until it gives the empty text or an accepted name.
        for (;;) {
            std::u16string chosen = utf16_from_utf8(layer_hooks().file_requester(
                title, open, filter, default_extension, initial_folder));
            if (chosen.empty()) return {};
            if (!refuse(chosen)) return from_utf16(chosen);
        }
    }
    // The backend receives the derived extension and the same refusal check, so both paths refuse
    // the same names.
    return from_utf16(ask_for_file(title, owner, open, filter,
                                   requester_extension(open, filter, default_extension), flags,
                                   initial_folder, refuse));
}

}  // namespace common
