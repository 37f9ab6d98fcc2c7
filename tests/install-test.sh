#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what a desktop needs of it.
# Usage: install-test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/grodomat bin/grodomat-csv share/grodomat/miasta.gd share/grodomat/miasta.csv \
    share/applications/org.grodomat.Grodomat.desktop \
    share/icons/hicolor/scalable/apps/org.grodomat.Grodomat.svg \
    share/metainfo/org.grodomat.Grodomat.metainfo.xml \
    share/doc/grodomat/copyright share/doc/grodomat/LiberationSans-OFL.txt \
    share/grodomat/LICENSE-CC-BY-SA-4.0.txt; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/grodomat" ] || { echo "grodomat is not executable"; exit 1; }
# The printing module, loaded when a sheet is first printed, in the program's
# library folder, where the program looks for it.
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
[ -f "$prefix/$libdir/grodomat/plugins/grodomat-printing.so" ] ||
    { echo "not installed: $libdir/grodomat/plugins/grodomat-printing.so"; exit 1; }

# The program looks for the sample list at this place relative to its own folder.
[ -f "$prefix/bin/../share/grodomat/miasta.gd" ] || { echo "sample list out of reach"; exit 1; }
"$prefix/bin/grodomat-csv" export "$prefix/share/grodomat/miasta.gd" >/dev/null

desktop-file-validate "$prefix/share/applications/org.grodomat.Grodomat.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.grodomat.Grodomat.metainfo.xml" >/dev/null

# A city list opens in Grodomat from a file manager; a GDScript file, which shares
# the ".gd" ending, stays a script. Asked of GLib (file managers, "gio open") and
# of xdg-mime on a desktop it does not know (File::MimeInfo), against the system's
# types with the installed ones added, as installing the package leaves them.
mime="$prefix/mime-check"
mkdir -p "$mime/data/mime/packages" "$mime/home"
cp /usr/share/mime/packages/*.xml "$prefix/share/mime/packages/"* "$mime/data/mime/packages/"
update-mime-database "$mime/data/mime" >/dev/null
cp -r "$prefix/share/applications" "$mime/data/"
update-desktop-database "$mime/data/applications"
in_session() {
    PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$mime/data" XDG_DATA_HOME="$mime/home" \
        XDG_CURRENT_DESKTOP= "$@"
}
cp "$prefix/share/grodomat/miasta.gd" "$mime/lista miast.gd"
printf 'extends Node\n\nfunc _ready():\n\tprint("Kraków")\n' >"$mime/skrypt.gd"
check_type() {
    local file="$1" expected="$2" gio_type xdg_type
    gio_type="$(in_session gio info -a standard::content-type "$file" |
        sed -n 's/^ *standard::content-type: //p')"
    xdg_type="$(in_session xdg-mime query filetype "$file")"
    [ "$gio_type" = "$expected" ] || { echo "gio: $file is $gio_type, not $expected"; exit 1; }
    [ "$xdg_type" = "$expected" ] || { echo "xdg-mime: $file is $xdg_type, not $expected"; exit 1; }
}
check_type "$mime/lista miast.gd" application/x-grodomat
check_type "$mime/skrypt.gd" application/x-gdscript

# The list's type has the program's icon, and the program opens it with its name.
[ -f "$prefix/share/icons/hicolor/scalable/mimetypes/application-x-grodomat.svg" ] ||
    { echo "no icon for the city list's type"; exit 1; }
icon="$(in_session gio info -a standard::icon "$mime/lista miast.gd")"
case "$icon" in *"standard::icon: application-x-grodomat,"*) ;;
    *) echo "the city list's icon: $icon"; exit 1 ;; esac
grep -qx 'Exec=grodomat %f' "$prefix/share/applications/org.grodomat.Grodomat.desktop" ||
    { echo "the desktop entry does not pass the file to the program"; exit 1; }
# GLib offers a program only when it finds it on the PATH.
offered() {
    local programs
    programs="$(in_session gio mime "$1")"
    grep -q 'org\.grodomat\.Grodomat\.desktop' <<<"$programs"
}
offered application/x-grodomat || { echo "Grodomat is not offered for city lists"; exit 1; }
! offered application/x-gdscript || { echo "Grodomat is offered for GDScript"; exit 1; }
[ "$(in_session xdg-mime query default application/x-grodomat)" = org.grodomat.Grodomat.desktop ] ||
    { echo "xdg-mime does not open city lists with Grodomat"; exit 1; }

# The manual pages name every option --help names.
for program in grodomat grodomat-csv; do
    page="$(MANWIDTH=200 man -l "$prefix/share/man/man1/$program.1.gz" 2>/dev/null)"
    options="$(env -u DISPLAY "$prefix/bin/$program" --help | grep -oE '(^| )--?[a-z]+' | sort -u)"
    for option in $options; do
        grep -qe "$option" <<<"$page" || { echo "$program.1 does not name $option"; exit 1; }
    done
done

# The Debian package, and what lintian finds in it: no error and no warning.
cpack -G DEB -B "$prefix/deb" --config "$build/CPackConfig.cmake" >/dev/null
findings="$(lintian --fail-on error,warning "$prefix"/deb/grodomat_*.deb 2>&1)" ||
    { echo "$findings"; echo "lintian finds errors or warnings in the package"; exit 1; }

# Beside the package, its source: the program's tracked files, the changed ones as changed.
version="$(dpkg-deb -f "$prefix"/deb/grodomat_*.deb Version)"
source="$prefix/deb/grodomat-$version-source.tar.gz"
[ -f "$source" ] || { echo "no source archive beside the package"; exit 1; }
mkdir "$prefix/source"
tar -xzf "$source" -C "$prefix/source"
root="$(dirname "$0")/.."
for file in $(git -C "$root" ls-files CMakeLists.txt ui tools core learning Grodomat.cpp); do
    cmp -s "$root/$file" "$prefix/source/grodomat-$version-source/$file" ||
        { echo "the source archive's $file differs from the one built"; exit 1; }
done
