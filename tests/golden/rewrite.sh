#!/usr/bin/env bash
# Checks the golden-output program on a copy of the golden file: a changed
# output fails the check and is shown; --rewrite stores the present output,
# marks that record "unreviewed" and keeps every other record's mark.
# GOLDEN names the program, FILE the golden file, DICTIONARIES its folder.
set -u
G=${GOLDEN:?set GOLDEN to the kotobi_golden program}
T=$(mktemp -d "${TMPDIR:-/tmp}/kotobi-golden.XXXXXX")
trap 'rm -rf "$T"' EXIT
fail=0
problem() { fail=1; printf 'FAIL %s\n' "$*"; }

cp "$FILE" "$T/golden.txt"
# Spoil the first sentence's stored translation; its record is marked good
# or wrong, never unreviewed, in the checked-in file.
first_ja=$(grep -m1 '^ja: ' "$T/golden.txt")
sed -i '0,/^ja: /s/^ja: .*/ja: (stale text)/' "$T/golden.txt"

out=$("$G" --dictionaries "$DICTIONARIES" "$T/golden.txt" 2>&1); rc=$?
[[ $rc == 1 ]] || problem "check of a changed output: exit $rc, want 1"
grep -qF '(stale text)' <<<"$out" || problem "the stored text is not shown: $out"
grep -qF "${first_ja#ja: }" <<<"$out" || problem "the present text is not shown: $out"

"$G" --dictionaries "$DICTIONARIES" --rewrite "$T/golden.txt" > /dev/null || problem "rewrite failed"
diff <(grep -v '^review: ' "$FILE") <(grep -v '^review: ' "$T/golden.txt") > /dev/null ||
  problem "rewrite did not restore the outputs"
changed=$(diff <(grep '^review: ' "$FILE") <(grep '^review: ' "$T/golden.txt") | grep -c '^>')
[[ $changed == 1 ]] || problem "$changed review marks changed, want 1"
[[ $(grep -m1 '^review: ' "$T/golden.txt") == "review: unreviewed" ]] ||
  problem "the changed record is not marked unreviewed"
"$G" --dictionaries "$DICTIONARIES" "$T/golden.txt" > /dev/null || problem "check after rewrite fails"
[[ -z $(compgen -G "$T/golden.txt.*") ]] || problem "a temporary file was left"

[[ $fail == 0 ]] && echo "golden rewrite: ok"
exit $fail
