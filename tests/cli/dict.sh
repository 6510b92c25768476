#!/usr/bin/env bash
# End-to-end checks of `kotobi dict`: build, dump, lookup, search, check and
# edit, with exit codes and messages, an edit killed at every write step,
# concurrent editors, and how the translating commands report a dictionary
# they cannot use. KOTOBI names the program under test; KOTOBI_REAL_DICT,
# when set, a real dictionary for the concurrent editors.
set -u
K=${KOTOBI:?set KOTOBI to the kotobi program}
# `kotobi dict` with disk faults on demand (tests/cli/faulty_dict.cpp).
F=${KOTOBI_FAULTY_DICT:?set KOTOBI_FAULTY_DICT to the kotobi_faulty_dict program}
T=$(mktemp -d "${TMPDIR:-/tmp}/kotobi-dict.XXXXXX")
trap 'rm -rf "$T"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

printf '%s\n' '# sample' \
  $'book\t本10\t予約するr930' $'apple\tりんご10' $'book\t帳簿10' $'box\t箱10' \
  $'ĉevalo\t馬12' $'New York\tニューヨーク15' $'zebra\tしまうま12' > "$T/words.txt"

check_err build 0 "$T/w.dic: 7 source entries, 6 records" "$K" dict build "$T/words.txt" -o "$T/w.dic"
check_err build-ext 0 "$T/x.dic: 7 source entries, 6 records" "$K" dict build "$T/words.txt" -o "$T/x"
check check-ok 0 "$T/w.dic: ok: 7 entries in 6 records (1 empty), keys as written" "$K" dict check "$T/w.dic"
check dump 0 "$(printf '%s\n' $'New York\tニューヨーク15' $'apple\tりんご10' $'book\t本10\t予約するr930' \
  $'book\t帳簿10' $'box\t箱10' $'c^evalo\t馬12' $'zebra\tしまうま12')" "$K" dict dump "$T/w.dic"
"$K" dict dump "$T/w.dic" > "$T/dumped.txt"
"$K" dict build "$T/dumped.txt" -o "$T/again.dic" 2> /dev/null
check round-trip 0 "" cmp "$T/w.dic" "$T/again.dic"
"$K" dict build --encoded-keys "$T/words.txt" -o "$T/e.dic" 2> /dev/null
"$K" dict dump "$T/e.dic" > "$T/e.txt"
"$K" dict build --encoded-keys "$T/e.txt" -o "$T/e2.dic" 2> /dev/null
check round-trip-encoded 0 "" cmp "$T/e.dic" "$T/e2.dic"

check lookup 0 "$(printf '%s\n' 本10 予約するr930 帳簿10)" "$K" dict lookup "$T/w.dic" book
check lookup-esperanto 0 "馬12" "$K" dict lookup "$T/e.dic" "ĉevalo"
check lookup-encoded 0 "ニューヨーク15" "$K" dict lookup "$T/e.dic" "New York"
check_err lookup-missing 1 "nothing: not found" "$K" dict lookup "$T/w.dic" nothing
check_err lookup-pattern 2 "use dict search" "$K" dict lookup "$T/w.dic" 'bo*'
check search-prefix 0 "$(printf '%s\n' 'mode 7' $'book\t本10\t予約するr930' $'book\t帳簿10' $'box\t箱10')" \
  "$K" dict search --show-mode "$T/w.dic" 'bo*'
check search-contains-encoded 0 $'New York\tニューヨーク15' "$K" dict search "$T/e.dic" '*York*'
check search-fulltext 0 $'box\t箱10' "$K" dict search "$T/w.dic" '=箱'
check_err search-too-long 1 "51 or more characters" "$K" dict search "$T/w.dic" "$(printf 'a%.0s' {1..51})"
check_err search-empty 1 "an empty pattern finds nothing" "$K" dict search "$T/w.dic" ''

# Build errors name the file and the line; nothing is written.
printf 'ok\tよい50\nno tab\n\tempty\n%s\tx10\n' "$(printf 'k%.0s' {1..51})" > "$T/bad.txt"
check_err build-no-tab 1 "bad.txt:2: no TAB between the key and the alternatives" \
  "$K" dict build "$T/bad.txt" -o "$T/bad.dic"
check_err build-empty-key 1 "bad.txt:3: empty key" "$K" dict build "$T/bad.txt" -o "$T/bad.dic"
check_err build-long-key 1 "bad.txt:4: key" "$K" dict build "$T/bad.txt" -o "$T/bad.dic"
check no-output-on-error 1 "" test -e "$T/bad.dic"
# What a record cannot hold is refused with the file and line, not stored.
while IFS='|' read -r name line want; do
  printf 'ok\tよい50\n%b\n' "$line" > "$T/refused.txt"
  check_err "build-refuses-$name" 1 "refused.txt:2: $want" "$K" dict build "$T/refused.txt" -o "$T/refused.dic"
