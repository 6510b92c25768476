#!/usr/bin/env bash
# End-to-end checks of documents on the command line: free text cut into
# sentences, source files (free text, HTML, sentence per line), parallel-text
# files and their export, long and unclean input, and where dictionaries
# live (a shipped dictionary is edited in the user's copy). KOTOBI names the
# program under test.
set -u
K=${KOTOBI:?set KOTOBI to the kotobi program}
T=$(mktemp -d "${TMPDIR:-/tmp}/kotobi-documents.XXXXXX")
trap 'rm -rf "$T"' EXIT
export XDG_DATA_HOME=$T/data XDG_STATE_HOME=$T/state XDG_CONFIG_HOME=$T/config
unset KOTOBI_HOME
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

printf '%s\n' $'walk\t歩k930' $'.\t。02' $'book\t本10' $'w\tダ10' > "$T/w.txt"
"$K" dict build "$T/w.txt" -o "$T/w.dic" 2>/dev/null
tr_other=("$K" translate --lang other --dict "$T/w.dic")

# Free text on standard input: abbreviations, decimals, a line break inside
# a sentence and an empty line between paragraphs.
check segment-three 0 3 bash -c "printf 'Mr. Smith came at 3.30 p.m. yesterday. He sat\ndown.\n\nThen he left' |
  '$K' translate --lang en --segment --dict '$T/w.dic' | grep -c ."
# A period before a lowercase word ends no sentence; an empty line does.
check segment-sentences 0 "$(printf 'I walk. book.\nI walk.\nbook')" \
  bash -c "printf 'I walk. book. I walk.\n\nbook' | '$K' translate --lang other --segment --mode words \
  --dict '$T/w.dic' | sed -n '1p;4p;7p' | tr -s ' ' | sed 's/ \\([.]\\)/\\1/g; s/ *\$//'"
# Forty sentences on one line: forty translations.
line=$(for i in $(seq 40); do printf 'I walk with the book number %s. ' "$i"; done)
check forty-on-one-line 0 40 bash -c "printf '%s\n' '$line' | ${tr_other[*]} | grep -c 歩く"
# A sentence of 250 words fills the engine's tables: translated in pieces,
# every word kept; tokens lists all 250.
words=$(printf 'w %.0s' $(seq 249))last
check overlong-translated 0 249 bash -c "'$K' translate --lang other --mode words --dict '$T/w.dic' '$words' |
  grep -o ダ | wc -l | tr -d ' '"
check_err overlong-note 0 "translated in pieces" "${tr_other[@]}" "$words"
check tokens-250 0 250 bash -c "'$K' tokens '$words' | grep -c ."

# Input hygiene: a byte-order mark, UTF-16 and control characters.
check bom 0 "Iは歩く。" bash -c "printf '\xef\xbb\xbfI walk.\n' | ${tr_other[*]}"
check utf16 0 "$(printf 'Iは歩く。\n本。')" bash -c "printf 'I walk.\r\nbook.\n' | iconv -t UTF-16 | ${tr_other[*]}"
check_err utf16-note 0 "read as UTF-16" bash -c "printf 'I walk.\n' | iconv -t UTF-16LE | ${tr_other[*]}"
check controls 0 0 bash -c "printf 'I\x1b walk.\x00 \x07\n' | ${tr_other[*]} | tr -d '\n' | LC_ALL=C grep -c '[[:cntrl:]]' || true"
check_err controls-warn 0 "control characters replaced by blanks" bash -c "printf 'a\x1bb\n' | '$K' tokens"

# Documents: sentence per line, free text, HTML with --ej and its export.
printf 'I walk. book.\r\n\r\nbook\r\n' > "$T/s.eng"
check file-sentence-unit 0 2 bash -c "${tr_other[*]} --lang en --file '$T/s.eng' | grep -c ."
printf 'I walk.\nbook\n' > "$T/s.txt"
check file-free-text 0 2 bash -c "${tr_other[*]} --file '$T/s.txt' | grep -c ."
cat > "$T/page.html" <<'HTML'
<html><head><title>Walk</title><style>p { color: red }</style></head>
<body><p>I walk &amp; I walk.</p><p>A &lt;book&gt;&nbsp;here.</p>
</body></html>
HTML
check file-html 0 3 bash -c "${tr_other[*]} --file '$T/page.html' --ej '$T/out.ej' | grep -c ."
check ej-cp932 0 " FILE=PAGE.HTML" bash -c "iconv -f CP932 -t UTF-8 '$T/out.ej' | head -n 1 | cut -c1-15"
check ej-blocks 0 "$(printf '( 1 )\r\n( 2 )\r\n( 3 )\r')" bash -c "grep -a '^( ' '$T/out.ej'"
check ej-crlf 0 0 bash -c "grep -avc \$'\\r\$' '$T/out.ej' || true"
check ej-show 0 "$(printf '( 1 )\nWalk\n\n( 2 )\nI walk & I walk.')" \
  bash -c "'$K' ej show '$T/out.ej' | sed -n '3,4p;6,8p'"
