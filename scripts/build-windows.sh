#!/usr/bin/env bash
# Cross-builds the 64-bit Windows VST3 (and its Windows test programs) with
# Debian's mingw-w64 toolchain, from a clean checkout:
#   build-windows/build/NuvelaRozer_artefacts/Release/VST3/NUVELA ROZER EVE VANTU.vst3
# Debian's JUCE expects the system's libpng and libjpeg, and Debian has no
# mingw packages of them, so they are built here, statically, from Debian's
# own source packages (the deb-src list lives in the build tree).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-windows"
deps="$out/deps"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

bash scripts/install-deps.sh
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev wine64 dpkg-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

show_log() {
    tail -40 "$1"
    echo "failed: see $1" >&2
    exit 1
}

prefix="$deps/prefix"
if [ ! -f "$prefix/lib/libpng16.a" ] || [ ! -f "$prefix/lib/libjpeg.a" ]; then
    echo "== libpng and libjpeg-turbo for Windows, from Debian's sources"
    rm -rf "$deps"
    mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/parts" "$deps/src" \
        "$prefix/include" "$prefix/lib"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        > "$deps/apt/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/parts"
        -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache")
    apt-get "${apt_options[@]}" update -q
    (cd "$deps/src" && apt-get "${apt_options[@]}" source -q libpng1.6 libjpeg-turbo 2> /dev/null)
    jpeg_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)
    png_src=$(find "$deps/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)

    cmake -S "$jpeg_src" -B "$deps/build-jpeg" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
        > "$deps/jpeg.log" 2>&1 || show_log "$deps/jpeg.log"
    cmake --build "$deps/build-jpeg" --target jpeg-static --parallel "$(nproc)" >> "$deps/jpeg.log" 2>&1 ||
        show_log "$deps/jpeg.log"
    cp "$deps/build-jpeg/libjpeg.a" "$prefix/lib/"
    cp "$jpeg_src/jpeglib.h" "$jpeg_src/jmorecfg.h" "$jpeg_src/jerror.h" "$jpeg_src/jpegint.h" \
        "$deps/build-jpeg/jconfig.h" "$prefix/include/"

    cmake -S "$png_src" -B "$deps/build-png" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        > "$deps/png.log" 2>&1 || show_log "$deps/png.log"
    cmake --build "$deps/build-png" --target png_static --parallel "$(nproc)" >> "$deps/png.log" 2>&1 ||
        show_log "$deps/png.log"
    cp "$deps/build-png/libpng16.a" "$prefix/lib/"
    cp "$png_src/png.h" "$png_src/pngconf.h" "$deps/build-png/pnglibconf.h" "$prefix/include/"
fi

echo "== the plug-in for Windows"
juce_dir=$(dirname "$(dpkg -L juce-modules-source | grep '/JUCEConfig.cmake$' | head -1)")
cmake -S . -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="$juce_dir" -DNUVELA_WINDOWS_DEPS="$prefix" \
    -DNUVELA_BUILD_TESTS=OFF -DNUVELA_BUILD_BENCH=OFF
cmake --build "$out/build" --parallel "$(nproc)"
echo "Windows VST3: $out/build/NuvelaRozer_artefacts/Release/VST3/NUVELA ROZER EVE VANTU.vst3"
