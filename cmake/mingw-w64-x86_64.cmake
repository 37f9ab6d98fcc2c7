# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers, without
# the Windows Qt: the build of everything but the window, whose tests CTest runs
# under Wine (cmake/wine-emulator.cmake).
#
#   cmake --preset windows

include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compilers.cmake)

# Only packages built for Windows: the host's GoogleTest is for Linux.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static runtime lets the programs start without MinGW's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
