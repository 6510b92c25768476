#!/usr/bin/env bash
# Two runs of the Esperanto dictionary generator, and two builds of espj95.dic
# from the curated core and its output, must give identical bytes, and the
# file must pass `kotobi dict check`.
#   GENERATOR=... KOTOBI=... check_esperanto_dictionary.sh FREEDICT_DIR EDICT WORDNET_DIR KANJIDIC [CURATED.txt...]
set -euo pipefail
freedict=$1 edict=$2 wordnet=$3 kanjidic=$4
shift 4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$GENERATOR" --freedict "$freedict" --edict "$edict" --wordnet "$wordnet" \
    --kanjidic "$kanjidic" --out "$dir/generated$run.txt" "$@" 2>/dev/null
  "$KOTOBI" dict build "$@" "$dir/generated$run.txt" -o "$dir/espj95-$run.dic" >/dev/null 2>&1
done
status=0
for f in generated%.txt espj95-%.dic; do
  if ! cmp -s "$dir/${f/\%/1}" "$dir/${f/\%/2}"; then
    echo "FAIL: two runs gave different ${f/\%/}" >&2
    status=1
  fi
done
[[ -s $dir/generated1.txt && $(grep -c $'\t' "$dir/generated1.txt") -gt 20000 ]] || {
  echo "FAIL: the generated vocabulary is (nearly) empty" >&2
  status=1
}
if ! "$KOTOBI" dict check "$dir/espj95-1.dic" >"$dir/check.txt" 2>&1; then
  echo "FAIL: kotobi dict check rejects espj95.dic:" >&2
  head -5 "$dir/check.txt" >&2
  status=1
fi
[[ $status == 0 ]] && echo "ok: generated source and espj95.dic are identical across runs and pass dict check"
exit $status
