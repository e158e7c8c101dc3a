#!/usr/bin/env bash
# Makes docs/dos-test-program.png: the DOS test program that qvcursor writes, with the sample
# hand, in mode 12h on DOSBox (under an X server of its own), taken with DOSBox's own
# screenshot key (ctrl-F5) into its capture folder.
# Usage: scripts/make_dos_picture.sh [BUILD] (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
work=$(mktemp -d)
display=":$((90 + $$ % 100))"
xvfb_pid=""
dosbox_pid=""
cleanup() {
  [[ -n $dosbox_pid ]] && kill "$dosbox_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/drive" "$work/captures"
"$build/demo/make_sample_cursors" demo/sample_cursors.txt "$work"
"$build/src/cursortool/qvcursor" convert "$work/HAND.M" "$work/drive/HAND.COM"
cat >"$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
captures=$work/captures
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c $work/drive
c:
HAND.COM 12 312 90
exit
CONF

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
HOME=$work SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" -noconsole >/dev/null 2>&1 &
dosbox_pid=$!
window=$(timeout 20 xdotool search --sync --name DOSBox | head -1)
sleep 2  # the program draws its bars and shows the pointer
xdotool key --window "$window" ctrl+F5 2>/dev/null
for _ in $(seq 100); do
  shot=$(find "$work/captures" -name '*.png' | head -1)
  [[ -n $shot ]] && break
  sleep 0.1
done
[[ -n $shot ]] || { echo "DOSBox made no screenshot" >&2; exit 1; }
sleep 0.5  # the file is written whole
cp "$shot" docs/dos-test-program.png
xdotool key --window "$window" Escape 2>/dev/null || true  # DOSBox may be gone before the release
wait "$dosbox_pid" || true
dosbox_pid=""
echo "docs/dos-test-program.png"
