// Open and save requesters are the platform's own (Explorer style), with the programs'
// "Desc|pattern|" filters given as the platform takes them.

#include "late_library.h"
#include "layer_dialogs.h"
#include "native_window.h"
#include "wide_text.h"

namespace common {
namespace {

// "Desc\0pattern\0...\0\0", as the requester reads it.
std::wstring platform_filter(const std::string& filter) {
    std::wstring pieces;
    for (const FilterPiece& piece : filter_pieces(filter)) {
        pieces += to_wide(piece.description);
        pieces.push_back(L'\0');
        pieces += to_wide(piece.patterns);
        pieces.push_back(L'\0');
    }
    pieces.push_back(L'\0');
    return pieces;
}

std::wstring platform_path(const std::string& path) {
    std::wstring wide = to_wide(path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

}  // namespace

std::u16string ask_for_file(const std::string& title, Window* owner, int open,
                            const std::string& filter, const std::string& default_extension,
                            long flags, const std::string& initial_folder,
                            const RefuseName& refuse) {
    ensure_layer();
    const std::wstring filters = platform_filter(filter);
    const std::wstring wide_title = to_wide(title);
    const std::wstring extension = to_wide(default_extension);
    const std::wstring folder = platform_path(initial_folder);
    wchar_t chosen[MAX_PATH] = {};  // paths of up to 259 characters
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner =
        owner && owner->native ? GetAncestor(owner->native->hwnd, GA_ROOT) : nullptr;
    request.lpstrFilter = filters.size() > 1 ? filters.c_str() : nullptr;
    request.nFilterIndex = 1;
    request.lpstrFile = chosen;
    request.nMaxFile = MAX_PATH;
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = wide_title.empty() ? nullptr : wide_title.c_str();
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The program's current folder is where it writes its logs: choosing a file never moves it.
    request.Flags = static_cast<DWORD>(flags) | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!open) request.Flags |= OFN_OVERWRITEPROMPT;
    // The common dialogs (and the printing libraries they bring) load with the first requester.
    auto* ask = late_function<decltype(GetOpenFileNameW)>(
        L"comdlg32.dll", open ? "GetOpenFileNameW" : "GetSaveFileNameW");
    if (ask == nullptr) return {};
    for (;;) {
        if (!ask(&request)) return {};
        const std::u16string path(utf16_view(chosen));
        if (!refuse(path)) return path;
    }
}

}  // namespace common
