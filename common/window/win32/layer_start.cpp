// Start-up of the Windows side: the common controls (version 6, through the programs'
// manifest), the window class every window of the layer is made of, COM for the picture
// decoders and file requesters, and awareness of each screen's resolution.

#include <cstdlib>

#include "common/files/files.h"
#include "common/window/dialogs.h"
#include "native_window.h"
#include "platform.h"

namespace common {

LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

const wchar_t* const WINDOW_CLASS = L"KezWindow";

namespace {

bool started = false;

// Windows draws each window at the resolution of the screen it is on; the layer scales the
// programs' pixel layouts itself, so nothing is stretched as a blurred picture.
void become_aware_of_resolution() {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto set_context = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then V1 where V2 is not known.
    if (set_context != nullptr &&
        (set_context(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4))) ||
         set_context(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3))))) {
        return;
    }
    SetProcessDPIAware();
}

void register_window_class() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.lpszClassName = WINDOW_CLASS;
    RegisterClassExW(&window_class);
}

}  // namespace

void init_layer(int&, char**) {
    if (started) return;
    started = true;
    become_aware_of_resolution();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC =
        ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    // The picture decoders and the file requesters are COM objects, used from this one thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    register_window_class();
    std::atexit(note_program_ending);
    report_misuse_through([](const std::string& text) { message_box(nullptr, text, "Error", 0); });
}

void ensure_layer() {
    static int argc = 1;
    init_layer(argc, nullptr);
}

bool layer_started() {
    return started;
}

unsigned system_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

unsigned dpi_of(HWND hwnd) {
    using ForWindow = UINT(WINAPI*)(HWND);
    static const auto for_window = reinterpret_cast<ForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (hwnd != nullptr && for_window != nullptr) {
        const UINT dpi = for_window(hwnd);
        if (dpi > 0) return dpi;
    }
    return system_dpi();
}

}  // namespace common
