#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvalen needs to build, run and test.
# Packages already present are skipped; sudo is used only when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  libgl-dev libsqlite3-dev
  libzip-dev libcurl4-openssl-dev libxlsxwriter-dev qtkeychain-qt6-dev
  iso-codes
  python3 python3-aiosmtpd poppler-utils xvfb xauth
  fonts-dejavu-core
  tango-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
