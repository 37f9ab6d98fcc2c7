# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers and runs
# the programs it builds under Wine, so that CTest runs the Windows tests here.
#
#   cmake -S . -B build-windows -DGRODOMAT_BUILD_UI=OFF \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix-threads variant: GoogleTest needs std::thread and std::mutex.
set(GRODOMAT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRODOMAT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRODOMAT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GRODOMAT_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GRODOMAT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static runtime lets the programs start without MinGW's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian keeps wine64 outside PATH unless the "wine" package is installed too.
find_program(GRODOMAT_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(GRODOMAT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${GRODOMAT_WINE} ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
