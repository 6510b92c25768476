#!/usr/bin/env bash
# Start-up time of the desktop program to a usable main window: the splash
# window's one second, the settings, the dictionaries and the main window
# shown with its events handled. Starts the program RUNS times (default 7)
# and prints each time and the median in milliseconds. Needs an X display:
#
#   xvfb-run -a tools/startup_time.sh [RUNS]
set -euo pipefail
runs=${1:-7}
here=$(cd "$(dirname "$0")/.." && pwd)
program=${KOTOBI_DESKTOP:-$here/build/kotobi-desktop}
if [[ ! -x $program ]]; then
  echo "tools/startup_time.sh: no program $program; build first (cmake --build build)" >&2
  exit 1
fi
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
inside=()
outside=()
for ((i = 0; i < runs; i++)); do
  t0=$(date +%s%N)
  ms=$(XDG_CONFIG_HOME=$state/config XDG_STATE_HOME=$state/state XDG_RUNTIME_DIR=$state \
       "$program" --startup-time)
  t1=$(date +%s%N)
  inside+=("$ms")
  outside+=($(( (t1 - t0) / 1000000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "main window usable after (ms, from main): ${inside[*]}"
echo "whole run until exit (ms, from exec):     ${outside[*]}"
echo "median: $(median "${inside[@]}") ms usable, $(median "${outside[@]}") ms whole run (of which 1000 ms is the splash timer)"
