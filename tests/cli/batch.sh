#!/usr/bin/env bash
# Batch translation: several sessions at once (--jobs) give the output of
# one, byte for byte and in the input's order, for every kind of input; the
# output streams; and GNU parallel splitting the input gives it too.
# KOTOBI names the program, DICTIONARIES the folder with engj95.dic (and
# espj95.dic when ESPERANTO=1).
set -u
K=${KOTOBI:?set KOTOBI to the kotobi program}
D=${DICTIONARIES:?set DICTIONARIES to the folder of the built dictionaries}
T=$(mktemp -d "${TMPDIR:-/tmp}/kotobi-batch.XXXXXX")
trap 'rm -rf "$T"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
golden=$(dirname "${BASH_SOURCE[0]}")/../golden

# Runs one translation and keeps stdout, stderr and the exit code together.
run() {  # name, arguments...
  local name=$1; shift
  "$K" translate "$@" >"$T/$name.out" 2>"$T/$name.err"
  echo "exit $?" >>"$T/$name.err"
}
# The same as run with standard input from a file.
run_in() {  # name, input file, arguments...
  local name=$1 input=$2; shift 2
  "$K" translate "$@" <"$input" >"$T/$name.out" 2>"$T/$name.err"
  echo "exit $?" >>"$T/$name.err"
}
same() {  # name, the reference run, the other run
  if cmp -s "$T/$2.out" "$T/$3.out" && cmp -s "$T/$2.err" "$T/$3.err"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL $1: $3 differs from $2"
    diff "$T/$2.out" "$T/$3.out" | head -n 10
    diff "$T/$2.err" "$T/$3.err" | head -n 10
  fi
}

# Real sentences three times over (a session meets each sentence after
# others), with an empty line, invalid UTF-8 and a control character whose
# warnings must stay in front of their line's translation.
sed -n 's/^en: //p' "$golden/english.txt" >"$T/en1.txt"
{
  cat "$T/en1.txt" "$T/en1.txt"
  printf '\nbad \xff byte.\nA\ttab.\n'
  cat "$T/en1.txt"
} >"$T/en.txt"
en=(--lang en --dict "$D/engj95.dic")
for mode in sentence words; do
  run_in "en-$mode-1" "$T/en.txt" "${en[@]}" --mode "$mode" --jobs 1
  for jobs in 2 3; do
    run_in "en-$mode-$jobs" "$T/en.txt" "${en[@]}" --mode "$mode" --jobs "$jobs"
    same "english-$mode-jobs-$jobs" "en-$mode-1" "en-$mode-$jobs"
  done
done
# The reference is the translation itself, not an empty file on both sides.
check english-reference-has-every-line 0 "$(($(wc -l <"$T/en.txt")))" \
  bash -c "wc -l <'$T/en-sentence-1.out'"

# Sentences given as arguments, and --trace.
mapfile -t some < <(head -n 12 "$T/en1.txt")
run en-args-1 "${en[@]}" --jobs 1 "${some[@]}"
run en-args-4 "${en[@]}" --jobs 4 "${some[@]}"
same english-arguments en-args-1 en-args-4
run en-trace-1 "${en[@]}" --jobs 1 --trace "${some[@]:0:3}"
run en-trace-2 "${en[@]}" --jobs 2 --trace "${some[@]:0:3}"
same english-trace en-trace-1 en-trace-2

# Documents: a sentence-per-line file, free text, standard input cut into
# sentences, and the parallel-text file written beside the output.
cp "$T/en1.txt" "$T/doc.eng"
tr '\n' ' ' <"$T/en1.txt" | fold -w 70 -s >"$T/doc.txt"
for jobs in 1 2; do
  run "eng-$jobs" "${en[@]}" --jobs "$jobs" --file "$T/doc.eng" --ej "$T/eng-$jobs.ej"
  run "txt-$jobs" "${en[@]}" --jobs "$jobs" --file "$T/doc.txt"
  run_in "seg-$jobs" "$T/doc.txt" "${en[@]}" --jobs "$jobs" --segment
done
same sentence-file eng-1 eng-2
same free-text-file txt-1 txt-2
same segmented-input seg-1 seg-2
# The header line holds the time of the run; the pairs follow it.
if cmp -s <(tail -n +2 "$T/eng-1.ej") <(tail -n +2 "$T/eng-2.ej") && [[ -s $T/eng-1.ej ]]; then
  pass=$((pass + 1))
else
  fail=$((fail + 1))
  echo "FAIL parallel-text-file: --jobs 2 wrote another .ej than --jobs 1"
fi

if [[ ${ESPERANTO:-0} == 1 ]]; then
  sed -n 's/^eo: //p' "$golden/esperanto.txt" >"$T/eo1.txt"
  cat "$T/eo1.txt" "$T/eo1.txt" "$T/eo1.txt" >"$T/eo.txt"
  eo=(--lang eo --dict "$D/espj95.dic")
  for mode in sentence words; do
    run_in "eo-$mode-1" "$T/eo.txt" "${eo[@]}" --mode "$mode" --jobs 1
    run_in "eo-$mode-2" "$T/eo.txt" "${eo[@]}" --mode "$mode" --jobs 2
    same "esperanto-$mode" "eo-$mode-1" "eo-$mode-2"
  done
fi

# The output of a line comes while the input is still open: a session pool
# streams and does not wait for the end of its input.
coproc TR { "$K" translate "${en[@]}" --jobs 2 2>/dev/null; }
echo "I have a book." >&"${TR[1]}"
line=
read -t 20 -r line <&"${TR[0]}"
exec {TR[1]}>&-
wait "$TR_PID" 2>/dev/null
check output-streams 0 "私には本がある。" echo "$line"

check_err jobs-zero 2 "--jobs needs a number of sessions from 1 to 1024, not '0'" \
  "$K" translate "${en[@]}" --jobs 0 x
check_err jobs-word 2 "not 'many'" "$K" translate "${en[@]}" --jobs many x
# Progress goes to a terminal only: with standard error in a file, nothing
# but the translation's own messages.
check no-progress-off-terminal 0 "" bash -c "'$K' translate --lang en --dict '$D/engj95.dic' --jobs 2 \
  --file '$T/doc.eng' 2>&1 >/dev/null"

# Many machines: GNU parallel cuts the input into blocks of lines, one
# translation per block, and keeps their order (-k): the same bytes as one run.
if command -v parallel >/dev/null; then
  "$K" translate "${en[@]}" --jobs 1 <"$T/en.txt" >"$T/single.out" 2>/dev/null
  parallel --will-cite --pipe -k -j2 --block 3k "'$K' translate --lang en --dict '$D/engj95.dic' --jobs 1" \
    <"$T/en.txt" >"$T/parallel.out" 2>/dev/null
  if cmp -s "$T/single.out" "$T/parallel.out" && [[ -s $T/single.out ]]; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    echo "FAIL gnu-parallel: parallel --pipe -k -j2 differs from one run"
    diff "$T/single.out" "$T/parallel.out" | head -n 10
  fi
elif [[ -n ${CI:-} ]]; then
  fail=$((fail + 1))
  echo "FAIL gnu-parallel: GNU parallel is missing (install the Debian package parallel)"
else
  echo "SKIP gnu-parallel: GNU parallel is not installed (apt-get install parallel, or ./setup.sh)"
fi

echo "$pass passed, $fail failed"
[[ $fail == 0 ]]