done <<'CASES'
nul-first|\0book\t本10|control character U+0000
nul-inside|bo\0ok\t本10|control character U+0000
escape|book\t本\x1b10|control character U+001B
leading-blank| book\t本10|key " book" begins or ends with a blank
trailing-blank|book \t本10|key "book " begins or ends with a blank
ideographic-blank|book\u3000\t本10|key "book　" begins or ends with a blank
CASES
check refused-nothing-written 1 "" test -e "$T/refused.dic"
check_err build-no-output 2 "needs SOURCE... and -o FILE.dic" "$K" dict build "$T/words.txt"
check_err unknown-sub 2 "unknown subcommand 'frob'" "$K" dict frob

# Damaged files: a clear report, never a crash.
check_err open-missing 1 "cannot read" "$K" dict lookup "$T/none.dic" book
: > "$T/empty.dic"
check_err open-empty 1 "辞書のインデックス部が正しくない  60" "$K" dict lookup "$T/empty.dic" book
check check-empty 1 "$T/empty.dic: the file is empty" "$K" dict check "$T/empty.dic"
head -c 1000 "$T/w.dic" > "$T/cut.dic"
check_err check-cut 1 "is not a multiple of 256" bash -c "'$K' dict check '$T/cut.dic' >&2"
{ head -c 256 "$T/w.dic"; head -c 1792 /dev/zero | tr '\0' '\377'; } > "$T/ff.dic"
check_err search-ff 1 " 辞書ポインターエラー" "$K" dict search "$T/ff.dic" '*'
check_err check-ff 1 "next-record pointer -1 lies outside the file" bash -c "'$K' dict check '$T/ff.dic' >&2"

# dump and edit refuse a file that fails the structural checks and say which
# check failed and what to run; edit leaves it as it was. One flipped bit
# anywhere is caught by the checksum.
head -c 2048 /dev/zero > "$T/zero.dic"
cp "$T/w.dic" "$T/flip.dic"
printf '\x01' | dd of="$T/flip.dic" bs=1 seek=300 conv=notrunc status=none
# Written without a checksum (as older files are), and with records that
# the chain never reaches.
cp "$T/w.dic" "$T/old.dic"
head -c 6 /dev/zero | dd of="$T/old.dic" bs=1 seek=120 conv=notrunc status=none
{ cat "$T/old.dic"; head -c 2560 /dev/zero; } > "$T/orphans.dic"
while IFS='|' read -r file want; do
  cp "$T/$file" "$T/before.dic"
  check_err "dump-refuses-$file" 1 "$want" "$K" dict dump "$T/$file"
  check_err "dump-hint-$file" 1 "kotobi dict check $T/$file" "$K" dict dump "$T/$file"
  check_err "edit-refuses-$file" 1 "$want" bash -c "printf 'x10\n' | '$K' dict edit '$T/$file' book"
  check "edit-leaves-$file" 0 "" cmp "$T/$file" "$T/before.dic"
done <<'CASES'
zero.dic|I[60] is 0, not 9999
flip.dic|checksum: the index records
orphans.dic|the last record I[128] is 6 but the file's last record is 16
CASES
check_err check-flip 1 "checksum" bash -c "'$K' dict check '$T/flip.dic' >&2"
# A file written without a checksum still passes, with a note.
check check-no-checksum 0 "$(printf '%s\n' "$T/old.dic: note: no checksum in the index (written before checksums or by another program): changed bytes cannot be detected" "$T/old.dic: ok: 7 entries in 6 records (1 empty), keys as written")" \
  "$K" dict check "$T/old.dic"
mkdir "$T/folder.dic"
check_err check-folder 1 "cannot read $T/folder.dic: it is a folder" "$K" dict check "$T/folder.dic"
check_err lookup-folder 1 "cannot read $T/folder.dic: it is a folder; to see what is wrong" "$K" dict lookup "$T/folder.dic" book

