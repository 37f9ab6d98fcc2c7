# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's MinGW-w64 compilers for 64-bit Windows, and where they find Windows
# libraries: what the Windows Qt of scripts/windows-qt.sh is built with, and what
# every build against that Qt and the Windows build of the rest start from. The
# posix-threads variant: GoogleTest needs std::thread and std::mutex.
#
# scripts/windows-qt.sh names its Qt folder after a hash of the lines below
# that are not comments: a change to them makes a new Qt build.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