if command -v xmllint >/dev/null; then
  check tmx-valid 0 "" bash -c "'$K' ej export '$T/out.ej' --to tmx | xmllint --noout -"
else
  echo "documents: xmllint missing (package libxml2-utils): TMX not validated"
fi
check tmx-srclang 0 1 bash -c "'$K' ej export '$T/out.ej' --to tmx -o '$T/out.tmx' && grep -c 'srclang=\"en\"' '$T/out.tmx'"
check tsv 0 "A <book> here." bash -c "'$K' ej export '$T/out.ej' --to tsv | tail -n 1 | cut -f 1"
printf ' FILE=X\r\n( 1 )\r\nC^u vi?\r\n君か\r\n' | iconv -f UTF-8 -t CP932 > "$T/eo.ej"
check tmx-esperanto 0 1 bash -c "'$K' ej export '$T/eo.ej' --to tmx | grep -c '<tuv xml:lang=\"eo\"><seg>Ĉu vi?</seg>'"
check_err ej-not-blocks 1 "is not a parallel-text file" "$K" ej show "$T/w.txt"
# An output that is a pipe or device (--ej /dev/null, -o /dev/null) is not
# replaced by a regular file; a pipe stands in for the device.
mkfifo "$T/pipe.ej" "$T/pipe.tmx"
check_err ej-pipe-refused 1 "not a regular file" "${tr_other[@]}" --ej "$T/pipe.ej" "I walk."
check_err export-pipe-refused 1 "not a regular file" "$K" ej export "$T/out.ej" --to tmx -o "$T/pipe.tmx"
check pipes-kept 0 "" test -p "$T/pipe.ej" -a -p "$T/pipe.tmx"
check_err ej-bad-format 2 "use --to tmx or --to tsv" "$K" ej export "$T/out.ej" --to xliff
check_err file-missing 1 "cannot read $T/none.txt" "${tr_other[@]}" --file "$T/none.txt"
check_err segment-and-text 2 "TEXT cannot be given with --segment" "${tr_other[@]}" --segment x

# Where dictionaries live: a program folder with its shipped dictionary;
# editing the default name edits the user's copy, which a rebuild leaves alone.
mkdir -p "$T/bin"
cp "$K" "$T/bin/kotobi"
"$T/bin/kotobi" dict build "$T/w.txt" -o "$T/bin/engj95.dic" 2>/dev/null
chmod 0444 "$T/bin/engj95.dic"
shipped=$(cksum < "$T/bin/engj95.dic")
check_err edit-copy 0 "editing your own copy $XDG_DATA_HOME/kotobi/engj95.dic" \
  bash -c "printf '散歩するs930\n' | '$T/bin/kotobi' dict edit engj95 walk"
check edit-shipped-unchanged 0 "$shipped" bash -c "cksum < '$T/bin/engj95.dic'"
check edit-history-beside-copy 0 1 bash -c "ls '$XDG_DATA_HOME/kotobi' | grep -c 'engj95.his'"
# The build writes the shipped file again: the user's edit stays in use.
chmod 0644 "$T/bin/engj95.dic"
"$T/bin/kotobi" dict build "$T/w.txt" -o "$T/bin/engj95.dic" 2>/dev/null
check edit-survives-rebuild 0 "散歩するs930" "$T/bin/kotobi" dict lookup engj95 walk
check edit-used-by-translate 0 1 bash -c "'$T/bin/kotobi' translate --lang en 'I walk.' | grep -c 散歩"
check edit-second 0 "book: replaced by 1 line(s)" bash -c "printf '書物10\n' | '$T/bin/kotobi' dict edit engj95 book"
check_err uzanto-made-empty 0 "made the empty dictionary $XDG_DATA_HOME/kotobi/uzanto.dic" \
  bash -c "printf '馬10\n' | '$T/bin/kotobi' dict edit uzanto c^evalo"
check uzanto-user-copy 0 "馬10" "$T/bin/kotobi" dict lookup uzanto c^evalo
check home-still-works 0 "本" env KOTOBI_HOME="$T" "$K" translate --lang other --dict w book

echo "documents: $pass passed, $fail failed"
[[ $fail == 0 ]]
