// libFuzzer over the four XML tables: the input is written as each table's file in a folder of
// its own, and every table is loaded from it. A table either loads whole or says why; nothing
// crashes, hangs or takes memory past the run's limits. The weapon table's own rows of the game's
// content, kept in the corpus, give the fuzzer the shapes to start from.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xml/TextResources.h"
#include "tables/ItemData.h"
#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tables/WeaponData.h"

namespace {

// One folder for the whole run, in memory where the machine has it.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        const std::filesystem::path made = base / ("kestrune-tables-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(made / "tables");
        return made;
    }();
    return folder;
}

// A table's load error must say what failed; a loaded table keeps rows only when it loaded.
template <typename Table>
void LoadAndCheck(const platform::TextResources& resources) {
    const Table table(resources);
    if (!table.IsLoaded() && table.GetLoadError().empty()) __builtin_trap();
    if (!table.IsLoaded() && table.GetItemCount() != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"weapon_data", "item_data", "player_data", "text_data"}) {
        std::ofstream(Folder() / "tables" / (std::string(name) + ".xml"), std::ios::binary | std::ios::trunc) << bytes;
    }
    const platform::TextResources resources(Folder());
    LoadAndCheck<WeaponData>(resources);
    LoadAndCheck<ItemData>(resources);
    LoadAndCheck<PlayerData>(resources);
    const TextData texts(resources);
    if (!texts.IsLoaded() && texts.GetLoadError().empty()) __builtin_trap();
    return 0;
}
