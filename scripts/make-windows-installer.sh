#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows installer with NSIS from the program's folder as the zip
# holds it: packaging/windows/Grodomat.nsi, with the folder's files listed one by
# one so that the uninstaller removes exactly those. Run by package-windows.sh.
#
#   make-windows-installer.sh FOLDER VERSION ICON OUTPUT
set -euo pipefail
folder="$(realpath "$1")" version="$2" icon="$(realpath "$3")" output="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ -f "$folder/Grodomat.exe" ] || { echo "No Grodomat.exe in $folder" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A folder inside the program's folder, in Windows' spelling: "" or "\licencje".
windows_folder() { [ "$1" = . ] && echo "" || echo "\\${1#./}" | tr / '\\'; }
folders() { (cd "$folder" && find . -type d | LC_ALL=C sort); }
files_in() { (cd "$folder" && find "$1" -maxdepth 1 -type f | LC_ALL=C sort); }

{
    echo '!macro GRODOMAT_INSTALL_FILES'
    while read -r sub; do
        echo "    SetOutPath \"\$INSTDIR$(windows_folder "$sub")\""
        files_in "$sub" | while read -r file; do echo "    File \"$folder/${file#./}\""; done
    done < <(folders)
    echo '!macroend'
    echo '!macro GRODOMAT_REMOVE_FILES'
    while read -r sub; do
        files_in "$sub" | while read -r file; do
            echo "    Delete \"\$INSTDIR$(windows_folder "$(dirname "$file")")\\$(basename "$file")\""
        done
    done < <(folders)
    # The deepest folders first; each only when empty.
    folders | LC_ALL=C sort -r | while read -r sub; do
        [ "$sub" = . ] || echo "    RMDir \"\$INSTDIR$(windows_folder "$sub")\""
    done
    echo '!macroend'
} >"$work/files.nsh"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_LIST="$work/files.nsh" \
    -DLICENCE_FILE="$folder/licencje/Grodomat-GPL-3.txt" -DICON="$icon" \
    -DOUTPUT="$(realpath -m "$output")" "$here/../packaging/windows/Grodomat.nsi"
