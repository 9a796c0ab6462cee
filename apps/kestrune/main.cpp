// The game runner. With no command it runs the main job; "tables show NAME [--dir DIR]"
// prints a data table.

#include <iostream>
#include <string>
#include <vector>

#include "apps/kestrune/TablesCommand.h"
#include "platform/settings/Settings.h"
#include "platform/xml/TextResources.h"

namespace {

constexpr int kUsageError = 64;

int Usage() {
    std::cerr << "usage: kestrune                                run the game\n"
                 "       kestrune tables show NAME [--dir DIR]   print a data table as JSON lines\n";
    return kUsageError;
}

int TablesShow(const std::vector<std::string>& args) {
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "--dir")) return Usage();
    const platform::TextResources resources =
        args.size() == 3 ? platform::TextResources(args[2]) : platform::TextResources::Default();
    return ShowTable(args[0], resources, std::cout, std::cerr);
}

// Until the scenes exist the main job is the start-up check: settings and tables load, or
// the game refuses to start with the reason.
int MainJob() {
    const platform::TextResources& resources = platform::TextResources::Default();
    auto settings = platform::Settings::Load(resources.Root() / "settings.ini");
    if (!settings) {
        std::cerr << "error: " << settings.error() << '\n';
        return 2;
    }
    std::cout << "Kestrune " << KESTRUNE_VERSION << ", game server " << settings->Get("server.url") << '\n';
    return SummariseTables(resources, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return MainJob();
    if (args.size() >= 2 && args[0] == "tables" && args[1] == "show") {
        return TablesShow(std::vector<std::string>(args.begin() + 2, args.end()));
    }
    return Usage();
}
