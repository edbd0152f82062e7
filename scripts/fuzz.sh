#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on the
# demo files as seeds. Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-20}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALVIR_FUZZ=ON -DKALVIR_BUILD_TESTS=OFF -DKALVIR_BUILD_BENCH=OFF >/dev/null
targets=$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
cmake --build "$BUILD" --parallel "$(nproc)" --target $targets
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in $targets; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$t"
  [ -d "$seeds" ] || seeds=""
  case "$t" in
    data_file_fuzz|xml_pieces_fuzz) find demo -name 'Elm*.xml' -exec cp {} "$corpus/" \; ;;
    structure_fuzz) cp demo/Str*.xml "$corpus/" ;;
    config_fuzz) cp demo/*.ini "$corpus/" ;;
    package_import_fuzz|package_write_fuzz)
      # The seed is a package the program itself exports; without it the
      # run would start from nothing and say so.
      KALVIR_FUZZ_SEED="$corpus/seed-package.xml" "$BUILD/fuzz/$t" >/dev/null 2>&1
      [ -s "$corpus/seed-package.xml" ] || { echo "no seed package for $t" >&2; exit 1; } ;;
  esac
  echo "== $t for ${SECONDS_PER_TARGET}s"
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" -max_len=262144 -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 "$corpus" $seeds 2>&1 | tail -4
done
