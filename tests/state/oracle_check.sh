#!/bin/sh
# Checks save files with the reference harness (tests/state/reference), built into WORK.
#   oracle_check.sh KESTRUNE WORK build
#   oracle_check.sh KESTRUNE WORK new-account
#   oracle_check.sh KESTRUNE WORK convert FIXTURE
#   oracle_check.sh KESTRUNE WORK convert-library FIXTURE
#   oracle_check.sh KESTRUNE WORK fixture FIXTURE
#   oracle_check.sh KESTRUNE WORK mismatch FIXTURE OTHER
# "check" has the reference read a file and compare its graph with the one we meant: the
# fixture's own JSON after a plain convert or for the fixture itself, else our inspector's dump
# of the file. "mismatch" passes only when the reference reports FIXTURE's graph as different
# from OTHER's JSON, so a harness that agrees with everything fails.
set -eu
kestrune=$1 work=$2 mode=$3
here=$(dirname "$0")
fixtures=$here/fixtures/nrbf
reference() { mono "$work/Reference.exe" "$@"; }

if [ "$mode" = build ]; then
    exec "$here/reference/build.sh" "$work"
fi
mkdir -p "$work"
out=$(mktemp -d "$work/$mode.XXXXXX")
trap 'rm -rf "$out"' EXIT
file=$out/kq.bin meant=$out/meant.json
case "$mode" in
    new-account)
        "$kestrune" save new "$file" --language 23
        "$kestrune" save show "$file" >"$meant" ;;
    convert)
        "$kestrune" save convert "$fixtures/$4.bin" "$file"
        cp "$fixtures/$4.json" "$meant" ;;
    convert-library)
        "$kestrune" save convert "$fixtures/$4.bin" "$file" --library Kestrune.Game
        "$kestrune" save show "$file" >"$meant"
        grep -q '"libraries": \["Kestrune.Game"\]' "$meant" ;;
    fixture)
        file=$fixtures/$4.bin meant=$fixtures/$4.json ;;
    mismatch)
        status=0
        reference check "$fixtures/$4.bin" "$fixtures/$5.json" >"$out/said" || status=$?
        cat "$out/said"
        [ "$status" -eq 1 ] && grep -q ' differs from .* at \$\.root\.' "$out/said" && exit 0
        echo "oracle_check.sh: expected $4.bin to differ from $5.json (status 1), got status $status" >&2
        exit 1 ;;
    *) echo "oracle_check.sh: unknown mode $mode" >&2; exit 2 ;;
esac
reference check "$file" "$meant"
