# Cross-building for the office's Windows desktop with Debian's MinGW-w64 (posix threads, so
# that std::thread and std::mutex work). Everything is linked statically: each program is one
# .exe with no DLL beside it. Tests run under wine through the emulator below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KEZ_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KEZ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEZ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KEZ_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KEZ_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# wine runs the tests; scripts/wine-prefix.sh makes the prefix and starts its server.
find_program(KEZ_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEZ_WINE})
endif()
