#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it on a copy of
# the shipped demo data (build/demo-run), so the tracked files never change.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencies.sh --desktop
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" --parallel "$(nproc)" --target kalvir
RUN="$BUILD/demo-run"
if [ ! -f "$RUN/kalvir.ini" ]; then
  mkdir -p "$RUN"
  cp -r demo/. "$RUN/"
fi
cp "$BUILD/app/kalvir" "$RUN/kalvir"
exec "$RUN/kalvir" "$@"
