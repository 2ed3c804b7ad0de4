#!/usr/bin/env bash
# Checks what an installation and the Debian package hold: the programs, the manual, the
# desktop entry, the metainfo and the icons, and that the package names its runtime
# dependencies. Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

expected=(
  usr/bin/project
  usr/bin/timer
  usr/share/moli-finance/manual/index.html
  usr/share/applications/moli-finance.desktop
  usr/share/metainfo/org.example.MoliFinance.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/moli-finance.svg
  usr/share/icons/hicolor/48x48/apps/moli-finance.png
  usr/share/icons/hicolor/256x256/apps/moli-finance.png
)
[ -x "$build/bin/upgrader" ] && expected+=(usr/bin/upgrader usr/share/applications/moli-finance-upgrader.desktop)

fail() { echo "check-package: $*" >&2; exit 1; }

# An installation into a staging root.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
for path in "${expected[@]}"; do
  [ -e "$work/root/$path" ] || fail "the installation lacks $path"
done
for entry in "$work"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "the desktop entry $(basename "$entry") does not validate"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.example.MoliFinance.metainfo.xml" >/dev/null \
  || fail "the metainfo does not validate"

# The package.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb="$(ls "$work"/deb/*.deb)"
contents="$(dpkg-deb -c "$deb")"
for path in "${expected[@]}"; do
  grep -q " \./$path\$" <<<"$contents" || fail "the package lacks $path"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6svg6 libsqlite3-0 libsodium libzip xdg-utils; do
  grep -q "$package" <<<"$depends" || fail "the package does not depend on $package (Depends: $depends)"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -q "fcitx5-frontend-qt6 | ibus" <<<"$recommends" \
  || fail "the package does not recommend an input method's Qt 6 module (Recommends: $recommends)"
echo "check-package: $(basename "$deb") holds ${#expected[@]} expected files; Depends: $depends"
