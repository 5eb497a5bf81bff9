#!/bin/bash
# Builds the SDL libraries of the browser and Windows builds from Debian's own source packages:
# SDL2, SDL2_mixer (WAV only), SDL2_ttf (with freetype, no harfbuzz), SDL2_image (stb backend, XPM
# and PNG only) and freetype, as static libraries, into a prefix cached outside the checkout:
#   ${XDG_CACHE_HOME:-~/.cache}/murkdelve/sdl-TARGET-KEY
# KEY names the source versions and a digest of the recipe (this script, the toolchain file, the
# compiler's version), so a second run finds the prefix, does nothing and prints it. The prefix is
# built in a folder beside it and renamed when whole, after a small program has been built against
# it and run (tools/ports/smoke.sh): an interrupted or failed build is never taken as done.
#   tools/ports/sdl.sh web        emscripten (run under node and in browsers)
#   tools/ports/sdl.sh windows    64-bit Windows with mingw-w64 (run under Wine)
# It installs what is missing with apt, and prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/ports/deb-src.sh
. "$here/deb-src.sh"

die() {
    echo "sdl.sh: $*" >&2
    exit 1
}

target=${1:-}
common=(cmake ninja-build dpkg-dev)
case $target in
web) packages=("${common[@]}" emscripten nodejs) ;;
windows) packages=("${common[@]}" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64) ;;
*)
    echo "usage: $0 web|windows" >&2
    exit 2
    ;;
esac

# --- What is missing, from apt -------------------------------------------------------------------
as_root=()
((EUID == 0)) || as_root=(sudo)
install_missing() { # PACKAGE...
    local missing=() p
    for p; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || command -v sudo >/dev/null ||
        die "these Debian packages are missing and there is no sudo to install them: as root, run apt-get install ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${missing[@]}"
}
install_missing "${packages[@]}"

# --- Which sources: the versions that built the machine's own binary packages ---------------------
sources=(libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image freetype)
binaries=(libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev)
records=$(apt-cache show --no-all-versions "${binaries[@]}" 2>/dev/null) ||
    die "apt does not know all of ${binaries[*]} (run apt-get update)"
# SOURCE BINARY: the version of source package SOURCE that built apt's candidate of BINARY.
source_version() {
    local found src version
    found=$(awk -v want="$2" 'BEGIN { RS = ""; FS = "\n" }
        {
            p = s = v = ""
            for (i = 1; i <= NF; i++)
                if ($i ~ /^Package: /) p = substr($i, 10)
                else if ($i ~ /^Source: /) s = substr($i, 9)
                else if ($i ~ /^Version: /) v = substr($i, 10)
            if (p == want) { print (s == "" ? p : s) "|" v; exit }
        }' <<<"$records")
    [[ -n $found ]] || die "apt knows no package $2 (run apt-get update)"
    src=${found%|*} version=${found#*|}
    if [[ $src == *"("*")" ]]; then # "Source: NAME (VERSION)" when the binary's version differs
        version=${src#*(}
        version=${version%)}
    fi
    src=${src%% *}
    [[ $src == "$1" ]] || die "$2 is built from $src, not $1"
    echo "$version"
}
declare -A version
for i in "${!sources[@]}"; do
    version[${sources[i]}]=$(source_version "${sources[i]}" "${binaries[i]}")
done

case $target in
web) compiler=$(NODE_PATH=/usr/share/nodejs emcc --version) ;;
windows) compiler=$(x86_64-w64-mingw32-g++-posix --version) ;;
esac
compiler=${compiler%%$'\n'*} # its first line
# The recipe: what follows the build heading below (how the libraries are built and installed), the
# toolchain file and the compiler.
recipe=$(sed -n '/^# --- Build, into the stage/,$p' "$here/sdl.sh")
[[ -n $recipe ]] || die "sdl.sh has lost its build heading, which its cache key reads from"
recipe=$(printf '%s\n' "$recipe" "$(cat "$here/mingw-w64-x86_64.cmake")" "$compiler" | sha256sum | cut -c1-10)
key=${version[libsdl2]}_${version[libsdl2-mixer]}_${version[libsdl2-ttf]}_${version[libsdl2-image]}_${version[freetype]}_$recipe
root=${XDG_CACHE_HOME:-$HOME/.cache}/murkdelve
prefix=$root/sdl-$target-$key

# --- One build at a time per target; a finished prefix is simply reused ---------------------------
mkdir -p "$root"
exec 9>"$root/sdl-$target.lock"
if ! flock -n 9; then
    echo "sdl.sh: another build of the $target libraries is running; waiting for it" >&2
    flock 9
fi
if [[ -d $prefix ]]; then
    echo "$prefix"
    exit 0
