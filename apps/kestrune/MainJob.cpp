#include "apps/kestrune/MainJob.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "apps/kestrune/ContentCommand.h"
#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"
#include "apps/kestrune/TablesCommand.h"
#include "content/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/log/DebugLog.h"
#include "platform/xml/TextResources.h"

namespace {

// "[  5.03 s] scene Lobby": when the scene was built, in the time the screen dumps show.
std::string SceneLine(const platform::Engine& engine, const std::string& scene) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%7.2f", engine.GetTime().UnscaledTimeSinceStart());
    return std::string("[") + seconds + " s] scene " + scene;
}

// The game's scenes, each announcing itself on out as it is built.
GameContent TracedGame(std::ostream& out) {
    return GameContent{[&out](platform::Engine& engine) {
                           PrepareGame(engine);
                           const platform::ContentLibrary& library = GameLibrary();
                           for (const std::string& name : library.SceneNames()) {
                               auto build = library.SceneBuilderFor(name, GameTexts());
                               engine.RegisterScene(name, [&out, name, build](platform::Engine& running) {
                                   out << SceneLine(running, name) << '\n';
                                   build(running);
                               });
                           }
                       },
                       FIRST_SCENE, WhyTheGameCannotStart};
}

bool Has(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

}  // namespace

int RunMainJob(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The game refuses to start on tables that do not load, and says why.
    out << "Kestrune " << KESTRUNE_VERSION << '\n';
    if (const int status = SummariseTables(platform::TextResources::Default(), out, err); status != 0) return status;
    if (const int status = RefuseBrokenContent(err); status != 0) return status;

    // In a window the player plays, unless a script is named; otherwise the demo plays headless.
    const bool window = Has(args, "--window");
    std::vector<std::string> playArgs;
    if (!window) playArgs.push_back("--headless");
    if (!window && !Has(args, "--script")) {
        playArgs.push_back("--script");
        playArgs.push_back((platform::TextResources::Default().Root() / "demo" / "launch.play").string());
    }
    std::copy_if(args.begin(), args.end(), std::back_inserter(playArgs),
                 [](const std::string& arg) { return arg != "--headless"; });

    platform::DebugLog::SetSink([&out](std::string_view line) { out << "           log: " << line << '\n'; });
    const int status = RunPlay(playArgs, TracedGame(out), std::cin, out, err);
    platform::DebugLog::SetSink({});
    return status;
}
