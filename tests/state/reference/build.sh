#!/bin/sh
# Builds the reference harness: build.sh OUTDIR makes OUTDIR/Reference.exe, run with mono.
# The serializer lives in mscorlib, so nothing but the sources is needed (Debian's mono-mcs).
set -eu
[ $# -eq 1 ] || { echo "usage: build.sh OUTDIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v mcs >/dev/null 2>&1; then
    echo "build.sh: mcs missing; scripts/setup installs it (mono-mcs)" >&2
    exit 1
fi
mkdir -p "$1"
mcs -nologo -warnaserror+ -optimize+ -target:exe -out:"$1/Reference.exe" "$here"/*.cs