fi
rm -rf "$root/building-$target".* "$root/sdl-$target"-*.partial # left by an interrupted run
work=$(mktemp -d "$root/building-$target.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage # installed as DESTDIR, so that every path written into the prefix is final
chmod 755 "$work"
echo "sdl.sh: building the $target libraries into $prefix" >&2

# --- Fetch the sources through a private deb-src list made from the machine's own sources --------
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$work/src"
machine_deb_src_lines /etc/apt >"$apt_dir/sources.list"
[[ -s $apt_dir/sources.list ]] || die "found no apt source in /etc/apt to take the source packages from"
apt_private=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
# apt's download user cannot write into root's folders; as root, apt downloads as root.
((EUID != 0)) || apt_private+=(-o APT::Sandbox::User=root)
SECONDS=0
apt-get "${apt_private[@]}" update >"$work/apt-update.log" 2>&1 ||
    die "apt-get update of the source lists failed: $(tail -3 "$work/apt-update.log")"
wanted=()
for s in "${sources[@]}"; do wanted+=("$s=${version[$s]}"); done
(cd "$work/src" && apt-get "${apt_private[@]}" source --only-source "${wanted[@]}") >"$work/apt-source.log" 2>&1 ||
    die "apt-get source failed: $(tail -3 "$work/apt-source.log")"
echo "sdl.sh: fetched ${wanted[*]} in ${SECONDS}s" >&2
src_dir() { # SOURCE: its unpacked folder (the upstream version, without Debian's revision)
    local upstream=${version[$1]%-*}
    upstream=${upstream#*:}
    [[ -d $work/src/$1-$upstream ]] || die "apt-get source left no folder $1-$upstream"
    echo "$work/src/$1-$upstream"
}

# --- Build, into the stage ------------------------------------------------------------------------
configure=(cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$stage$prefix" -DBUILD_SHARED_LIBS=OFF)
case $target in
web)
    export NODE_PATH=/usr/share/nodejs # where emcc finds Debian's node modules
    configure=(emcmake "${configure[@]}")
    ;;
windows)
    configure+=(-DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake")
    ;;
esac
build() { # SOURCE CMAKE-OPTIONS...: configures, builds and installs one library into the stage
    local name=$1 dir
    dir=$(src_dir "$1")
    shift
    SECONDS=0
    if ! {
        "${configure[@]}" -S "$dir" -B "$work/build/$name" "$@" &&
            cmake --build "$work/build/$name" -j2 &&
            DESTDIR=$stage cmake --install "$work/build/$name"
    } >"$work/$name.log" 2>&1; then
        tail -30 "$work/$name.log" >&2
        die "building $name failed (the lines above are the end of its log)"
    fi
    echo "sdl.sh: built $name ${version[$name]} in ${SECONDS}s" >&2
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
image_formats=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XV; do image_formats+=("-DSDL2IMAGE_$f=OFF"); done
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_XPM=ON "${image_formats[@]}"

# --- Two fixes to the installed CMake configs ------------------------------------------------------
installed_config() { # NAME: the path of NAMEConfig.cmake in the stage
    local config
    config=$(find "$stage$prefix" -name "$1Config.cmake")
    [[ -n $config && $config != *$'\n'* ]] || die "expected one $1Config.cmake in the prefix, found: ${config:-none}"
    echo "$config"
}
# SDL2_image's config asks for libpng whenever PNG is on, although with a backend (stb here) PNG
# needs no libpng: ask for it under the same condition as its build does.
image_config=$(installed_config SDL2_image)
old='if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)'
new='if(SDL2IMAGE_PNG AND NOT (SDL2IMAGE_BACKEND_STB OR SDL2IMAGE_BACKEND_WIC OR SDL2IMAGE_BACKEND_IMAGEIO) AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)'
grep -qxF "$old" "$image_config" || die "$image_config no longer has the line to fix: $old"
awk -v old="$old" -v new="$new" '$0 == old { $0 = new } 1' "$image_config" >"$work/config.cmake"
mv "$work/config.cmake" "$image_config"
grep -qxF "$new" "$image_config" || die "could not fix $image_config"
# A static-only build of SDL2_mixer, SDL2_ttf or SDL2_image defines only NAME::NAME-static; SDL2's own
# config adds SDL2::SDL2 in that case, and so do these, so that a program links the same names as
# against Debian's shared libraries.
for name in SDL2_mixer SDL2_ttf SDL2_image; do
    cat >>"$(installed_config "$name")" <<EOF

# Added by Murkdelve's tools/ports/sdl.sh: the name of a shared build, for this static-only one.
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
    add_library($name::$name INTERFACE IMPORTED)
    set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES $name::$name-static)
endif()
EOF
done

# --- Check, then make the prefix appear in one step -----------------------------------------------
mv "$stage$prefix" "$prefix.partial"
if ! "$here/smoke.sh" "$target" "$prefix.partial" "$work/smoke" >&2; then
    rm -rf "$prefix.partial"
    die "the libraries were built but a program could not use them"
fi
mv -T "$prefix.partial" "$prefix"
echo "sdl.sh: $(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
