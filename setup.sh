#!/usr/bin/env bash
# Sets Kotobi up on a Debian machine and runs it.
#
#   ./setup.sh           install what is missing, build (with the English and Esperanto
#                        dictionaries), translate a sample sentence
#   ./setup.sh test      install what is missing, build, run every test
#   ./setup.sh sanitize  the same tests in a build with address and
#                        undefined-behaviour sanitizers (build-asan/)
#   ./setup.sh bench     build and run the benchmarks
#
# A second run installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev edict wordnet-base kanjidic dict-freedict-epo-eng qt6-base-dev xvfb xauth fonts-ipafont-gothic fonts-ipafont-mincho libxml2-utils parallel)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [[ ${#missing[@]} == 0 ]] && return
  echo "setup: installing ${missing[*]}" >&2
  local sudo=()
  [[ $(id -u) == 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # dir, extra cmake arguments...
  local dir=$1; shift
  if [[ ! -f $dir/build.ninja ]]; then
    cmake -S . -B "$dir" -G Ninja -DKOTOBI_WERROR=ON "$@" >&2
  fi
  cmake --build "$dir" >&2
}

install_missing
case $mode in
  run)
    build build
    ./build/kotobi translate --lang en --mode words "I went to school yesterday."
    ./build/kotobi translate --lang en "I went to school yesterday." "I have a book."
    ;;
  test)
    build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  sanitize)
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DKOTOBI_SANITIZE=ON -DKOTOBI_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  bench)
    build build
    ./build/kotobi_bench
    ;;
  *)
    echo "usage: ./setup.sh [run|test|sanitize|bench]" >&2
    exit 2
    ;;
esac
