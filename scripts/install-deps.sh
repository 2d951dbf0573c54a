#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need,
# skipping the package index update when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source   # JUCE 7.0.5 and its CMake package
    lv2-dev               # LV2 headers for the LV2 entry point
    libsleef-dev          # the engine's vector tanh, log10 and exp10 (1 ulp)
    googletest libgtest-dev libbenchmark-dev
    lv2file sox           # host and audio tools used by the tests
    xvfb xauth            # a display for the editor tests on a headless machine
    fonts-dejavu-core     # the editor's text (and the serif face for its title)
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
