#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, makes their seed corpora from the
# development sets, the golden sentences and the curated dictionary sources,
# runs each target and prints its executions and findings.
#
#   tools/fuzz.sh                          every target for 60 seconds
#   tools/fuzz.sh -t 300                   every target for 300 seconds
#   tools/fuzz.sh -r 1000000               every target for 1,000,000 executions
#   tools/fuzz.sh tokenizer_fuzz=5000000 search_fuzz=600s
#                                          the named targets, each for its own
#                                          number of executions (or seconds)
#   tools/fuzz.sh -b                       build and make the seeds only
#   tools/fuzz.sh -s ...                   make the seeds again first
#
# Folders (in build-fuzz/): corpus/TARGET holds the seeds and what libFuzzer
# adds to them (kept between runs, so a rerun goes on from there);
# findings/TARGET-* the inputs that failed. A finding is replayed with
#   build-fuzz/TARGET build-fuzz/findings/TARGET-crash-...
# The translation and search targets read the dictionaries the normal build
# made: KOTOBI_HOME (default build/, made by ./setup.sh) must hold engj95.dic,
# espj95.dic, compej95.dic and the kotobi program (which writes seeds). Fuzzers run one at a time under `nice -n 10`.
# Every target works in memory or in a scratch folder it removes; the
# script runs them with TMPDIR set to a folder of its own and reports
# anything left in it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-fuzz
dictionaries=${KOTOBI_HOME:-$root/build}
# The program of the normal build writes the seed dictionaries and .ej files.
kotobi=${KOTOBI:-$dictionaries/kotobi}
seconds=60
runs=
build_only=0
reseed=0
declare -A budget=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -t) seconds=$2; shift 2 ;;
    -r) runs=$2; shift 2 ;;
    -b) build_only=1; shift ;;
    -s) reseed=1; shift ;;
    *=*) budget[${1%%=*}]=${1#*=}; shift ;;
    *) echo "usage: tools/fuzz.sh [-t SECONDS | -r RUNS] [-b] [-s] [TARGET=RUNS|TARGET=SECONDSs...]" >&2; exit 2 ;;
  esac
done

for tool in clang++ iconv; do
  command -v $tool >/dev/null || { echo "fuzz.sh: $tool is missing (apt-get install clang libc-bin)" >&2; exit 1; }
done
for dic in engj95.dic espj95.dic compej95.dic kotobi; do
  if [[ ! -f $dictionaries/$dic ]]; then
    echo "fuzz.sh: $dictionaries/$dic is missing: run ./setup.sh first, or set KOTOBI_HOME" >&2
    exit 1
  fi
done

