#!/usr/bin/env bash
# Installs everything the build, the demo run and the tests need on Debian 12;
# with --desktop also what a user needs to see a written workbook.
# One list for README commands and CI, so they cannot drift apart.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxml2-dev libxlsxwriter-dev zlib1g-dev
  # the benchmark's reference for the start-up: xmllint --noout
  libxml2-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  locales xvfb xauth util-linux
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  python3-openpyxl
  # Qt's own texts in Bulgarian (qtbase_bg.qm: file dialogs, context menus)
  qt6-translations-l10n
  # the workbook layer measures texts in Calibri, the workbooks' default
  # font, and in Arial (the evaluation table) through their metric twins,
  # which LibreOffice prints them with
  fonts-crosextra-carlito fonts-liberation2
  # scripts/screenshot.sh: the picture (import), a window manager that
  # maximises and shows the caption, xwininfo, a font with Cyrillic glyphs
  imagemagick openbox x11-utils fonts-dejavu-core
  # the rendering test prints the workbooks with LibreOffice headless and
  # reads the PDF pages back as words (pdftotext, poppler-utils) and as
  # drawings without their text (Ghostscript); pdftoppm makes the README's
  # picture of a form
  poppler-utils ghostscript
)

# LibreOffice: the run command (--desktop) installs Calc with its window and
# what opens a written workbook with it (xdg-open, which finds Calc in the
# applications cache that desktop-file-utils keeps). The tests need only its
# headless form, libreoffice-calc-nogui, which conflicts with the full one:
# where the full Calc is already installed it serves the tests as well.
if [ "${1:-}" = "--desktop" ]; then
  PACKAGES+=(libreoffice-calc xdg-utils desktop-file-utils)
elif ! dpkg-query -W -f='${Status}' libreoffice-calc 2>/dev/null | grep -q "install ok installed"; then
  PACKAGES+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The users run a Bulgarian locale with a decimal comma; the tests check number
# handling under it, so it must exist.
if ! locale -a 2>/dev/null | grep -qi '^bg_BG\.utf-\?8$'; then
  $SUDO sed -i 's/^# *bg_BG.UTF-8 UTF-8/bg_BG.UTF-8 UTF-8/' /etc/locale.gen || true
  grep -q '^bg_BG.UTF-8 UTF-8' /etc/locale.gen || echo 'bg_BG.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
