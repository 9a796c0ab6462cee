#!/bin/sh
# Checks files our save writer makes with the reference serializer.
#   oracle_check.sh KESTRUNE ORACLE_DIR WORK build
#   oracle_check.sh KESTRUNE ORACLE_DIR WORK new-account
#   oracle_check.sh KESTRUNE ORACLE_DIR WORK convert FIXTURE
#   oracle_check.sh KESTRUNE ORACLE_DIR WORK convert-library FIXTURE
# "check" has the reference read our file and compare its graph with the one we meant: the
# fixture's own JSON after a plain convert, else our inspector's dump of the file.
set -eu
kestrune=$1 oracle=$2 work=$3 mode=$4
fixtures=$(dirname "$0")/fixtures/nrbf
mkdir -p "$work"

if [ "$mode" = build ]; then
    exec "$oracle/build.sh"
fi
out=$(mktemp -d "$work/$mode.XXXXXX")
trap 'rm -rf "$out"' EXIT
case "$mode" in
    new-account)
        "$kestrune" save new "$out/kq.bin" --language 23
        "$kestrune" save show "$out/kq.bin" >"$out/meant.json" ;;
    convert)
        "$kestrune" save convert "$fixtures/$5.bin" "$out/kq.bin"
        cp "$fixtures/$5.json" "$out/meant.json" ;;
    convert-library)
        "$kestrune" save convert "$fixtures/$5.bin" "$out/kq.bin" --library Kestrune.Game
        "$kestrune" save show "$out/kq.bin" >"$out/meant.json"
        grep -q '"libraries": \["Kestrune.Game"\]' "$out/meant.json" ;;
    *) echo "oracle_check.sh: unknown mode $mode" >&2; exit 2 ;;
esac
"$oracle/oracle.sh" check "$out/kq.bin" "$out/meant.json"
