# Sourced by the command-line test scripts. Each script sets T to its own
# temporary folder first; check and check_err count passes and failures in
# `pass` and `fail`, and show what went wrong.
pass=0 fail=0

check() {  # name, expected exit code, expected stdout, command...
  local name=$1 code=$2 want=$3; shift 3
  local out rc
  out=$("$@" 2>"$T/err"); rc=$?
  if [[ $rc == "$code" && $out == "$want" ]]; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    printf 'FAIL %s: exit %s (want %s)\n--- got\n%s\n--- want\n%s\n--- stderr\n%s\n' \
      "$name" "$rc" "$code" "$out" "$want" "$(cat "$T/err")"
  fi
}

check_err() {  # name, expected exit code, text stderr must contain, command...
  local name=$1 code=$2 want=$3; shift 3
  local rc
  "$@" >/dev/null 2>"$T/err"; rc=$?
  if [[ $rc == "$code" ]] && grep -qF -- "$want" "$T/err"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1))
    printf 'FAIL %s: exit %s (want %s), stderr:\n%s\n' "$name" "$rc" "$code" "$(cat "$T/err")"
  fi
}
