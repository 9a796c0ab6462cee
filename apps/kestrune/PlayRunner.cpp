/*
 * Turns the arguments of a run into an exit status. RunPlay parses the options, reads and parses
 * the script, and builds the settings and device into an EngineSetup, all before an engine exists,
 * so a mistyped option or script line is reported without starting the game. Then it registers the
 * content, starts the first scene and hands the engine to the window or the script runner, whose
 * status it returns. A step that fails before that prints one "error: " line on err and ends the
 * run.
 */
#include "apps/kestrune/PlayRunner.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <iterator>

#include "apps/kestrune/PlayOptions.h"
#include "apps/kestrune/PlayScript.h"
#include "apps/kestrune/ScriptRunner.h"
#include "apps/kestrune/WindowPlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/render/Display.h"
#include "platform/xml/TextResources.h"

using platform::Result;

namespace {

// Returned here only for a script that does not parse. RunScript gives its own 1 for a step that
// fails, so the two values have to stay equal.
constexpr int kScriptFailed = 1;
constexpr int kCannotStart = 2;
constexpr int kUsageError = 64;

// Reads the whole input before anything runs, so a script piped or typed on standard input takes
// effect only once that input ends. An unset script and "-" mean the same here.
Result<std::string> ReadScript(const PlayOptions& options, std::istream& in) {
    if (!options.script || *options.script == "-") {
        return Result<std::string>::Ok(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) return Result<std::string>::Fail("cannot read the script " + options.script->string());
    return Result<std::string>::Ok(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The device as the options describe it, on top of what this machine has.
Result<platform::Device> MakeDevice(const PlayOptions& options) {
    const std::filesystem::path folder = options.dataDir.value_or(platform::Device::DefaultPersistentDataPath());
    Result<platform::Device> device = platform::Device::FromDesktop(folder);
    if (!device) return device;
    if (options.language) device->SetSystemLanguage(*options.language);
    if (options.deviceId) device->SetUniqueIdentifier(*options.deviceId);
    if (options.screen) device->SetResolution(options.screen->width, options.screen->height, true);
    if (options.platform) device->SetPlatform(*options.platform);
    return device;
}

Result<platform::EngineSetup> MakeSetup(const PlayOptions& options) {
    platform::Settings::Overrides overrides = options.settings;
    // The data folder goes in front of the --setting entries, so a save.dir given there comes
    // later in the list than this one.
    if (options.dataDir) overrides.insert(overrides.begin(), {"save.dir", options.dataDir->string()});
    Result<platform::Settings> settings =
        platform::Settings::Load(platform::TextResources::Default().Root() / "settings.ini", overrides);
    if (!settings) return Result<platform::EngineSetup>::Fail(settings.error());
    Result<platform::Device> device = MakeDevice(options);
    if (!device) return Result<platform::EngineSetup>::Fail(device.error());

    platform::EngineSetup setup;
    setup.settings = std::move(settings).value();
    setup.device = std::move(device).value();
    setup.clockStart = options.clock;
    setup.seed = options.seed;
    return Result<platform::EngineSetup>::Ok(std::move(setup));
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, const GameContent& content, std::istream& in, std::ostream& out,
            std::ostream& err) {
    const Result<PlayOptions> options = ParsePlayOptions(args, platform::HasDisplay());
    if (!options) {
        err << "error: " << options.error() << '\n';
        return kUsageError;
    }
    // A window without a script is the player's to play.
    const bool scripted = !options->window || options->script.has_value();
    // With --window alone, in is never touched. With --window and --script - the option has a
    // value, so the run counts as scripted and reads standard input.
    const Result<std::string> text = scripted ? ReadScript(options.value(), in) : Result<std::string>::Ok("");
    if (!text) {
        err << "error: " << text.error() << '\n';
        return kCannotStart;
    }
    const Result<std::vector<script::Line>> lines = script::Parse(text.value());
    if (!lines) {
        err << "error: " << lines.error() << '\n';
        return kScriptFailed;
    }
    Result<platform::EngineSetup> setup = MakeSetup(options.value());
    if (!setup) {
        err << "error: " << setup.error() << '\n';
        return kCannotStart;
    }

    platform::Engine engine(std::move(setup).value());
    content.registerAll(engine);
    // The check is optional: content without one counts as able to start. It is asked after
    // registration and before the first scene starts.
    if (const std::optional<std::string> why = content.whyItCannotStart ? content.whyItCannotStart() : std::nullopt) {
        err << "error: the game cannot start: " << *why << '\n';
        return kCannotStart;
    }
    if (!engine.StartScene(content.firstScene)) {
        err << "error: there is no scene \"" << content.firstScene << "\" to start with\n";
        return kCannotStart;
    }
    // The window gets a pointer into this function's own lines, valid until the call returns;
    // nullptr marks a player's run.
    if (options->window) return PlayInWindow(engine, scripted ? &lines.value() : nullptr, options->frameTime, out, err);
    return RunScript(engine, lines.value(), options->frameTime, out, err);
}
