#!/bin/bash
# Builds the Debian package the way Debian builds its own: in a build folder of its own (so the
# ordinary builds and their figures stay as they are), with the distribution's hardening flags
# from dpkg-buildflags (fortify, stack protector, relro and bind-now, PIE), without the tests and
# benchmarks. CPack installs the program stripped.
#   packaging/build-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath -m "$1") out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DMD_TESTS=OFF -DMD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j2
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out")
