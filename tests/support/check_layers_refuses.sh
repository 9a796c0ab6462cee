#!/bin/sh
# scripts/check-layers on a small tree of its own: an include up the layers and one between the
# game server and the game are refused, each named; includes down the layers pass.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/state" "$tree/server" "$tree/apps"
printf '#include "state/DataManager.h"\n' >"$tree/platform/Up.h"
printf '#include <vector>\n#include "platform/Result.h"\n' >"$tree/server/Shared.cpp"
printf '#include "platform/Result.h"\n#include "tables/TextData.h"\n' >"$tree/state/Down.h"
printf '#include "server/Store.h"\n#include "flow/TitleScene.h"\n' >"$tree/apps/Main.cpp"
if "$check" "$tree" 2>"$tree/report"; then
  echo "an upward include passed"; exit 1
fi
expected='check-layers: platform/Up.h:1 includes "state/DataManager.h": state is a layer above platform
check-layers: server/Shared.cpp:2 includes "platform/Result.h": the game server and the game share no code'
[ "$(sort "$tree/report")" = "$expected" ] || { echo "unexpected report:"; cat "$tree/report"; exit 1; }
