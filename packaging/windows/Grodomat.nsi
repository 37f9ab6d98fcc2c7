# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer: Grodomat for the current user, without administrator
# rights, in %LOCALAPPDATA%\Programs\Grodomat, with a Start-menu shortcut, an
# entry among the user's installed programs and Grodomat offered in "Open with"
# for city lists (.gd). scripts/make-windows-installer.sh builds it with makensis:
#
#   VERSION        the program's version, x.y.z
#   FILE_LIST      the generated macros that install and remove the program's files
#   LICENCE_FILE   the licence page's text
#   ICON           the program's icon
#   OUTPUT         the installer to write
Unicode true
# A 64-bit installer for a 64-bit program.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include "${FILE_LIST}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Grodomat"
!define PROGID "Grodomat.Lista"
!define PROGID_KEY "Software\Classes\${PROGID}"
!define APPLICATION_KEY "Software\Classes\Applications\Grodomat.exe"
!define OPEN_WITH_KEY "Software\Classes\.gd\OpenWithProgids"
!define SHORTCUT "$SMPROGRAMS\Grodomat.lnk"

Name "Grodomat"
OutFile "${OUTPUT}"
BrandingText "Grodomat ${VERSION}"
InstallDir "$LOCALAPPDATA\Programs\Grodomat"
# An upgrade goes where the earlier version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
# The GPL grants rights and asks for no consent: the page informs, "Dalej" goes on.
!define MUI_LICENSEPAGE_BUTTON "&Dalej >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Grodomat jest wolnym oprogramowaniem. Licencja nie wymaga zgody na używanie programu; mówi, na jakich warunkach można go rozpowszechniać i zmieniać."
!insertmacro MUI_PAGE_LICENSE "${LICENCE_FILE}"
!insertmacro MUI_PAGE_INSTFILES
# Where the source is and under which licences, as CZYTAJ.txt says it. With no
# check box below, the text has the page's whole height.
!define MUI_FINISHPAGE_TITLE "Grodomat ${VERSION} jest zainstalowany"
!define MUI_FINISHPAGE_TEXT "Grodomat jest w menu Start; listy miast (.gd) otwiera też przez „Otwórz za pomocą”.$\r$\n$\r$\nLicencje: program – GNU GPL w wersji 3 lub późniejszej, lista miasta.gd – CC BY-SA 4.0, biblioteki Qt – GNU LGPL w wersji 3; ich teksty są w folderze licencje programu, a opis w CZYTAJ.txt.$\r$\n$\r$\nKod źródłowy: plik grodomat-${VERSION}-source.tar.gz, rozpowszechniany razem z tym instalatorem. Skąd są źródła Qt i pozostałych części: licencje\zrodla.txt."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Polish"

# What Explorer shows of the installer under Properties.
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Grodomat"
VIAddVersionKey /LANG=${LANG_POLISH} "CompanyName" "Grodomat"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Grodomat"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "GNU GPL 3.0 lub nowsza"

# Explorer reads the changed file associations again.
!macro NOTIFY_ASSOCIATIONS_CHANGED
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Grodomat"
    SetShellVarContext current
    # An earlier installation is taken away by its own uninstaller, which knows its
    # files: none of them is left behind where the new version has no such file.
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        ExecWait '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\Uninstall.exe"
    ${EndIf}

    !insertmacro GRODOMAT_INSTALL_FILES
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    # The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\Grodomat.exe" "" "$INSTDIR\Grodomat.exe" 0 \
        SW_SHOWNORMAL "" "Nauka geografii gospodarczej miast Polski"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Grodomat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Grodomat.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Grodomat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Comments" "Nauka geografii gospodarczej miast Polski"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

    # City lists: Grodomat among the programs that open them, under a type of its
    # own, while the .gd files' default program stays whatever it is.
    WriteRegStr HKCU "${PROGID_KEY}" "" "Lista miast Grodomatu"
    WriteRegStr HKCU "${PROGID_KEY}" "FriendlyTypeName" "Lista miast Grodomatu"
    WriteRegStr HKCU "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\Grodomat.exe,0"
    WriteRegStr HKCU "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\Grodomat.exe" "%1"'
    WriteRegNone HKCU "${OPEN_WITH_KEY}" "${PROGID}"
    # The name "Open with" shows, in place of the program's long description.
    WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "Grodomat"
    WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".gd" ""
    WriteRegStr HKCU "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\Grodomat.exe,0"
    WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\Grodomat.exe" "%1"'
    !insertmacro NOTIFY_ASSOCIATIONS_CHANGED
SectionEnd

# Takes away exactly what the installer made: a file a user put in the program's
# folder stays, and so does the folder then.
Section "Uninstall"
    SetShellVarContext current
    Delete "${SHORTCUT}"

    DeleteRegValue HKCU "${OPEN_WITH_KEY}" "${PROGID}"
    # .gd and its list stay when another program has a value or a key there.
    DeleteRegKey /ifempty HKCU "${OPEN_WITH_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Classes\.gd"
    DeleteRegKey HKCU "${PROGID_KEY}"
    DeleteRegKey HKCU "${APPLICATION_KEY}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    !insertmacro NOTIFY_ASSOCIATIONS_CHANGED

    !insertmacro GRODOMAT_REMOVE_FILES
    Delete "$INSTDIR\Uninstall.exe"
    # A folder in use cannot go: leave it first.
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
    # %LOCALAPPDATA%\Programs when nothing else is there: this installer may have made it.
    RMDir "$LOCALAPPDATA\Programs"
SectionEnd
