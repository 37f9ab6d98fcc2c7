#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the Windows installer under Wine, in a fresh prefix on its own virtual
# X display, as a user meets it: a silent install, its files, shortcut and
# registry entries; the installed Grodomat.exe started as "Open with" starts it,
# with the sample list under a Polish name; an upgrade over it; and a silent
# uninstall that leaves the prefix as it was before. Prints each
# check as it passes. Run by package-windows.sh before it writes anything.
#
#   windows-installer-test.sh SETUP.exe FOLDER [PICTURES_FOLDER]
#
# FOLDER is the program's folder the installer was made from (the zip's).
set -euo pipefail
setup="$(realpath "$1")"
folder="$(realpath "$2")"
pictures="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x-window.sh"
on_own_display "$0" "$@"
make_work_folder
fail() {
    echo "FAIL: $*" >&2
    [ -n "$pictures" ] && import -window root "$pictures/installer-failure.png" 2>/dev/null || true
    exit 1
}
checked() { echo "  ok: $*"; }

# Registry keys, as the installer writes them.
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Grodomat'
progid_key='HKCU\Software\Classes\Grodomat.Lista'
application_key='HKCU\Software\Classes\Applications\Grodomat.exe'
list_type_key='HKCU\Software\Classes\.gd'
open_with_key="$list_type_key\\OpenWithProgids"

# The data of one value ("" for a key's default); fails when it is not there.
reg_value() {
    local option=(/v "$2")
    [ -z "$2" ] && option=(/ve)
    "$wine" reg query "$1" "${option[@]}" 2>/dev/null | tr -d '\r' |
        awk -v name="${2:-(Default)}" '
            { line = $0; sub(/^    /, "", line) }
            index(line, name "    ") == 1 {
                data = substr(line, length(name) + 5); sub(/^REG_[A-Z_]+ */, "", data)
                if (name != "(Default)" || data != "(value not set)") { print data; found = 1 } }
            END { exit !found }'
}
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
expect_value() {
    local data
    data="$(reg_value "$1" "$2")" || fail "$1 has no value ${2:-(default)}"
    [ "$data" = "$3" ] || fail "$1 ${2:-(default)} is \"$data\", not \"$3\""
}
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# What the prefix holds: the user's registry and the machine's software keys, as
# text, and every file and folder of drive C. The files come last: Wine deletes the
# uninstaller's copy, which NSIS leaves to go when it closes, as the next program starts.
registry_roots=(HKCU 'HKLM\Software')
snapshot() {
    local root
    for root in "${registry_roots[@]}"; do
        "$wine" reg export "$root" "$work/$1.reg" /y >/dev/null 2>&1
        iconv -f UTF-16 -t UTF-8 "$work/$1.reg" | tr -d '\r' >"$work/$1.${root%%\\*}.txt"
    done
    "$wineserver" -w
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
}
# What differs between two snapshots, nothing when nothing does.
snapshot_difference() {
    diff "$work/$1.files" "$work/$2.files" || true
    diff "$work/$1.HKCU.txt" "$work/$2.HKCU.txt" || true
    diff "$work/$1.HKLM.txt" "$work/$2.HKLM.txt" || true
}

# Runs the installer or the uninstaller and waits until every process it started
# has ended: the uninstaller copies itself to %TEMP% and returns at once.
run_and_wait() {
    "$wine" "$@" >>"$work/wine.log" 2>&1 || fail "$(basename "$1") ended with status $?"
    "$wineserver" -w
}

echo "The installer $(basename "$setup") under Wine, in a fresh prefix:"
fresh_wine_prefix "$work/prefix" || fail "no Wine prefix"
# Keys every Windows has; a fresh Wine prefix makes them only when first written.
for key in 'HKCU\Software\Classes\Applications' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
    "$wine" reg add "$key" /f >/dev/null 2>&1
done
"$wineserver" -w
snapshot before

run_and_wait "$setup" /S
local_app_data="$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"
install_folder="$local_app_data\\Programs\\Grodomat"
installed="$(unix_path "$install_folder")"
# A file of the user's own, which neither an upgrade nor the uninstall may take.
own_file="moja lista.gd"

check_installed() {
    [ -d "$installed" ] || fail "nothing in $install_folder"
    diff -r --exclude=Uninstall.exe --exclude="$own_file" "$folder" "$installed" >&2 ||
        fail "$install_folder differs from the program's folder"
    [ -f "$installed/Uninstall.exe" ] || fail "no Uninstall.exe in $install_folder"
    checked "$install_folder holds the program's $(find "$folder" -type f | wc -l) files, byte for byte, and Uninstall.exe"

    local start_menu shortcut
    start_menu="$(unix_path "$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
    shortcut="$start_menu/Grodomat.lnk"
    [ -f "$shortcut" ] || fail "no Grodomat.lnk in the Start menu"
    strings "$shortcut" | grep -qxF "$install_folder\\Grodomat.exe" ||
        fail "Grodomat.lnk does not start $install_folder\\Grodomat.exe"
    # Its working folder, after a byte of its length.
    strings -el "$shortcut" | FOLDER="$install_folder" awk '
        { folder = ENVIRON["FOLDER"]; start = length($0) - length(folder) }
        (start == 0 || start == 1) && substr($0, start + 1) == folder { found = 1 }
        END { exit !found }' || fail "Grodomat.lnk does not start in $install_folder"
    checked "Start menu: Grodomat.lnk starts Grodomat.exe in its folder"

    local program="\"$install_folder\\Grodomat.exe\""
    expect_value "$uninstall_key" DisplayName Grodomat
    expect_value "$uninstall_key" DisplayVersion "$version"
    expect_value "$uninstall_key" DisplayIcon "$install_folder\\Grodomat.exe,0"
    expect_value "$uninstall_key" InstallLocation "$install_folder"
    expect_value "$uninstall_key" UninstallString "\"$install_folder\\Uninstall.exe\""
    expect_value "$uninstall_key" QuietUninstallString "\"$install_folder\\Uninstall.exe\" /S"
    checked "$uninstall_key: Grodomat $version, its icon, folder and uninstaller"
    expect_value "$progid_key" "" "Lista miast Grodomatu"
    expect_value "$progid_key\\DefaultIcon" "" "$install_folder\\Grodomat.exe,0"
    expect_value "$progid_key\\shell\\open\\command" "" "$program \"%1\""
    expect_value "$application_key" FriendlyAppName Grodomat
    expect_value "$application_key\\shell\\open\\command" "" "$program \"%1\""
    reg_value "$open_with_key" Grodomat.Lista >/dev/null || fail "$open_with_key lacks Grodomat.Lista"
    checked "$open_with_key offers Grodomat.Lista, which opens a list with $program \"%1\""
}

