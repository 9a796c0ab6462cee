#include "apps/kestrune/MainJob.h"

#include <iostream>

#include "apps/kestrune/TablesCommand.h"
#include "platform/settings/Settings.h"
#include "platform/xml/TextResources.h"

int RunMainJob() {
    const platform::TextResources& resources = platform::TextResources::Default();
    auto settings = platform::Settings::Load(resources.Root() / "settings.ini");
    if (!settings) {
        std::cerr << "error: " << settings.error() << '\n';
        return 2;
    }
    std::cout << "Kestrune " << KESTRUNE_VERSION << ", game server " << settings->Get("server.url") << '\n';
    return SummariseTables(resources, std::cout, std::cerr);
}
