#!/bin/bash
# Makes the zip and the installer of the Windows build, from a build folder of it:
#   packaging/windows/make-dist.sh BUILD-DIR DIST-DIR
# DIST-DIR/Murkdelve-VERSION-win64.zip unpacks to a folder Murkdelve-VERSION holding the program
# (stripped), its sound files, its fonts, the licences of everything in it and a read-me;
# DIST-DIR/Murkdelve-VERSION-setup.exe installs the same (nsis, 64-bit).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
dist=$(cd "$2" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "make-dist.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=Murkdelve-$version
stage=$build/dist/$name
rm -rf "$build/dist"
mkdir -p "$stage/fonts" "$stage/licences"

x86_64-w64-mingw32-strip -o "$stage/murkdelve.exe" "$build/murkdelve.exe"
cp "$build"/*.wav "$stage/"
cp "$build"/fonts/*.ttf "$stage/fonts/"
sed "s/@VERSION@/$version/" "$here/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
# The licences: the game's own, and Debian's copyright files of what the program is built from.
licence() { # NAME FILE
    [[ -f $2 ]] || { echo "make-dist.sh: no licence file $2" >&2; exit 1; }
    sed 's/$/\r/' "$2" >"$stage/licences/$1.txt"
}
if [[ -f $root/LICENSE ]]; then licence Murkdelve "$root/LICENSE"; fi
licence SDL2 /usr/share/doc/libsdl2-2.0-0/copyright
licence SDL2_mixer /usr/share/doc/libsdl2-mixer-2.0-0/copyright
licence SDL2_ttf /usr/share/doc/libsdl2-ttf-2.0-0/copyright
licence SDL2_image /usr/share/doc/libsdl2-image-2.0-0/copyright
licence FreeType /usr/share/doc/libfreetype6/copyright
licence Liberation-fonts /usr/share/doc/fonts-liberation2/copyright
licence MinGW-w64-runtime /usr/share/doc/mingw-w64-x86-64-dev/copyright
licence GCC-runtime /usr/share/doc/gcc-mingw-w64-base/copyright

# The zip, its folder first, in a fixed order.
rm -f "$dist/$name-win64.zip"
(cd "$build/dist" && find "$name" -type f | LC_ALL=C sort | zip -q -X -9 "$dist/$name-win64.zip" -@)

# The installer: the stage's files one by one, to install and to remove.
files=$build/dist/files.nsh
{
    echo '!macro INSTALL_FILES'
    (cd "$stage" && find . -type d | LC_ALL=C sort) | while read -r d; do
        d=${d#.}
        echo "  SetOutPath \"\$INSTDIR${d//\//\\}\""
        (cd "$stage$d" && find . -maxdepth 1 -type f | LC_ALL=C sort) | while read -r f; do
            echo "  File \"${stage//\//\\}${d//\//\\}\\${f#./}\""
        done
    done
    echo '!macroend'
    echo '!macro UNINSTALL_FILES'
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while read -r f; do
        f=${f#./}
        echo "  Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
        d=${d#./}
        echo "  RMDir \"\$INSTDIR\\${d//\//\\}\""
    done
    echo '!macroend'
} >"$files"
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/murkdelve.ico" -DFILES="$files" \
    -DSIZE_KB="$size_kb" -DOUTFILE="$dist/$name-setup.exe" "$here/murkdelve.nsi"

ls -l "$dist/$name-win64.zip" "$dist/$name-setup.exe" | awk '{ print "make-dist.sh: " $NF ", " $5 " bytes" }'