# Edit: add, replace, delete, with history.
cp "$T/w.dic" "$T/ed.dic"
check edit-add 0 "bone: added with 1 line(s)" bash -c "printf '骨10\n' | '$K' dict edit '$T/ed.dic' bone"
check edit-replace 0 "book: replaced by 2 line(s)" bash -c "printf '本10\n帳面10\n\n' | '$K' dict edit '$T/ed.dic' book"
check edit-same 0 "book: unchanged" bash -c "printf '本10\n帳面10\n' | '$K' dict edit '$T/ed.dic' book"
check_err edit-empty-refused 2 "use --delete" bash -c "'$K' dict edit '$T/ed.dic' box < /dev/null"
check edit-empty-kept 0 "箱10" "$K" dict lookup "$T/ed.dic" box
check edit-delete 0 "box: deleted" bash -c "printf 'ignored10\n' | '$K' dict edit --delete '$T/ed.dic' box"
check edit-result 0 "$(printf '%s\n' 本10 帳面10)" "$K" dict lookup "$T/ed.dic" book
check edit-check 0 "$T/ed.dic: ok: 6 entries in 6 records (1 empty), keys as written" "$K" dict check "$T/ed.dic"
history=$(iconv -f CP932 -t UTF-8 "$T/ed.his" | tr -d '\r' | sed -E 's/^[0-9]{2}-[0-9]{2}-[0-9]{4}/DATE/')
check edit-history 0 "$(printf '%s\n' 'DATE(ADD)bone//骨10' 'DATE(OLD)book//予約するr930' '帳簿10' \
  'DATE(NEW)book//帳面10' 'DATE(DEL)box//箱10')" printf '%s\n' "$history"
check_err edit-too-long 1 "桁数オーバ" bash -c "printf '%0300d\n' 0 | '$K' dict edit '$T/ed.dic' book"
check_err edit-japanese-headword 2 "見出し語が正しくありません" bash -c "printf 'x10\n' | '$K' dict edit '$T/ed.dic' 日本"
# A headword the source format cannot hold would be lost by dump and build:
# refused, the file unchanged.
cp "$T/ed.dic" "$T/before-headword.dic"
while IFS='|' read -r name headword want; do
  check_err "edit-refuses-headword-$name" 2 "$want" bash -c "printf 'x10\n' | '$K' dict edit '$T/ed.dic' '$headword'"
done <<'CASES'
comment|#x|key "#x" begins with "#", which makes its line a comment
leading-blank| book|key " book" begins or ends with a blank
trailing-blank|book |key "book " begins or ends with a blank
CASES
check edit-refused-headwords-unchanged 0 "" cmp "$T/ed.dic" "$T/before-headword.dic"
check_err edit-disk-full 1 "No space left on device" \
  bash -c "printf 'x10\n' | KOTOBI_TEST_FAIL_AFTER=2 '$F' edit '$T/ed.dic' book"
check edit-disk-full-unchanged 0 "$(printf '%s\n' 本10 帳面10)" "$K" dict lookup "$T/ed.dic" book
# The history is written first: when it fails, the dictionary and the
# history stay as they were and the command fails.
cp "$T/ed.dic" "$T/before.dic"; cp "$T/ed.his" "$T/before.his"
check_err edit-history-full 1 "cannot write the history file" \
  bash -c "printf 'x10\n' | KOTOBI_TEST_FAIL_AFTER=1 '$F' edit '$T/ed.dic' book"
check edit-history-full-dictionary 0 "" cmp "$T/ed.dic" "$T/before.dic"
check edit-history-full-history 0 "" cmp "$T/ed.his" "$T/before.his"
# A read-only dictionary is not replaced.
cp "$T/ed.dic" "$T/ro.dic"; chmod 0444 "$T/ro.dic"
check_err edit-read-only 1 "read-only" bash -c "printf 'x10\n' | '$K' dict edit '$T/ro.dic' book"
check edit-read-only-unchanged 0 "" cmp "$T/ro.dic" "$T/ed.dic"
# A build cleans up the temporary files of killed writers, and nothing else.
touch "$T/w.dic.partial-AbC123" "$T/w.dic.backup" "$T/w.dic.partial-toolong1"
"$K" dict build "$T/words.txt" -o "$T/w.dic" 2> /dev/null
check build-cleans-leftovers 0 "$T/w.dic.backup $T/w.dic.partial-toolong1" \
  bash -c "echo '$T'/w.dic.*"

# Crash safety: kill the edit at every write step. Each time the file must
# pass the check and hold the old or the new entries of the headword, and
# the neighbours must stay.
long=$(for i in $(seq 1 30); do printf '長い読み方%s10\n' "$i"; done)
new=$(printf '%s\n' "$long")
step=1 crashes=0 finished=0
while (( step < 200 )); do
  cp "$T/w.dic" "$T/crash.dic"
  rm -f "$T"/crash.dic.*  # temporary files a killed edit leaves behind
  printf '%s\n' "$long" | KOTOBI_TEST_CRASH_AFTER=$step "$F" edit "$T/crash.dic" book > /dev/null 2>&1
  rc=$?
  if ! "$K" dict check "$T/crash.dic" > "$T/check.out" 2>&1; then
    fail=$((fail + 1)); printf 'FAIL crash at step %s: check\n%s\n' "$step" "$(cat "$T/check.out")"; break
  fi
  got=$("$K" dict lookup "$T/crash.dic" book 2>&1)
  if [[ $got != "$(printf '%s\n' 本10 予約するr930 帳簿10)" && $got != "$new" ]]; then
    fail=$((fail + 1)); printf 'FAIL crash at step %s: book is\n%s\n' "$step" "$got"; break
  fi
  if [[ $("$K" dict lookup "$T/crash.dic" box 2>&1) != 箱10 ]]; then
    fail=$((fail + 1)); printf 'FAIL crash at step %s: box lost\n' "$step"; break
  fi
  if (( rc == 0 )); then finished=1; break; fi
  if (( rc != 86 )); then fail=$((fail + 1)); printf 'FAIL crash at step %s: exit %s\n' "$step" "$rc"; break; fi
  crashes=$((crashes + 1)); step=$((step + 1))
