#!/usr/bin/env bash
# Installs every Debian package the programs and their tests need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-charts-dev libqt6opengl6-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-keysyms1-dev
  libsodium-dev libxlsxwriter-dev libzip-dev zlib1g-dev mdbtools-dev
  libsqlite3-dev sqlite3
  libbenchmark-dev
  dpkg-dev desktop-file-utils appstream
  fonts-noto-cjk
  xvfb xauth xdotool x11-utils imagemagick xdg-utils trayer
  dbus-daemon fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ...) or install sudo, then run this again." >&2
      exit 1
    fi
    as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
  fi
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
