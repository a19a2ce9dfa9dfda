#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Norvek needs.
# Idempotent and non-interactive; skips apt when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libsodium-dev libzip-dev libxlsxwriter-dev
  poppler-utils libxml2-utils
  7zip unzip zip python3-openpyxl mdbtools
  xvfb xauth xdotool fonts-dejavu-core openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
