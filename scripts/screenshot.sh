#!/usr/bin/env bash
# Builds the program, starts it under Xvfb (with a small window manager, so
# the window is maximised and shows its caption) on a temporary copy of the
# demo program folder and saves a picture of the screen as
# docs/screenshot.png. The tracked demo files never change.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPENDENCIES:-}" != "1" ]; then bash scripts/dependencies.sh; fi
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target kalvir

RUN="$(mktemp -d)"
trap 'rm -rf "$RUN"' EXIT
cp -r demo/. "$RUN/"
cp "$BUILD/app/kalvir" "$RUN/kalvir"
mkdir -p docs
OUT="$PWD/docs/screenshot.png"

# Inside the X server: the window manager, the program, a wait until its
# window is mapped, the picture, then both are stopped.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  (cd "$1" && LC_ALL=bg_BG.UTF-8 QT_QPA_PLATFORM=xcb ./kalvir) & app=$!
  for _ in $(seq 1 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q "Калвир версия"; then break; fi
    sleep 0.5
  done
  sleep 2
  import -window root "$2"
  kill "$app" "$wm" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
' _ "$RUN" "$OUT"
echo "saved $OUT"