done
if (( finished && crashes >= 5 )) && [[ $("$K" dict lookup "$T/crash.dic" book) == "$new" ]] &&
   [[ -z $(compgen -G "$T/crash.dic.*") ]]; then
  pass=$((pass + 1))
else
  fail=$((fail + 1)); printf 'FAIL crash loop: finished=%s after %s crashes\n' "$finished" "$crashes"
fi

# Concurrent editors of different headwords of one file: every edit that
# reports success is there afterwards, and the file passes the check.
base=${KOTOBI_REAL_DICT:-}
[[ -n $base && -f $base ]] || base="$T/w.dic"
for round in 1 2 3; do
  cp "$base" "$T/shared.dic"; chmod u+w "$T/shared.dic"; rm -f "$T/shared.his" "$T"/landed.*
  for who in red green blue; do
    (for i in $(seq 1 12); do
       printf '赤10\n' | "$K" dict edit "$T/shared.dic" "$who$i" > /dev/null 2>> "$T/landed.err" &&
         echo "$who$i" >> "$T/landed.$who"
     done) &
  done
  wait
  landed=$(cat "$T"/landed.* 2> /dev/null | wc -l)
  if ! "$K" dict check "$T/shared.dic" > "$T/check.out" 2>&1; then
    fail=$((fail + 1)); printf 'FAIL concurrent round %s: check\n%s\n' "$round" "$(head -5 "$T/check.out")"
  elif (( landed != 36 )); then
    fail=$((fail + 1)); printf 'FAIL concurrent round %s: %s of 36 edits landed\n%s\n' "$round" "$landed" \
      "$(head -5 "$T/landed.err")"
  else
    lost=$(cat "$T"/landed.* | while read -r word; do
      [[ $("$K" dict lookup "$T/shared.dic" "$word" 2>&1) == 赤10 ]] || echo "$word"; done)
    history=$(iconv -f CP932 -t UTF-8 "$T/shared.his" | grep -c '(ADD)')
    if [[ -n $lost || $history != 36 ]]; then
      fail=$((fail + 1)); printf 'FAIL concurrent round %s: lost %s; %s history records\n' "$round" "$lost" "$history"
    else
      pass=$((pass + 1))
    fi
  fi
done

# The translating commands: a dictionary that cannot be used fails the
# command with the reason and the way to check the file, whether it was
# named or found in the program folder.
mkdir "$T/home"
head -c 4096 /dev/urandom > "$T/random.dic"
: > "$T/home/user95.dic"
while IFS='|' read -r name want; do
  case $name in
    missing) args=(--dict /nonexistent/x.dic) ;;
    random) args=(--dict "$T/random.dic") ;;
    folder) args=(--dict "$T/folder.dic") ;;
    empty-default) args=() ;;
  esac
  check_err "translate-$name" 1 "$want" env KOTOBI_HOME="$T/home" "$K" translate --lang other "${args[@]}" a
  check_err "translate-$name-hint" 1 "run: kotobi dict check" env KOTOBI_HOME="$T/home" "$K" translate --lang other "${args[@]}" a
done <<'CASES'
missing|辞書が開けません (No such file or directory)
random|辞書が開けません (
folder|辞書が開けません (it is a folder)
empty-default|辞書が開けません (the file is empty)
CASES
# A dictionary named without ".dic": the hint names the file that was read.
check_err translate-hint-real-path 1 "run: kotobi dict check $T/random.dic" \
  env KOTOBI_HOME="$T/home" "$K" translate --lang other --dict "$T/random" a
check_err translate-special-hint-real-path 1 "run: kotobi dict check $T/nothing/special.dic" \
  "$K" translate --lang en --dict "$T/w.dic" --special "$T/nothing/special" a

echo "dict cli: $pass passed, $fail failed ($crashes edits killed)"
[[ $fail == 0 ]]
