# CMake toolchain for 64-bit Windows programs built on Debian with mingw-w64 (its posix thread
# model, for std::thread and friends).
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/ports/mingw-w64-x86_64.cmake -DCMAKE_FIND_ROOT_PATH=PREFIX ...
# Libraries and headers are looked up only under mingw's own root and the roots given with
# CMAKE_FIND_ROOT_PATH (the SDL prefix of tools/ports/sdl.sh); programs on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# Programs carry the C and C++ runtimes inside: nothing to ship beside them, nothing for Wine to
# look for.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# pkg-config would answer with the build machine's own libraries: let it see mingw's only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${MINGW_TRIPLE}/lib/pkgconfig)

# Appended, so that a root given on the command line is kept.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE FILEPATH "Runs the Windows programs the build makes")
