#!/usr/bin/env bash
# Two runs of the English dictionary generator, and two builds of the
# dictionary files from its output, must give identical bytes.
#   GENERATOR=... KOTOBI=... check_english_dictionary.sh EDICT WORDNET_DIR KANJIDIC [CURATED.txt...]
set -euo pipefail
edict=$1 wordnet=$2 kanjidic=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$GENERATOR" --edict "$edict" --wordnet "$wordnet" --kanjidic "$kanjidic" \
    --basic "$dir/basic$run.txt" --special "$dir/special$run.txt" "$@" 2>/dev/null
  "$KOTOBI" dict build "$@" "$dir/basic$run.txt" -o "$dir/engj95-$run.dic" >/dev/null
  "$KOTOBI" dict build "$dir/special$run.txt" -o "$dir/compej95-$run.dic" >/dev/null
done
status=0
for f in basic%.txt special%.txt engj95-%.dic compej95-%.dic; do
  if ! cmp -s "$dir/${f/\%/1}" "$dir/${f/\%/2}"; then
    echo "FAIL: two runs gave different ${f/\%/}" >&2
    status=1
  fi
done
[[ -s $dir/basic1.txt && $(grep -c $'\t' "$dir/basic1.txt") -gt 10000 ]] || {
  echo "FAIL: the generated vocabulary is (nearly) empty" >&2
  status=1
}
[[ $status == 0 ]] && echo "ok: generated sources and dictionary files are identical across runs"
exit $status
