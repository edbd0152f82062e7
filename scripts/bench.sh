#!/usr/bin/env bash
# The benchmark report: a Release build in build-bench, then every heavy
# path on synthetic data of 1,000, 5,000 and 20,000 objects, printed as one
# table. Arguments go to bench_report (e.g. --sizes 1000,5000 --reps 3).
# Installs the dependencies first unless KALVIR_NO_DEPS=1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${KALVIR_NO_DEPS:-0}" != "1" ]; then
  bash scripts/dependencies.sh
fi
export QT_QPA_PLATFORM=offscreen

BUILD="${BENCH_BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVIR_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target bench_report
"$BUILD/bench/bench_report" "$@"
