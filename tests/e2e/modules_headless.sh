#!/usr/bin/env bash
# The parts the programs load only when a run needs them: SDL with a window that is not on X11
# (SDL's offscreen driver here; on X11 the window loads Xlib alone, window_ends_x11.sh), libpng
# with a PNG; a terminal or headless run loads neither (LD_DEBUG=files names every shared object the
# loader opens, at start and later). A program moved to another folder finds its modules by the
# installed path from its own folder; a missing module, or one of another build, is a clear
# message and status 1, and the terminal (here headless) stays the default.
source "$(dirname "$0")/headless_lib.sh"

folder="$HL_WORK/cursors"
mkdir -p "$folder"
leave='WAIT "Esc leave" ESC "Y"'

# loaded_objects PROGRAM [ARGUMENT...]: the shared objects the run loads, one a line.
loaded_objects() {
  (cd "$folder" && LD_DEBUG=files SDL_VIDEODRIVER=offscreen "$@" </dev/null 2>&1 >/dev/null) |
    sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u
}

# run, arguments, whether SDL and libpng are loaded
while IFS='|' read -r what sdl png arguments; do
  eval "set -- $arguments"
  objects=$(loaded_objects "$@")
  for library in "SDL2:$sdl" "png16:$png"; do
    name=${library%%:*}
    if grep -q "lib$name" <<<"$objects"; then loaded=yes; else loaded=no; fi
    [[ $loaded == "${library#*:}" ]] ||
      hl_fail "$what: lib$name loaded: $loaded, expected ${library#*:}; objects: $objects"
  done
done <<CASES
headless, a text dump|no|no|"$QVMOUSE" --headless --keys '$leave' --dump-screen "$HL_WORK/s.txt"
headless, a PNG dump|no|yes|"$QVMOUSE" --headless --keys '$leave' --dump-screen "$HL_WORK/s.png"
qvtest in a pipe|no|no|"$QVTEST"
in a window|yes|no|"$QVMOUSE" --window --keys '$leave'
CASES

# Beyond those, a terminal or headless run loads what dialog loads, and zlib for kitty's images.
if [[ -x /usr/bin/dialog ]]; then
  peer=$(loaded_objects /usr/bin/dialog --version)
  for program in "\"$QVMOUSE\" --headless --keys '$leave'" "\"$QVTEST\""; do
    eval "set -- $program"
    objects=$(loaded_objects "$@")
    if grep -q 'asan\|ubsan\|clang_rt' <<<"$objects"; then
      echo "$(basename "$1"): a sanitizer's run-time is loaded; not compared with dialog"
      continue
    fi
    extra=$(comm -23 <(echo "$objects") <(printf '%s\nlibz.so.1\n' "$peer" | sort -u))
    [[ -z $extra ]] || hl_fail "$(basename "$1") loads more than dialog and zlib: $extra"
  done
else
  echo "dialog missing (package dialog): its libraries not compared"
fi

# The programs moved into a folder of their own, without their modules.
bin="$HL_WORK/moved/bin"
modules=$(realpath -m "$bin/$QV_MODULES_FROM_BIN")
mkdir -p "$bin"
cp "$QVMOUSE" "$QVTEST" "$bin/"
# An X display named (nothing answers there: the module is looked for first) takes window.so;
# SDL's offscreen driver asked for takes window_sdl.so.
export DISPLAY=:999
unset SDL_VIDEODRIVER

# (its key script waits for the main form)
hl_run "$folder" 0 "$bin/qvmouse" --keys "$leave"

advice="; without --window the program runs on the terminal"
for module in window.so window_sdl.so; do
  missing_window="qvmouse: cannot open a window: its module $modules/$module is missing$advice"
  for way in --window QV_FRONT_END=window; do
    if [[ $module == window_sdl.so ]]; then export SDL_VIDEODRIVER=offscreen; fi
    if [[ $way == --window ]]; then
      hl_run "$folder" 1 "$bin/qvmouse" --window --keys "$leave"
    else
      QV_FRONT_END=window hl_run "$folder" 1 "$bin/qvmouse" --keys "$leave"
    fi
    unset SDL_VIDEODRIVER
    [[ $(cat "$HL_ERR") == "$missing_window" ]] || hl_fail "$way without $module"
  done
