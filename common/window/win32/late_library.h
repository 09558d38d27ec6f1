// System libraries a program may go a whole session without (the file requesters and what they
// bring along, the sound module): loaded on their first use, so that no start pays for loading
// and starting them.
#pragma once

#include "windows_api.h"

namespace common {

// The function `name` of the system library `library`, loaded now if it is not yet; null when
// either is missing. The library stays loaded for the rest of the program.
template <typename Function>
Function* late_function(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace common
