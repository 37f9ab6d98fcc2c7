# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows programs of a cross build under Wine, so that CTest runs the
# Windows tests on this machine. Each build folder has a Wine prefix of its own.
# GRODOMAT_WINE_DLL_FOLDER adds a folder of DLLs the programs load, such as the
# Windows Qt's bin.

# Debian keeps wine64 outside PATH unless the "wine" package is installed too.
find_program(GRODOMAT_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
set(GRODOMAT_WINE_DLL_FOLDER "" CACHE PATH "A folder of DLLs the Windows programs load under Wine")
if(GRODOMAT_WINE)
    set(wine_dll_path)
    if(GRODOMAT_WINE_DLL_FOLDER)
        # Wine's name for the folder: the host's root is its drive Z:.
        set(wine_dll_path env "WINEPATH=Z:${GRODOMAT_WINE_DLL_FOLDER}")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_dll_path}
        ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${GRODOMAT_WINE} ${CMAKE_BINARY_DIR}/wine-prefix)
endif()
