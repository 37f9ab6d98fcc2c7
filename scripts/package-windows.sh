#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes Grodomat-<version>-windows-x86_64.zip: the program built for Windows, the
# Qt DLLs and plugins it needs in windeployqt's layout, the MinGW runtime, Qt's
# Polish translation, the sample list, CZYTAJ.txt and the licences of all of it;
# beside it Grodomat-<version>-setup.exe, an installer of the same files, and
# grodomat-<version>-source.tar.gz, the source they were built from.
# Qt for Windows is built first when the cache has none (about 45 minutes, once).
# The Windows tests run first, the unpacked zip is then driven under Wine on a
# virtual display (its worksheets compared with the native program's) and the
# installer is proven under Wine; only when all pass are
# the zip and the installer written, into the build folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}" zip unzip \
    xvfb xauth xdotool imagemagick python3

# Its last line is the folder of the Windows Qt, built first when missing.
qt="$("$GRODOMAT_ROOT/scripts/windows-qt.sh" | tail -n 1)"
GRODOMAT_WINDOWS_QT="$qt" "$GRODOMAT_ROOT/scripts/test-windows-qt.sh"
# The native program, whose worksheets the Windows program's must match.
grodomat_configure default "$GRODOMAT_BUILD"
grodomat_build "$GRODOMAT_BUILD" grodomat

build="$GRODOMAT_WINDOWS_QT_BUILD"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="Grodomat-$version-windows-x86_64"
stage="$build/package"
folder="$stage/Grodomat"
rm -rf "$stage"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations" "$folder/licencje"

cp "$build/Grodomat.exe" "$build/grodomat-csv.exe" "$build/grodomat-printing.dll" "$folder/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$qt/bin/Qt6PrintSupport.dll" \
    "$qt/bin/libstdc++-6.dll" "$qt/bin/libgcc_s_seh-1.dll" "$qt/bin/libwinpthread-1.dll" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp /usr/share/qt6/translations/qtbase_pl.qm "$folder/translations/"
cp "$GRODOMAT_ROOT/data/miasta.gd" "$folder/"
find "$folder" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# Texts for Windows' Notepad: CRLF line ends.
to_windows_text() { sed 's/\r*$/\r/' "$1" >"$2"; }
sed "s/@VERSION@/$version/g" "$GRODOMAT_ROOT/packaging/windows/CZYTAJ.txt" >"$stage/CZYTAJ.txt"
to_windows_text "$stage/CZYTAJ.txt" "$folder/CZYTAJ.txt"
licences="$folder/licencje"
to_windows_text "$GRODOMAT_ROOT/LICENSE" "$licences/Grodomat-GPL-3.txt"
to_windows_text "$GRODOMAT_ROOT/data/LICENSE-CC-BY-SA-4.0.txt" "$licences/miasta-CC-BY-SA-4.0.txt"
# The map built into the program: outlines from KGeography, coordinates from GeoNames.
to_windows_text "$GRODOMAT_ROOT/data/LICENSE-GPL-2.txt" "$licences/mapa-wojewodztwa-GPL-2.txt"
to_windows_text "$GRODOMAT_ROOT/data/LICENSE-CC-BY-4.0.txt" "$licences/mapa-miasta-GeoNames-CC-BY-4.0.txt"
for licence in GPL-2 GPL-3 LGPL-3; do
    to_windows_text "/usr/share/common-licenses/$licence" "$licences/$licence.txt"
done
# Qt was built from Debian's qt6-base source: its copyright file covers every part of it.
to_windows_text /usr/share/doc/libqt6core6/copyright "$licences/Qt.txt"
to_windows_text /usr/share/doc/qt6-translations-l10n/copyright "$licences/Qt-translations.txt"
to_windows_text /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$licences/GCC-runtime.txt"
to_windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64.txt"
to_windows_text "$GRODOMAT_ROOT/fonts/OFL.txt" "$licences/LiberationSans-OFL.txt"
# Where the source of each part is: the program's beside the zip, Qt's in Debian.
qt_source="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
sed -e "s/@VERSION@/$version/g" -e "s/@QT_SOURCE_VERSION@/$qt_source/g" \
    "$GRODOMAT_ROOT/packaging/windows/zrodla.txt" >"$stage/zrodla.txt"
to_windows_text "$stage/zrodla.txt" "$licences/zrodla.txt"

zip_file="$stage/$name.zip"
(cd "$stage" && zip -q -X -r "$zip_file" Grodomat)

# The zip as a learner gets it: unpacked elsewhere, started from there.
unpacked="$stage/unpacked"
unzip -q "$zip_file" -d "$unpacked"
"$GRODOMAT_ROOT/scripts/windows-end-to-end.sh" "$unpacked/Grodomat/Grodomat.exe" "$stage" \
    "$GRODOMAT_BUILD/grodomat"

# The installer of the same files, installed, used, upgraded and uninstalled under Wine.
setup="Grodomat-$version-setup.exe"
"$GRODOMAT_ROOT/scripts/make-windows-installer.sh" "$folder" "$version" \
    "$build/windows/Grodomat.ico" "$stage/$setup"
"$GRODOMAT_ROOT/scripts/windows-installer-test.sh" "$stage/$setup" "$unpacked/Grodomat" "$stage"

mv "$zip_file" "$build/$name.zip"
mv "$stage/$setup" "$build/$setup"
cmake -DSOURCE_DIR="$GRODOMAT_ROOT" -DVERSION="$version" -DOUTPUT_DIR="$build" \
    -P "$GRODOMAT_ROOT/cmake/source-tarball.cmake"
rm -rf "$unpacked" "$folder"
for made in "$name.zip" "$setup"; do
    echo "$build/$made ($(du -h "$build/$made" | cut -f1))"
done
