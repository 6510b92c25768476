#!/usr/bin/env bash
# End-to-end checks of the kotobi command line: output, messages and exit
# codes. KOTOBI names the program under test.
set -u
K=${KOTOBI:?set KOTOBI to the kotobi program}
pass=0 fail=0

check() {  # name, expected exit code, expected stdout, command...
  local name=$1 code=$2 want=$3; shift 3
  local out rc
  out=$("$@" 2>/tmp/kotobi-cli-err.$$); rc=$?
  if [[ $rc == "$code" && $out == "$want" ]]; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    printf 'FAIL %s: exit %s (want %s)\n--- got\n%s\n--- want\n%s\n' "$name" "$rc" "$code" "$out" "$want"
  fi
}
check_err() {  # name, expected exit code, text stderr must contain, command...
  local name=$1 code=$2 want=$3; shift 3
  local rc
  "$@" >/dev/null 2>/tmp/kotobi-cli-err.$$; rc=$?
  if [[ $rc == "$code" ]] && grep -qF -- "$want" /tmp/kotobi-cli-err.$$; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    printf 'FAIL %s: exit %s (want %s), stderr:\n%s\n' "$name" "$rc" "$code" "$(cat /tmp/kotobi-cli-err.$$)"
  fi
}

check tokens-sample 0 "$(printf '%s\n' Do not stop , Mr. Smith -- it is 1,000 yen .)" \
  "$K" tokens "Don't stop, Mr. Smith--it's 1,000 yen."
check tokens-two-sentences 0 "$(printf 'I\nam\n\nl'"'"'\nhomo')" \
  "$K" tokens --lang eo "I am" "l'homo"
check tokens-stdin 0 "$(printf 'a\n,\nb\n\nc')" bash -c "printf 'a,b\r\nc\n' | '$K' tokens"
check tokens-empty-line 0 "$(printf 'x\n\n\ny')" bash -c "printf 'x\n\ny\n' | '$K' tokens"
check tokens-lang-equals 0 "$(printf 'l'"'"'\nhomo')" "$K" tokens --lang=eo "l'homo"
check tokens-dash-operand 0 "-" "$K" tokens -- "-"
check help 0 "$("$K" --help)" "$K" help
check version 0 "kotobi 0.1.0" bash -c "'$K' --version | head -n 1"
check tokens-help-exit 0 "$("$K" tokens --help)" "$K" tokens -h

# Fault injection lives only in the test programs, never in the shipped one.
check no-fault-injection 0 "" bash -c "grep -ao 'KOTOBI_TEST[A-Z_]*' '$K' | sort -u"
check_err no-command 2 "Usage: kotobi" "$K"
check_err unknown-command 2 "unknown command 'frobnicate'" "$K" frobnicate
check_err unknown-option 2 "unknown option '--langue'" "$K" tokens --langue en x
check_err bad-language 2 "unknown language 'fr'" "$K" tokens --lang fr x
check_err missing-value 2 "needs a value" "$K" tokens --lang
check_err invalid-utf8 0 "line 1: invalid UTF-8 replaced by U+FFFD" \
  bash -c "printf 'ab\xff cd\n' | '$K' tokens"

# translate: a one-entry dictionary, word by word and as a sentence.
dir=$(mktemp -d)
printf 'walk\t歩k930\n.\t。02\n' > "$dir/w.txt"
"$K" dict build "$dir/w.txt" -o "$dir/w.dic" 2>/dev/null
check translate-words 0 "$(printf 'I walk\nI 歩く')" \
  "$K" translate --lang other --mode words --dict "$dir/w.dic" "I walk"
check translate-words-two 0 "$(printf 'I walk\nI 歩く\n\nwalk . \n歩く 。')" \
  "$K" translate --lang other --mode words --dict "$dir/w.dic" "I walk" "walk."
check translate-sentence-stdin 0 "$(printf 'Iは歩く。\n\n歩く。')" \
  bash -c "printf 'I walk.\n\nwalk.\n' | '$K' translate --lang other --dict '$dir/w.dic'"
# "I" is not in the dictionary: two of the three word tokens are covered.
printf 'I walk.\tIは歩く。\twrong\nwalk.\t歩く。\n' > "$dir/pairs.tsv"
check eval-scores 0 "chrF 1.0000  coverage 66.7% (2/3 word tokens)  internal codes 0.0% (0/2)" \
  bash -c "'$K' eval --lang other --dict '$dir/w.dic' '$dir/pairs.tsv' | sed 's/  [0-9.]* sentences.s\$//'"
check_err eval-no-file 2 "give one FILE.tsv" "$K" eval --lang en
# A file without TABs has no references: refused with its name and line.
printf 'I walk.\twalk\n\nwalk.\n' > "$dir/notab.tsv"
check_err eval-no-tab 1 "notab.tsv:3: no TAB between the sentence and its reference" \
  "$K" eval --lang other --dict "$dir/w.dic" "$dir/notab.tsv"
check_err translate-missing-dict 1 "辞書が開けません" "$K" translate --dict "$dir/none.dic" x
check_err translate-bad-mode 2 "unknown mode 'word'" "$K" translate --mode word x
check_err translate-no-default 0 "every word is unknown" env KOTOBI_HOME="$dir" "$K" translate x
rm -rf "$dir"

rm -f /tmp/kotobi-cli-err.$$
echo "cli: $pass passed, $fail failed"
[[ $fail == 0 ]]
