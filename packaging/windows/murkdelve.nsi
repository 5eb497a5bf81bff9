; The installer of Murkdelve for 64-bit Windows, made with Debian's nsis by make-dist.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=FILE.ico -DFILES=FILES.nsh -DOUTFILE=SETUP.exe murkdelve.nsi
; For the player alone (in %LOCALAPPDATA%\Programs, no administrator needed) or for everyone (in
; Program Files); a Start-menu entry; an entry in the system's list of programs with an uninstaller,
; which removes what was installed and leaves the player's progress files. Silently:
; SETUP.exe /S /CurrentUser (or /AllUsers) [/D=FOLDER].
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Murkdelve"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "Software\Murkdelve"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\Murkdelve"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!include MultiUser.nsh
!include MUI2.nsh

!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Murkdelve"

Name "Murkdelve"
OutFile "${OUTFILE}"
BrandingText "Murkdelve ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Murkdelve"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Murkdelve ${VERSION} setup"
VIAddVersionKey "CompanyName" "Murkdelve developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 Murkdelve developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\murkdelve.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Murkdelve"
  ; The files of the stage, one by one (make-dist.sh lists them).
  !insertmacro INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Murkdelve.lnk" "$INSTDIR\murkdelve.exe" "" "$INSTDIR\murkdelve.exe" 0 \
    SW_SHOWNORMAL "" "Jerry the miner against air, guano and the Bat King"
  WriteRegStr SHCTX "Software\Murkdelve" "InstallMode" $MultiUser.InstallMode
  WriteRegStr SHCTX "Software\Murkdelve" "InstallDir" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Murkdelve"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Murkdelve developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\murkdelve.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  !insertmacro UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  ; The folder goes when it is empty: progress kept beside the program stays, and so does it.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Murkdelve.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "Software\Murkdelve"
SectionEnd
