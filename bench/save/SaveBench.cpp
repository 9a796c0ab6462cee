// A full account: four characters, each with all 100 weapon and 100 item records in use.
// The goal is encode plus decode under 50 us.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/SAVE.h"
#include "state/SaveData.h"
#include "state/nrbf/SaveCodec.h"
#include "tables/WeaponData.h"

namespace {

const SaveData& FullSave() {
    static const SaveData save = [] {
        const WeaponData weapons;
        SaveData full(weapons, 10);
        for (Player& player : full.GetAccount().m_Player) {
            for (int id = 8001; player.AddInvenWeapon(id, 0, weapons); ++id) {
            }
            for (int id = 1; player.AddInvenItem(id); ++id) {
            }
        }
        full.GetAccount().SetName("Benchmark");
        full.GetAccount().SetGold(123456);
        return full;
    }();
    return save;
}

void BM_Encode(benchmark::State& state) {
    const SaveData& save = FullSave();
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::EncodeSave(save, "GameCode"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nrbf::EncodeSave(save, "GameCode").size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::string bytes = nrbf::EncodeSave(FullSave(), "GameCode");
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::DecodeSave(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndDecode(benchmark::State& state) {
    const SaveData& save = FullSave();
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::DecodeSave(nrbf::EncodeSave(save, "GameCode")));
}
BENCHMARK(BM_EncodeAndDecode)->Unit(benchmark::kMicrosecond);

// Encode, write a temporary file, flush it to disk and rename it over kq.bin.
void BM_AtomicSave(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kestrune-save-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SaveLocation location;
    location.strSaveDir = folder;
    const SaveSettings settings{location, "GameCode"};
    for (auto _ : state) {
        if (!SaveData::SaveGameData(FullSave(), SAVE::FILE, settings)) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicSave)->Unit(benchmark::kMicrosecond);

}  // namespace
