#!/usr/bin/env bash
# Installs the Debian packages a command needs, when some are missing; safe to run again.
#   scripts/setup.sh run    build and run the programs (what scripts/run.sh needs)
#   scripts/setup.sh test   also the test, lint and fuzz tools (scripts/test.sh); the default
#   scripts/setup.sh bench  also the peers the benchmarks run beside ours (scripts/bench.sh)
#   scripts/setup.sh web    what run needs, and the browser build and its test (scripts/web.sh,
#                           scripts/web_test.sh); not part of test: emscripten is large
# Each list keeps one package a line, in alphabetical order.
set -euo pipefail

role=${1:-test}

# Building the programs and what they use: libpng (PNG files), zlib (the terminal's kitty
# images), Xlib with its RENDER and shared-memory extensions (the window on X11), SDL2 (the
# window elsewhere), GNU Unifont (the text fonts, read at build time) and NASM (the DOS test
# program that qvcursor writes, assembled at build time).
run_packages=(
  cmake
  g++
  libncurses-dev
  libpng-dev
  libsdl2-dev
  libx11-dev
  libxext-dev
  libxrender-dev
  nasm
  ninja-build
  pkg-config
  unifont
  zlib1g-dev
)

# The tests, benchmarks, lint and fuzz builds on top of that; among them real X bitmaps and
# independent readers of bitmaps and PNGs (bmtoa, pngtopnm) that check qvcursor's files;
# cursor themes (DMZ, Adwaita) and independent readers and makers of the formats qvcursor
# writes: bmtoa and xcursorgen (x11-apps), pngtopnm (netpbm), icotool (icoutils), libXcursor;
# an X server of the tests' own (xvfb), its keyboard and pointer (xdotool) and window grabs
# (xwd, xwininfo) for the window as a user meets it; and the Debian package's build and
# checks (debhelper, dpkg-dev, lintian, desktop-file-validate); python3 compares window grabs
# and plays a display that never answers; libsixel's own decoder (sixel2png), which checks the
# terminal's sixel images, and a real sixel terminal (xterm, with the fixed fonts of xfonts-base);
# DOSBox, whose own mouse driver runs qvcursor's DOS test program; shellcheck for the scripts.
test_packages=(
  adwaita-icon-theme
  clang
  clang-format
  clang-tidy
  debhelper
  desktop-file-utils
  dmz-cursor-theme
  dosbox
  dpkg-dev
  icoutils
  libbenchmark-dev
  libclang-rt-14-dev
  libgmock-dev
  libgtest-dev
  libsixel-bin
  libxcursor-dev
  lintian
  netpbm
  python3
  shellcheck
  tmux
  x11-apps
  x11-utils
  xbitmaps
  xdotool
  xfonts-base
  xterm
  xvfb
)

# What scripts/bench.sh runs beside our programs (dialog, sqlite3, ImageMagick's mogrify; ls
# and X11's bitmap are there already) and the table it prints (python3).
bench_packages=(
  dialog
  imagemagick
  sqlite3
  python3
)

# The browser build and its test: Debian's emscripten, whose optimizer needs node's acorn; the
# page's test drives Debian's Chromium from Debian's python3 through its DevTools protocol
# (python3-websocket), against the native qvmouse that the run packages build.
web_packages=(
  chromium
  emscripten
  node-acorn
  python3
  python3-websocket
)

case $role in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [run|test|bench|web]" >&2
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
