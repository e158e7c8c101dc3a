#!/usr/bin/env bash
# Installs what the build, the tests and the terminal tests need, when something is missing:
# among them libpng (PNG files), SDL2 (the window) and GNU Unifont (the text fonts, read at build
# time).
# Debian packages only; safe to run again.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev tmux clang-format clang-tidy libpng-dev libsdl2-dev unifont)
# Only for tests: real X bitmaps, and independent readers of bitmaps and PNGs (bmtoa,
# pngtopnm) that check qvcursor's files.
test_packages=(xbitmaps x11-apps netpbm)
packages+=("${test_packages[@]}")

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
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
