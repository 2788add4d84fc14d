#!/usr/bin/env bash
# Checks the installation: `cmake --install` into a temporary prefix and the Debian package built
# by CPack, unpacked into a temporary root. Both must hold the four programs and the simulated
# instrument in bin/, a desktop entry per program whose Exec and Icon resolve, and the package
# must declare its Qt dependencies. The installed simulator must answer a query.
# Usage: packaging/check_package.sh BUILD_DIR [ADDRESS]
set -euo pipefail
build=$(cd "$1" && pwd)
address=${2:-127.0.13.1}
work=$(mktemp -d /tmp/rk950-package-XXXXXX)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

programs=(mirvane tessaly orrivel quenmar)

# An installed tree below $1 (the prefix) has every program, entry and icon.
check_tree() {
  local prefix=$1
  for exe in "${programs[@]}" rk950-sim; do
    [ -x "$prefix/bin/$exe" ] || fail "$prefix/bin/$exe is missing or not executable"
  done
  for p in "${programs[@]}"; do
    local entry="$prefix/share/applications/$p.desktop"
    [ -f "$entry" ] || fail "no desktop entry $entry"
    grep -qx '\[Desktop Entry\]' "$entry" || fail "$entry has no [Desktop Entry] group"
    grep -qx 'Type=Application' "$entry" || fail "$entry is not an application"
    grep -q '^Name=.' "$entry" || fail "$entry has no name"
    local exec icon
    exec=$(sed -n 's/^Exec=//p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$prefix/bin/$exec" ] || fail "$entry runs '$exec', which is not in bin/"
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry shows icon '$icon', which is not installed"
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || fail "icon $icon is no SVG"
  done
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "\b$dep\b" <<<"$depends" || fail "the package does not depend on $dep (Depends: $depends)"
done
dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr"

# The installed simulator starts and answers, so the package's binaries are whole.
"$work/root/usr/bin/rk950-sim" --address "$address" --store "$work/store" --no-ftp >/dev/null 2>&1 &
sim_pid=$!
reply=""
for _ in $(seq 50); do
  if exec 3<>"/dev/tcp/$address/5000" 2>/dev/null; then
    printf '*OPT?\r\n' >&3
    read -r -t 5 reply <&3 || true
    exec 3<&-
    break
  fi
  sleep 0.1
done
[ -n "$reply" ] || fail "the installed rk950-sim did not answer *OPT? on $address"
echo "check_package: $(basename "$deb") and the install tree are complete; rk950-sim answered '${reply%$'\r'}'"
