// The game runner and its tools: "kestrune COMMAND ...". With no command (or only options) it
// runs the main job.

#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kestrune/ContentCommand.h"
#include "apps/kestrune/MainJob.h"
#include "apps/kestrune/PlayCommand.h"
#include "apps/kestrune/SaveCommand.h"
#include "apps/kestrune/TablesCommand.h"

namespace {

// The conventional EX_USAGE status. A command returns it to have main print the usage text on the
// error stream, so no command needs to print that text itself.
constexpr int kUsageError = 64;

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const std::vector<std::string>& args);  // the arguments after the command name
};

// One line per command; each lives in its own file.
constexpr Command kCommands[] = {
    {"tables", "tables show NAME [--dir DIR]   print a data table as JSON lines", RunTablesCommand},
    {"content", "content check [--dir DIR]   check every scene and template file", RunContentCommand},
    {"save", "save show|check FILE | new FILE [--language N] | convert IN OUT [--library NAME]", RunSaveCommand},
    {"play",
     "play --headless|--window [--seed N] [--frame-time S] [--data-dir DIR] [--script FILE|-] [--language N]\n"
     "                [--device-id TEXT] [--screen WxH] [--platform android|ios|other]\n"
     "                [--clock \"YYYY-MM-DD HH:MM:SS\"] [--setting KEY=VALUE]...   run the game from a script or in a window",
     RunPlayCommand},
};

// The stream is a parameter because requested help goes to standard output, while Usage sends the
// same text to standard error.
void PrintUsage(std::ostream& out) {
    out << "usage: kestrune [PLAY-OPTIONS]   run the game on its demo script (or --script FILE), showing each scene\n";
    for (const Command& command : kCommands) out << "       kestrune " << command.usage << '\n';
    out << "       kestrune --help            this text\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return kUsageError;
}

bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

// Help is tested first, because "--help" would otherwise pass for an option of the main job. After
// that, a first argument starting with "--" sends the whole list to the main job, while a command
// gets only what follows its name: "play --seed 5" calls RunPlayCommand with "--seed" and "5".
// Help is looked for in the first two arguments only, so "tables show --help" reaches the command.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // "kestrune --help" and "kestrune COMMAND --help" alike.
    const bool commandHelp = args.size() > 1 && !args[0].starts_with("-") && AsksForHelp(args[1]);
    if ((!args.empty() && AsksForHelp(args[0])) || commandHelp) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args.empty() || args[0].starts_with("--")) {
        const int status = RunMainJob(args, std::cout, std::cerr);
        return status == kUsageError ? Usage() : status;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name) {
            const int status = command.run(std::vector<std::string>(args.begin() + 1, args.end()));
            return status == kUsageError ? Usage() : status;
        }
    }
    // An unknown command ends here, and so does a single-dash option other than "-h", since only
    // "--" leads to the main job.
    return Usage();
}
