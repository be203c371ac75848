#!/usr/bin/env bash
# The desktop install, tested from a build folder:
#   check.sh BUILD_DIR moved   cmake --install into a prefix, the prefix moved elsewhere, the game
#                              played there (headless, then in the window offscreen)
#   check.sh BUILD_DIR deb     the .deb made by cpack, unpacked into a scratch root with dpkg-deb -x,
#                              the game played from there
# The menu entry is checked with desktop-file-validate where it is installed.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/start.play" <<'PLAY'
click StartButton
expect screen 1
open 4
expect screen 4
PLAY

# play ROOT: the installed game under ROOT plays the script and names ROOT's data folder.
play() {
  local root=$1 share=$1/share/campus-years err=$tmp/err
  "$root/bin/campus-years" --headless --script "$tmp/start.play" 2>"$err" >"$tmp/out" || {
    cat "$err" "$tmp/out" >&2
    echo "the installed game failed under $root" >&2
    exit 1
  }
  grep -qxF "campus-years: data folder $share" "$err" || {
    cat "$err" >&2
    echo "the installed game did not take its data from $share" >&2
    exit 1
  }
  for f in "$share/screens/28_settings.json" "$share/gen/music/study.mid" "$share/gen/sounds/tap.mid" "$share/gen/data/96.svg" "$share/art/bg/dorm.svg" \
    "$root/share/applications/campus-years.desktop" "$root/share/icons/hicolor/scalable/apps/campus-years.svg"; do
    [ -f "$f" ] || { echo "not installed: $f" >&2; exit 1; }
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/campus-years.desktop"
  else
    echo "desktop-file-validate not found (package desktop-file-utils): menu entry not validated" >&2
  fi
}

case $mode in
  moved)
    cmake --install "$build" --prefix "$tmp/first" >/dev/null
    mv "$tmp/first" "$tmp/moved"
    play "$tmp/moved"
    # In the window (offscreen) every picture comes from the moved prefix too: none is missing.
    printf 'open 4\nframe 2\nshot %s\n' "$tmp/dorm.png" >"$tmp/window.play"
    if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tmp/moved/bin/campus-years" --script "$tmp/window.play" \
        >/dev/null 2>"$tmp/werr"; then
      if grep -q "missing" "$tmp/werr" || [ ! -s "$tmp/dorm.png" ]; then
        cat "$tmp/werr" >&2
        exit 1
      fi
    elif ! grep -q "has no window backend" "$tmp/werr"; then
      cat "$tmp/werr" >&2
      exit 1
    fi
    ;;
  deb)
    (cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || {
      cat "$tmp/cpack.log" >&2
      exit 1
    }
    deb=$(ls "$tmp"/pkg/campus-years_*.deb)
    dpkg-deb -x "$deb" "$tmp/root"
    dpkg-deb -f "$deb" Depends | grep -q fonts-wqy-microhei
    play "$tmp/root/usr"
    ;;
  *)
    echo "usage: check.sh BUILD_DIR moved|deb" >&2
    exit 2
    ;;
esac
echo "install ($mode): ok"
