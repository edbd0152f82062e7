#!/usr/bin/env bash
# Builds the program, writes the financing plan ФР-1 of a temporary copy of
# the demo data as "Към Excel" writes it, has LibreOffice print it to PDF
# (headless, with a profile of its own) and saves the first page as
# docs/form-fr1.png. The tracked demo files never change.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPENDENCIES:-}" != "1" ]; then bash scripts/dependencies.sh; fi
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target print_demo_form

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$BUILD/tests/app/rendering/print_demo_form" "$WORK/ФР-1.xlsx"
soffice "-env:UserInstallation=file://$WORK/profile" --headless --convert-to pdf --outdir "$WORK" \
  "$WORK/ФР-1.xlsx" >/dev/null
mkdir -p docs
pdftoppm -png -r 110 -f 1 -l 1 -singlefile "$WORK/ФР-1.pdf" docs/form-fr1
echo "saved $PWD/docs/form-fr1.png"