version="$(basename "$setup" | sed -n 's/^Grodomat-\(.*\)-setup\.exe$/\1/p')"
check_installed
reg_value "$list_type_key" "" >/dev/null && fail "the installer gave .gd files a default program"
checked "$list_type_key has no default program"

# The installed program started as "Open with" starts it, with the sample list
# under a Polish name.
polish="$work/Łódź – listy/żółte miasta.gd"
mkdir -p "$(dirname "$polish")"
cp "$installed/miasta.gd" "$polish"
expected=$(($(stat -c %s "$polish") / 88))
command="$(reg_value "$progid_key\\shell\\open\\command" "")"
program="$(sed 's/^"\([^"]*\)".*/\1/' <<<"$command")"
"$wine" "$program" "${readable_text[@]}" "$(windows_path "$polish")" >"$work/program.log" 2>&1 &
pid=$!
program_window
expect_cities "$expected"
[ -n "$pictures" ] && import -window root "$pictures/installed-program.png"
close_and_wait
checked "the installed Grodomat.exe, given \"$(windows_path "$polish")\", shows $expected cities and closes with status 0"

# Another program takes .gd files, and the user keeps a list in the program's folder.
"$wine" reg add "$list_type_key" /ve /d Inny.Program /f >/dev/null 2>&1
cp "$installed/miasta.gd" "$installed/$own_file"
echo " After an upgrade in place:"
run_and_wait "$setup" /S
check_installed
expect_value "$list_type_key" "" Inny.Program
[ -f "$installed/$own_file" ] || fail "the upgrade removed the user's own file"
entries="$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
    tr -d '\r' | grep -ci 'Uninstall\\Grodomat' || true)"
[ "$entries" = 1 ] || fail "$entries Grodomat entries among installed programs"
checked "one entry among installed programs, .gd's default program and the user's file kept"

run_and_wait "$installed/Uninstall.exe" /S
[ "$(ls -A "$installed")" = "$own_file" ] ||
    fail "after the uninstall $install_folder holds: $(ls -A "$installed" | tr '\n' ' ')"
expect_value "$list_type_key" "" Inny.Program
reg_value "$open_with_key" Grodomat.Lista >/dev/null 2>&1 && fail "$open_with_key still offers Grodomat.Lista"
checked "the uninstall keeps the user's file (and so its folder) and .gd's default program"

# Without them, an install and an uninstall leave the prefix as it was before.
rm "$installed/$own_file"
rmdir "$installed" "$(dirname "$installed")"
"$wine" reg delete "$list_type_key" /f >/dev/null 2>&1
run_and_wait "$setup" /S
run_and_wait "$installed/Uninstall.exe" /S
snapshot after
# Left by NSIS itself: the empty folder from which the uninstaller's copy ran. Made
# by Wine's DirectWrite as the program first drew text, empty keys Windows has from
# the start. A blank line of the registry's text means nothing alone.
left_by_others=(
    '^[0-9,]*[acd][0-9,]*$' '^[<>] *$'
    '^> \./users/[^/]*/Temp/~nsu[0-9A-Za-z]*\.tmp$'
    '^> \[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\]$'
    '^> \[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Avalon\.Graphics(\\DISPLAY[0-9]+)?\]$'
)
snapshot_difference before after | grep -Ev "$(IFS='|'; echo "${left_by_others[*]}")" >"$work/left" || true
if [ -s "$work/left" ]; then
    cat "$work/left" >&2
    fail "the uninstall left this behind"
fi
echo " After the uninstall, checked against the fresh prefix:"
for item in "$install_folder, its $(find "$folder" -type f | wc -l) files, Uninstall.exe and its folders" \
    "$local_app_data\\Programs" "Start menu: Grodomat.lnk" "$uninstall_key" "$progid_key" \
    "$application_key" "Grodomat.Lista in $open_with_key, $open_with_key and $list_type_key" \
    "any other file or folder on drive C, any other key or value in HKCU and HKLM\\Software"; do
    checked "gone: $item"
done
echo "  (left by NSIS: the uninstaller's empty working folder %TEMP%\\~nsuN.tmp; by Wine"
echo "   as the program drew text: the empty keys HKCU\\...\\Windows NT\\CurrentVersion\\Fonts"
echo "   and HKLM\\Software\\Microsoft\\Avalon.Graphics\\DISPLAY1)"
