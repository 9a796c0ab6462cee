#include "apps/kestrune/PlayCommand.h"

#include <iostream>

#include "apps/kestrune/ContentCommand.h"
#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"
#include "content/GameScenes.h"

namespace {

// Every scene and template under content/, starting at the title.
GameContent TheGame() { return GameContent{PrepareGame, FIRST_SCENE, WhyTheGameCannotStart}; }

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    if (const int status = RefuseBrokenContent(std::cerr); status != 0) return status;
    return RunPlay(args, TheGame(), std::cin, std::cout, std::cerr);
}
