#include "apps/kestrune/ContentCommand.h"

#include <iostream>
#include <ostream>

#include "apps/kestrune/ArtCheck.h"
#include "content/GameScenes.h"
#include "content/MapCheck.h"
#include "platform/xml/TextResources.h"
#include "tables/ItemData.h"
#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tables/WeaponData.h"

namespace {

// Differs from the usage error so that a script can tell broken content from a wrong call.
constexpr int kFaults = 2;
constexpr int kUsageError = 64;

// The library's own faults, then what the game's code names that the files do not define,
// then the pictures without art: the art is looked for only once every file has loaded, so it
// scans no file the loader refused.
std::vector<std::string> Faults(const platform::ContentLibrary& library, const std::filesystem::path& root) {
    std::vector<std::string> faults = library.Errors();
    const std::vector<std::string> missing = library.Missing(GameSceneNames(), GameTemplatePaths());
    faults.insert(faults.end(), missing.begin(), missing.end());
    if (!faults.empty()) return faults;
    const std::vector<std::string> art = CheckArt(root);
    faults.insert(faults.end(), art.begin(), art.end());
    return faults;
}

std::vector<std::string> TableFaults(const platform::TextResources& resources, const TextData& texts) {
    std::vector<std::string> faults;
    const WeaponData weapons(resources);
    const ItemData items(resources);
    const PlayerData players(resources);
    if (!texts.IsLoaded()) faults.push_back(texts.GetLoadError());
    if (!weapons.IsLoaded()) faults.push_back(weapons.GetLoadError());
    if (!items.IsLoaded()) faults.push_back(items.GetLoadError());
    if (!players.IsLoaded()) faults.push_back(players.GetLoadError());
    return faults;
}

// Prints every fault before returning, so one run shows the whole list of its stage.
int Report(const std::vector<std::string>& faults, std::ostream& err) {
    for (const std::string& fault : faults) err << "error: " << fault << '\n';
    return faults.empty() ? 0 : kFaults;
}

}  // namespace

int RunContentCommand(const std::vector<std::string>& args) {
    const bool withDir = args.size() == 3 && args[1] == "--dir";
    if (args.empty() || args[0] != "check" || (args.size() != 1 && !withDir)) return kUsageError;
    const platform::TextResources resources = withDir ? platform::TextResources(args[2]) : platform::TextResources::Default();
    const TextData texts(resources);
    // Every table the game loads, refused here as the table command and the game refuse it.
    if (const std::vector<std::string> tables = TableFaults(resources, texts); !tables.empty()) return Report(tables, std::cerr);
    const platform::ContentLibrary library = LoadGameContent(resources.Root(), texts);
    if (const int status = Report(Faults(library, resources.Root()), std::cerr); status != 0) return status;
    // The maps are walked only once every file reads and resolves.
    if (const int status = Report(CheckGameMaps(resources.Root()), std::cerr); status != 0) return status;
    std::cout << "content ok: " << library.SceneNames().size() << " scenes, " << library.TemplatePaths().size()
              << " templates\n";
    return 0;
}

// Leaves out the map walk and prints nothing when the content holds.
int RefuseBrokenContent(std::ostream& err) { return Report(Faults(GameLibrary(), platform::TextResources::Default().Root()), err); }
