#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vectrix need, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev          # Qt 6 Widgets and Gui; its CMake files want the GL headers
  libuemf-dev                     # writing enhanced metafiles
  libpng-dev                      # writing PNG pictures
  libgtest-dev libgmock-dev       # the test suite
  libbenchmark-dev                # the benchmarks
  xvfb xauth x11-utils xdotool    # a real display for the screenshot and the end-to-end run
  openbox                         # a window manager for the tests on real windows
  imagemagick                     # saving the screenshot as PNG
  emf2svg                         # an independent reader for the exported metafiles
  poppler-utils                   # reading exported PDFs back in the tests
  snakemake                       # running the shipped workflow in the tests
  librsvg2-bin                    # an independent SVG reader for the exported figures in the tests
  libreoffice-draw-nogui          # an office reader for the exported metafiles in the tests
  fonts-dejavu-core               # a font for labels when no display fonts are installed
  at-spi2-core dbus-daemon python3-pyatspi  # a screen reader's view of the map in the tests
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