done
hl_run "$folder" 1 "$bin/qvmouse" --keys "$leave" --dump-screen "$HL_WORK/none.png"
grep -qxF "qvmouse: cannot write the screen dump: cannot write the picture: its module \
$modules/png.so is missing ('$HL_WORK/none.png')" "$HL_ERR" || hl_fail "a PNG without its module"
[[ ! -e $HL_WORK/none.png ]] || hl_fail "the PNG dump without its module left a file"

# Modules that are not this build's: text, a module of the other kind, another build's.
mkdir -p "$modules"
echo "not a shared object" >"$HL_WORK/text.so"
cp "$QV_OTHER_BUILD_MODULE" "$HL_WORK/other.so"
cp "$(dirname "$QVMOUSE")/$QV_MODULES_FROM_BIN/png.so" "$HL_WORK/png.so"
while IFS='|' read -r file message; do
  cp "$HL_WORK/$file" "$modules/window.so"
  hl_run "$folder" 1 "$bin/qvtest" --window
  grep -qF "qvtest: cannot open a window: $message" "$HL_ERR" || hl_fail "window.so from $file"
done <<CASES
text.so|its module cannot be loaded: $modules/window.so:
png.so|$modules/window.so is not the module it should be (it has no qv_window_module)
other.so|$modules/window.so is a module of another build (version 0.0.1, interface 999; this program is version
CASES

# A module cut short (loaded, pages mapped past its end would end the run with SIGBUS) or a FIFO
# in a module's place (the load would wait for ever) is as good as missing, and said so at once.
built="$(dirname "$QVMOUSE")/$QV_MODULES_FROM_BIN"
missing_png="qvmouse: cannot write the screen dump: cannot write the picture: its module \
$modules/png.so is missing ('$HL_WORK/none.png')"
while IFS='|' read -r module damage; do
  rm -f "$modules/$module"
  case $damage in
    fifo) mkfifo "$modules/$module" ;;
    half) head -c "$(($(stat -c %s "$built/$module") / 2))" "$built/$module" >"$modules/$module" ;;
    *) head -c "$damage" "$built/$module" >"$modules/$module" ;;
  esac
  status=0
  if [[ $module == window.so ]]; then
    expected="qvtest: cannot open a window: its module $modules/window.so is missing$advice"
    (cd "$folder" && timeout 20 "$bin/qvtest" --window </dev/null >"$HL_OUT" 2>"$HL_ERR") ||
      status=$?
  else
    expected=$missing_png
    (cd "$folder" && timeout 20 "$bin/qvmouse" --keys "$leave" --dump-screen "$HL_WORK/none.png" \
      </dev/null >"$HL_OUT" 2>"$HL_ERR") || status=$?
  fi
  ((status == 1)) || hl_fail "$module, $damage: exit status $status, expected 1"
  [[ $(cat "$HL_ERR") == "$expected" ]] || hl_fail "$module, $damage: not the missing module's message"
done <<CASES
window.so|4096
window.so|half
window.so|fifo
png.so|4096
png.so|fifo
CASES
rm -f "$modules/png.so"

# Messages show control bytes in the module's path escaped: here the programs' folder is named
# with a sequence that would retitle the terminal, ended by a bell.
hostile=$'\e]0;owned\a'
mkdir -p "$HL_WORK/$hostile/bin"
cp "$QVTEST" "$HL_WORK/$hostile/bin/"
hl_run "$folder" 1 "$HL_WORK/$hostile/bin/qvtest" --window
shown="$(realpath -m "$HL_WORK/\\x1B]0;owned\\x07/bin/$QV_MODULES_FROM_BIN")/window.so"
[[ $(cat "$HL_ERR") == "qvtest: cannot open a window: its module $shown is missing$advice" ]] ||
  hl_fail "the module's path with its control bytes"
echo PASS
