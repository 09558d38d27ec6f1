# Cross-building for the office's Windows desktop with Debian's MinGW-w64 (posix threads, so
# that std::thread and std::mutex work). Everything is linked statically: each program is one
# .exe with no DLL beside it. Tests run under wine through the emulator below.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# scripts/test-windows.sh does all of it: GoogleTest for this compiler, the wine prefix, the
# build and the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KEZ_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KEZ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEZ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KEZ_MINGW}-windres)

# Libraries, headers and CMake packages come from the MinGW tree only, never from the Linux
# system's; KEZ_WINDOWS_PACKAGES names a further root (GoogleTest built for this compiler).
set(CMAKE_FIND_ROOT_PATH /usr/${KEZ_MINGW} ${KEZ_WINDOWS_PACKAGES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthreads go into each .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# wine runs the tests and the test discovery, in a prefix of the build's own (never the user's
# ~/.wine) and without wine's debugging chatter. The 64-bit loader is named directly: Debian's
# "wine" wrapper looks for a 32-bit wine first and complains when there is none.
if(NOT KEZ_WINE_PREFIX)
  set(KEZ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
find_program(KEZ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${KEZ_WINE_PREFIX}
                                    ${KEZ_WINE})
endif()
