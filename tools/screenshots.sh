#!/usr/bin/env bash
# Writes PNGs of the desktop windows in typical states: the splash window,
# the main window with an English translated sentence, with an English
# word-by-word rendering, with Esperanto and the notation shown, the
# dictionary settings dialog, the dictionary maintenance window (a word with
# several readings and the class list), the parallel-text viewer (blocks of
# translated sentences and of word-by-word lines), the main window in debug
# mode and the debug window "dump". Runs on any X display, for example:
#
#   xvfb-run -a tools/screenshots.sh OUT/
#
# The program is build/kotobi-desktop (or $KOTOBI_DESKTOP); the settings and
# the scratch file go to a temporary folder, so the user's are untouched.
set -euo pipefail
if [[ $# != 1 ]]; then
  echo "usage: tools/screenshots.sh OUTPUT-FOLDER (run it under xvfb-run -a without a display)" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
program=${KOTOBI_DESKTOP:-$here/build/kotobi-desktop}
if [[ ! -x $program ]]; then
  echo "tools/screenshots.sh: no program $program; build first (cmake --build build)" >&2
  exit 1
fi
if [[ -z ${DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "tools/screenshots.sh: no X display; run it as: xvfb-run -a tools/screenshots.sh $1" >&2
  exit 1
fi
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$1"
XDG_CONFIG_HOME=$state/config XDG_STATE_HOME=$state/state XDG_DATA_HOME=$state/data XDG_RUNTIME_DIR=$state \
  "$program" --screenshots "$1"
