#include "apps/kestrune/PlayCommand.h"

#include <iostream>

#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"

namespace {

// The game's scene builders join here as the scenes are written; until the title exists the
// runner reports that its first scene is missing.
GameContent TheGame() { return GameContent{[](platform::Engine&) {}, "Title"}; }

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    return RunPlay(args, TheGame(), std::cin, std::cout, std::cerr);
}
