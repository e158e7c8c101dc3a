#!/usr/bin/env bash
# Installs the Debian packages a command needs, when some are missing; safe to run again.
#   scripts/setup.sh run    build and run the programs (what scripts/run.sh needs)
#   scripts/setup.sh test   also the test, lint and fuzz tools (scripts/test.sh); the default
# Each list keeps one package a line, in alphabetical order.
set -euo pipefail

role=${1:-test}

# Building the programs and what they use: libpng (PNG files), SDL2 (the window) and GNU
# Unifont (the text fonts, read at build time).
run_packages=(
  cmake
  g++
  libncurses-dev
  libpng-dev
  libsdl2-dev
  ninja-build
  pkg-config
  unifont
)

# The tests, benchmarks, lint and fuzz builds on top of that; among them real X bitmaps and
# cursor themes (DMZ, Adwaita), and independent readers and makers of the formats qvcursor
# writes: bmtoa and xcursorgen (x11-apps), pngtopnm (netpbm), icotool (icoutils), libXcursor.
test_packages=(
  adwaita-icon-theme
  clang
  clang-format
  clang-tidy
  dmz-cursor-theme
  icoutils
  libbenchmark-dev
  libclang-rt-14-dev
  libgmock-dev
  libgtest-dev
  libxcursor-dev
  netpbm
  tmux
  x11-apps
  xbitmaps
)

case $role in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
