# Cross-compiling for 32-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-i686),
# the platform of the engine's own host. The result is linked statically, so
# vellicor.exe needs no runtime DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VELLICOR_MINGW_PREFIX i686-w64-mingw32)
# The POSIX thread model: its standard library has std::mutex, which the
# test framework of the Windows platform tests needs; one model for every
# object that is linked together.
set(CMAKE_C_COMPILER ${VELLICOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLICOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLICOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELLICOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Release programs carry no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
