#!/usr/bin/env bash
# Builds the Debian package once (dpkg-buildpackage -us -uc -b) from a copy of the source, and
# checks it: lintian reports no error and no warning, the menu entry is valid, qvmouse depends on
# the library of the PNG module (libpng) and not on SDL2, which only qvmouse-window-sdl (the SDL
# window module, suggested by qvmouse) depends on, and both packages, unpacked into one scratch
# root, run: qvmouse --version gives the package's version, qvmouse finds its modules (a window
# on SDL's offscreen driver, a PNG dump), qvcursor shows an installed sample,
# and the menu's launcher starts qvmouse in a fresh cursor folder that it fills with the samples,
# keeping a file of the user's.
# Everything is made in one temporary folder, removed at the end: the source tree stays as it is.
#   scripts/check_package.sh [--keep]    --keep leaves the folder (and says where)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d "${TMPDIR:-/tmp}/qvmouse-package.XXXXXX")
if [[ ${1:-} == --keep ]]; then
  trap 'echo "package check: files kept in $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi

fail() {
  echo "package check: $*" >&2
  exit 1
}

# dpkg-buildpackage builds in the source folder and writes the package beside it: both are in
# the temporary folder. The copy holds the tracked files and the new ones git does not ignore.
source_dir=$work/qvmouse
mkdir "$source_dir"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    [[ -e $file ]] && printf '%s\0' "$file"
  done |
  tar --null --files-from=- -cf - | tar -xf - -C "$source_dir"

# The test command has run the whole suite on this source already; QV_PACKAGE_TESTS=1 runs it
# again inside the package build, as a packager's build does.
build_options=nocheck
if [[ ${QV_PACKAGE_TESTS:-0} == 1 ]]; then
  build_options=""
fi
echo "package check: building the package (log in the temporary folder while it runs)"
if ! (cd "$source_dir" && DEB_BUILD_OPTIONS="$build_options parallel=6" dpkg-buildpackage -us -uc -b) \
  >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log" >&2
  fail "dpkg-buildpackage failed"
fi
changes=$(echo "$work"/qvmouse_*.changes)
deb=$(echo "$work"/qvmouse_*.deb)
sdl_deb=$(echo "$work"/qvmouse-window-sdl_*.deb)
[[ -f $changes && -f $deb && -f $sdl_deb ]] || fail "no .changes or no two .debs in $work"

echo "package check: lintian"
lintian --fail-on error,warning --display-info "$changes" || fail "lintian reports errors or warnings"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$sdl_deb" "$root"
desktop-file-validate "$root/usr/share/applications/qvmouse.desktop" ||
  fail "the menu entry is not valid"
launcher=/usr/libexec/qvmouse/qvmouse-desktop
grep -qx "Exec=$launcher" "$root/usr/share/applications/qvmouse.desktop" ||
  fail "the menu entry does not start $launcher"

version=$(dpkg-deb -f "$deb" Version)
[[ $("$root/usr/bin/qvmouse" --version) == "qvmouse $version" ]] ||
  fail "qvmouse --version does not give the package's version $version"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libpng* ]] || fail "qvmouse does not depend on libpng: $depends"
[[ $depends != *libsdl2* ]] || fail "qvmouse depends on SDL2, which X11 desktops do not need"
[[ $(dpkg-deb -f "$deb" Suggests) == *qvmouse-window-sdl* ]] ||
  fail "qvmouse does not suggest qvmouse-window-sdl"
[[ $(dpkg-deb -c "$deb") != *window_sdl* ]] || fail "qvmouse holds the SDL window module"
sdl_depends=$(dpkg-deb -f "$sdl_deb" Depends)
[[ $sdl_depends == *libsdl2* && $sdl_depends == *"qvmouse (= $(dpkg-deb -f "$deb" Version))"* ]] ||
  fail "qvmouse-window-sdl does not depend on libsdl2 and on this qvmouse: $sdl_depends"
run_dir=$work/run
mkdir "$run_dir"
(cd "$run_dir" && SDL_VIDEODRIVER=offscreen "$root/usr/bin/qvmouse" --window \
  --keys 'WAIT "Esc leave" ESC "Y"' --dump-screen "$run_dir/screen.png") ||
  fail "the unpacked qvmouse did not run in a window with a PNG dump"
[[ -s $run_dir/screen.png ]] || fail "the unpacked qvmouse wrote no PNG dump"

samples=$root/usr/share/qvmouse/cursors
"$root/usr/bin/qvcursor" show "$samples/ARROW.M" | grep -q '^hot spot: column 1, row 1' ||
  fail "qvcursor show does not show the installed arrow"

# The launcher: a user's ARROW.M and MINE.M already in the cursor folder; the samples arrive
# beside them, the user's arrow stays, and qvmouse's file list (drive C:) shows all of them.
# Then the same without XDG_DATA_HOME, and with a relative one: the folder is under HOME.
list_keys='WAIT "MOUSE CURSOR EDITOR" F1 WAIT "MINE" WAIT "HOURGLAS"
  ESC WAIT "MOUSE CURSOR EDITOR" ESC "Y"'
cursors=$work/data/qvmouse/cursors
mkdir -p "$cursors"
echo "the user's own arrow" >"$cursors/ARROW.M"
cp "$samples/HAND.M" "$cursors/MINE.M"
XDG_DATA_HOME=$work/data HOME=$work/no-home "$root$launcher" --headless --keys "$list_keys" ||
  fail "the launcher did not start qvmouse in the cursor folder"
[[ $(cat "$cursors/ARROW.M") == "the user's own arrow" ]] ||
  fail "the launcher replaced the user's ARROW.M"
for name in CROSS HAND HOURGLAS IBEAM; do
  cmp -s "$samples/$name.M" "$cursors/$name.M" || fail "the launcher did not copy $name.M"
done
[[ ! -e $work/no-home ]] || fail "the launcher wrote under HOME although XDG_DATA_HOME is set"

cd "$work"
for xdg in unset relative/data; do
  home=$work/home-${xdg%%/*}
  if [[ $xdg == unset ]]; then
    env -u XDG_DATA_HOME HOME="$home" "$root$launcher" --version >/dev/null
  else
    XDG_DATA_HOME=$xdg HOME="$home" "$root$launcher" --version >/dev/null
  fi
  for name in ARROW CROSS HAND HOURGLAS IBEAM; do
    cmp -s "$samples/$name.M" "$home/.local/share/qvmouse/cursors/$name.M" ||
      fail "with XDG_DATA_HOME $xdg the launcher did not fill ~/.local/share/qvmouse/cursors"
  done
done
[[ ! -e $work/relative ]] || fail "the launcher took a relative XDG_DATA_HOME"

echo "package check: $(basename "$deb") and $(basename "$sdl_deb") pass"
