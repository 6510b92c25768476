#!/usr/bin/env bash
# End-to-end checks of the kotobi command line: output, messages and exit
# codes. KOTOBI names the program under test.
set -u
K=${KOTOBI:?set KOTOBI to the kotobi program}
T=$(mktemp -d "${TMPDIR:-/tmp}/kotobi-cli.XXXXXX")
trap 'rm -rf "$T"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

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
# --show-unknown: the share of outputs still holding English words, then the words.
printf 'dogs walk.\t犬は歩く。\nwalk.\t歩く。\nwalk dogs dogs cats.\t歩く。\n' > "$dir/unknown.tsv"
check eval-show-unknown 0 "$(printf 'English left in 66.7%% of the outputs (2/3)\n3\tdogs\n1\tcats')" \
  bash -c "'$K' eval --lang other --dict '$dir/w.dic' --show-unknown '$dir/unknown.tsv' | tail -n +2"
# A file without TABs has no references: refused with its name and line.
printf 'I walk.\twalk\n\nwalk.\n' > "$dir/notab.tsv"
check_err eval-no-tab 1 "notab.tsv:3: no TAB between the sentence and its reference" \
  "$K" eval --lang other --dict "$dir/w.dic" "$dir/notab.tsv"
check_err translate-missing-dict 1 "辞書が開けません" "$K" translate --dict "$dir/none.dic" x
check_err translate-bad-mode 2 "unknown mode 'word'" "$K" translate --mode word x
check_err translate-no-default 0 "every word is unknown" env KOTOBI_HOME="$dir" XDG_DATA_HOME="$dir" "$K" translate x

# Esperanto: every notation of the letters reaches the same reading, and
# the console shows the letters as Unicode.
printf 'hundo\t犬12\nkuri\t走r930\nla\t8080\nc^u\t(疑問)60\nvi\tあなた20\nparoli\t話s930\n?\t？02\n.\t。02\n' \
  > "$dir/eo.txt"
"$K" dict build "$dir/eo.txt" -o "$dir/eo.dic" 2>/dev/null
question=$(printf 'Ĉu vi     parolas ? \nか  あなた 話す    ？')
for written in "Ĉu" "Cxu" "C^u" "^Cu" "Chu" "C\`u"; do
  check "translate-eo-notation-$written" 0 "$question" \
    "$K" translate --lang eo --mode words --dict "$dir/eo.dic" "$written vi parolas?"
done
check translate-eo-words 0 "$(printf 'La hundoj kuras . \n   犬     走る  。')" \
  "$K" translate --lang eo --mode words --dict "$dir/eo.dic" "La hundoj kuras."
check tokens-eo-notation-3 0 "$(printf 'ŝi\naŭdas')" "$K" tokens --lang eo --notation 3 "shi awdas"
check tokens-eo-notation-1-keeps-w 0 "$(printf 'ŝi\nawdas')" "$K" tokens --lang eo --notation 1 "sxi awdas"
check_err translate-bad-notation 2 "unknown notation '5'" "$K" translate --lang eo --notation 5 x
# eval reads Esperanto sources with Unicode letters as translate does.
printf 'Ĉu vi parolas?\tあなたは話すか？\n' > "$dir/eo.tsv"
check eval-eo-unicode-letters 0 "coverage 100.0% (3/3 word tokens)" bash -c \
  "'$K' eval --lang eo --dict '$dir/eo.dic' '$dir/eo.tsv' | grep -o 'coverage [^)]*)'"
# ...and writes and judges its outputs as translate prints them: an unknown
# word keeps its Unicode letters ("G^i" would also count as a leftover code).
printf 'Ĝi parolas.\tそれは話す。\n' > "$dir/eo-unknown.tsv"
check eval-eo-output-letters 0 "$("$K" translate --lang eo --dict "$dir/eo.dic" "Ĝi parolas.")" \
  bash -c "'$K' eval --lang eo --dict '$dir/eo.dic' --out '$dir/eo.out' '$dir/eo-unknown.tsv' >/dev/null && cat '$dir/eo.out'"
rm -rf "$dir"

echo "cli: $pass passed, $fail failed"
[[ $fail == 0 ]]