# --- Build ---------------------------------------------------------------------
# Without -Werror: the gcc build is the one held to it, and clang warns
# about other things.
if [[ ! -f $out/build.ninja ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOTOBI_FUZZ=ON \
    -DKOTOBI_DESKTOP=OFF -DKOTOBI_BUILD_TESTS=OFF -DKOTOBI_BUILD_BENCH=OFF \
    -DKOTOBI_ENGLISH_DICTIONARIES=OFF "${launcher[@]}" >&2
fi
nice cmake --build "$out" --target fuzz_targets >&2
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

# --- Seeds ---------------------------------------------------------------------
# A seed is a file; most targets read a first byte of options, then the text.
seed() {  # target, name, option byte (octal, or "" for none); the text on stdin
  local dir=$out/corpus/$1
  mkdir -p "$dir"
  { [[ -n $3 ]] && printf "\\$3"; cat; } > "$dir/seed-$2"
}
sentences() {  # language (en|eo), how many: source sentences of the dev set and the golden file
  { cut -f1 /work/shared/eval/$1-ja.dev.tsv 2>/dev/null || true
    sed -n "s/^$1: //p" tests/golden/*.txt; } | awk 'NF' | head -n "$2" || true  # head ends the pipe early
}
make_seeds() {
  local i=0 line
  # Tokenizer and translation: single sentences in both languages, both modes.
  for lang in en eo; do
    local bit=0; [[ $lang == eo ]] && bit=1
    i=0
    while IFS= read -r line; do
      i=$((i + 1))
      printf '%s' "$line" | seed tokenizer_fuzz "$lang-$i" "00$((bit + 1))"
      (( i % 4 == 0 )) || continue
      printf '%s' "$line" | seed translation_fuzz "$lang-$i-s" "00$bit"
      printf '%s' "$line" | seed translation_fuzz "$lang-$i-w" "00$((bit + 2))"
    done < <(sentences $lang 400)
  done
  printf 'I went to school yesterday. %.0s' {1..60} | seed translation_fuzz long-en 000
  printf 'La hundo kuras. %.0s' {1..60} | seed translation_fuzz long-eo 001
  # Segmenter and line reader: paragraphs of the dev sets as pasted text
  # and as files, in UTF-8, code page 932 and UTF-16, and as HTML.
  for lang in en eo; do
    local code=4; [[ $lang == eo ]] && code=10
    sentences $lang 300 | paste -sd ' ' | fold -s -w 70 > "$out/para-$lang.txt"
    seed segmenter_fuzz "$lang-text" "0$code" < "$out/para-$lang.txt"
    seed segmenter_fuzz "$lang-file" "0$((code + 2))" < "$out/para-$lang.txt"
    tr '\n' '\r' < "$out/para-$lang.txt" | seed segmenter_fuzz "$lang-cr" "0$code"
    { printf '<html><head><title>t</title><style>p{}</style><script>x<y</script></head><body>\n'
      awk '{ printf "<p>%s &amp; &#265;&#x16D; &lt;b&gt;</p><br>\n", $0 }' "$out/para-$lang.txt"
      printf '<ul><li>one<li>two</ul><table><tr><td>a</td></tr></table></body></html>\n'; } |
      seed segmenter_fuzz "$lang-html" "0$((code + 1))"
  done
  iconv -f UTF-8 -t UTF-16 < "$out/para-en.txt" | seed segmenter_fuzz en-utf16 004
  sentences en 200 | iconv -f UTF-8 -t CP932 -c | seed segmenter_fuzz en-cp932 006
  printf 'Mr. Brown met Dr. Smith at 3.5 p.m.\n\n"Stop!" he said. She left: it was late.\nA hyphen-\nated word. 1. A list item\n' |
    seed segmenter_fuzz edges 004
  # Search patterns: keys of the computing dictionary in every pattern form.
  i=0
  for pattern in '*' 'comp*' 'comp**' 'c*r' '*er' '*put*' '=コン' 'ＡＢ＊' '＝コン' 'A-to-B' 'ABC' \
                 'c^' 'ĉevalo' 'New York' 'zz*' '{x' '日本' 'a.m.' 'A.B*' "can't"; do
    i=$((i + 1))
    for d in 0 1 2; do printf '%s' "$pattern" | seed search_fuzz "$i-$d" "00$d"; done
  done
  # Dictionary sources: pieces of the curated sources, stored plain and encoded.
  for file in data/en/*.txt data/eo/*.txt; do
    local name; name=$(basename "$file" .txt)
    head -n 60 "$file" | seed dictionary_source_fuzz "$name-plain" 000
    head -n 60 "$file" | seed dictionary_source_fuzz "$name-encoded" 001
  done
  # Dictionary files: small dictionaries built from those pieces.
  mkdir -p "$out/seed-dics"
  for file in data/en/*.txt; do
    local name; name=$(basename "$file" .txt)
    head -n 40 "$file" > "$out/seed-dics/$name.txt"
    if "$kotobi" dict build "$out/seed-dics/$name.txt" -o "$out/seed-dics/$name.dic" >/dev/null 2>&1; then
      seed dictionary_fuzz "$name" 007 < "$out/seed-dics/$name.dic"
    fi
  done
  rm -rf "$out/seed-dics"
  # Settings files: the written form in code page 932 and UTF-8, one with
  # unknown keys and comments.
  local ini='[Kotobi95]\r\n言語=英語\r\nﾌｫﾝﾄ=System\r\n\r\n[英語]\r\n基本辞書=engj95\r\n専門辞書=compej95\r\n専門辞書使用=0\r\n原文パス=/home/a/文書\r\n対訳ファイルパス=/tmp\r\n文単位変換パス=\r\n\r\n[エスペラント語]\r\n基本辞書=espj95\r\n専門辞書=uzanto\r\n専門辞書使用=1\r\n'
  printf "$ini" | seed settings_fuzz utf8 ""
  printf "$ini" | iconv -f UTF-8 -t CP932 | seed settings_fuzz cp932 ""
  printf '; comment\n[Other]\nkey = value = more\n# also\n[Kotobi95]\n言語=ｴｽﾍﾟﾗﾝﾄ語\n' | seed settings_fuzz unknown ""
  # Parallel texts: what `kotobi translate --ej` writes.
  sentences en 12 > "$out/ej-en.txt"
  if "$kotobi" translate --lang en --ej "$out/seed.ej" < "$out/ej-en.txt" >/dev/null 2>&1; then
    seed parallel_text_fuzz en-sentences "" < "$out/seed.ej"
  fi
  if "$kotobi" translate --lang en --mode words --ej "$out/seed.ej" < "$out/ej-en.txt" >/dev/null 2>&1; then
    seed parallel_text_fuzz en-words "" < "$out/seed.ej"
  fi
  printf '( 1 )\nLa hundo kuras.\n犬が走る。\n( 2 )\nc^u vi?\nあなた？\n' | seed parallel_text_fuzz eo-lf ""
  rm -f "$out/seed.ej" "$out/ej-en.txt" "$out"/para-*.txt
}
# Made once (they are kept with the corpora); -s makes them again.
if [[ $reseed == 1 || ! -f $out/corpus/.seeds-made ]]; then
  make_seeds
  touch "$out/corpus/.seeds-made"
fi
[[ $build_only == 1 ]] && exit 0

# --- Runs ----------------------------------------------------------------------
selected=("${targets[@]}")
[[ ${#budget[@]} -gt 0 ]] && selected=("${!budget[@]}")
mkdir -p "$out/findings" "$out/logs"
scratch=$(mktemp -d "$out/tmp-XXXXXX")
total=0
printf '%-26s %14s %9s %s\n' target executions findings seconds
for target in "${selected[@]}"; do
  [[ -x $out/$target ]] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  limit=(-max_total_time="$seconds")
  if [[ ${budget[$target]:-} == *s ]]; then limit=(-max_total_time="${budget[$target]%s}")
  elif [[ -n ${budget[$target]:-} ]]; then limit=(-runs="${budget[$target]}")
  elif [[ -n $runs ]]; then limit=(-runs="$runs"); fi
  before=$(ls "$out/findings" | grep -c "^$target-" || true)
  start=$(date +%s)
  # -max_len: lines of a few thousand characters reach every limit of the
  # tables; the dictionary targets need whole records.
  max_len=4096
  [[ $target == dictionary_fuzz ]] && max_len=65536
  # One process, no -jobs: libFuzzer would run the job in a child that
  # writes fuzz-0.log into the current folder.
  set +e
  TMPDIR=$scratch KOTOBI_HOME=$dictionaries nice -n 10 "$out/$target" "${limit[@]}" \
    -max_len=$max_len -timeout=20 -rss_limit_mb=2048 -dict=fuzz/kotobi.dict -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" "$out/corpus/$target" > "$out/logs/$target.log" 2>&1
  set -e
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$target.log" | tail -1)
  after=$(ls "$out/findings" | grep -c "^$target-" || true)
  total=$((total + ${executions:-0}))
  printf '%-26s %14s %9s %s\n' "$target" "${executions:-?}" "$((after - before))" "$(( $(date +%s) - start ))"
done
printf '%-26s %14s\n' total "$total"
left=$(find "$scratch" -mindepth 1 | wc -l)
rm -rf "$scratch"
echo "files left behind by the targets: $left; logs in $out/logs, findings in $out/findings"
