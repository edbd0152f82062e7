#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test: the
# ordinary build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencies.sh
export QT_QPA_PLATFORM=offscreen
JOBS="$(nproc)"

BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" --parallel "$JOBS"
ctest --test-dir "$BUILD" --output-on-failure --parallel "$JOBS" --timeout 600

if [ "${KALVIR_QUICK:-0}" != "1" ]; then
  ASAN_BUILD="${ASAN_BUILD_DIR:-build-asan}"
  cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVIR_SANITIZE=address,undefined \
    -DKALVIR_BUILD_BENCH=OFF
  cmake --build "$ASAN_BUILD" --parallel "$JOBS"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1" \
  LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$ASAN_BUILD" --output-on-failure --parallel "$JOBS" --timeout 900

  bash scripts/fuzz.sh "${KALVIR_FUZZ_SECONDS:-20}"
fi

# Reaching here means every run above passed (set -e stops at the first
# failure); repeat the count as the closing line.
total=$(ctest --test-dir "$BUILD" -N | sed -n 's/^Total Tests: //p')
echo "tests: ${total} passed, 0 failed"
