#include "apps/kestrune/PlayCommand.h"

#include <iostream>

#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"
#include "content/GameScenes.h"

namespace {

// Every scene of the game (content/GameScenes.cpp lists them), starting at the title.
GameContent TheGame() { return GameContent{RegisterGameScenes, FIRST_SCENE}; }

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    return RunPlay(args, TheGame(), std::cin, std::cout, std::cerr);
}
