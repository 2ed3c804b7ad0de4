#!/bin/bash
# Time from exec to the login window on the thirty-year sample ledger, against the floor: a
# bare Qt window showing Chinese text. The two programs run in turn, so that what else the
# machine does weighs on both alike; the medians and their ratio are printed.
#   benchmarks/startup/startup.sh BUILD_DIR [RUNS]
# The platform is offscreen unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb is nearer a
# desktop).
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-9}
program=$build/bin/project
floor=$build/bin/startupfloor
for binary in "$program" "$floor"; do
  [[ -x $binary ]] || { echo "missing $binary: build the targets project and startupfloor" >&2; exit 1; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
minimum_entries=100000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home"
"$program" --home "$home" --demo-ledger 30 >/dev/null
# Measured is an everyday start: the first start's notice of the initial password, a modal box
# before the login, would keep the login window from ever painting.
sed -i 's/^isFirstLogin=1$/isFirstLogin=0/' "$home/init1.ini"
ledger=$(find "$home/database" -name '*.mdb' | head -n1)
entries=$(sqlite3 "$ledger" 'select (select count(*) from t_payout) + (select count(*) from t_income)')
echo "ledger: $ledger, $entries entries"
if (( entries < minimum_entries )); then
  echo "the sample ledger holds $entries entries, fewer than $minimum_entries: not the thirty-year one" >&2
  exit 1
fi

# Milliseconds from just before exec to the probe's line at the first paint.
measure() {
  local start shown
  start=$(date +%s%N)
  shown=$(FINANCE_STARTUP_PROBE=1 "$@" 2>/dev/null | head -n1)
  [[ $shown =~ ^[0-9]+$ ]] || { echo "no first paint from $1" >&2; exit 1; }
  echo $(( (shown - start) / 1000 ))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: >"$work/floor" >"$work/program"
for ((i = 0; i < runs; i++)); do
  measure "$floor" >>"$work/floor"
  measure "$program" --home "$home" >>"$work/program"
done
floor_us=$(median <"$work/floor")
program_us=$(median <"$work/program")
awk -v f="$floor_us" -v p="$program_us" -v n="$runs" -v platform="$QT_QPA_PLATFORM" 'BEGIN {
  printf "platform %s, %d runs each, interleaved\n", platform, n
  printf "bare Qt window with Chinese text: %.1f ms (median)\n", f / 1000
  printf "exec -> login window:             %.1f ms (median)\n", p / 1000
  printf "ratio: %.2f (goal <= 1.5)\n", p / f
}'
