// A full account: four characters, each with all 100 weapon and 100 item records in use.
// The goal: encode plus decode at least 200 times faster than the reference serializer, whose
// times for the same account this run prints after ours when Mono is installed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/save/ReferenceTiming.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "state/nrbf/SaveCodec.h"
#include "tables/WeaponData.h"

namespace {

// Built on the first call and shared from then on, so each benchmark and the reference comparison
// work on the same account.
const SaveData& FullSave() {
    static const SaveData save = [] {
        const WeaponData weapons;
        SaveData full(weapons, 10);
        for (Player& player : full.GetAccount().m_Player) {
            // The condition does the work: ids count up from 8001 until AddInvenWeapon refuses
            // one. A refused id ends the filling there, so the ids have to be accepted without a
            // gap.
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
    // One more encode, outside the timed loop, gives the size that turns iterations into bytes per
    // second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nrbf::EncodeSave(save, "GameCode").size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    // Encoded before the loop so that only decoding is timed.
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
    // mkdtemp replaces the X's in place, so folder must be writable and holds the real name
    // afterwards.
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

constexpr int kReferenceRounds = 500;
// Only printed beside the measured ratio; missing it does not change the exit code.
constexpr double kGoalRatio = 200;

// Prints as the console does and keeps each benchmark's time per iteration, in microseconds:
// with repetitions, their median.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the single runs and their median share one key. The median is
            // reported after the runs it sums up, so it is the value that stays.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // The time comes in the unit the benchmark was registered with. It is microseconds
            // because the benchmarks here ask for kMicrosecond; another unit would spoil the
            // ratio.
            m_micros[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    double Micros(const std::string& name) const {
        const auto it = m_micros.find(name);
        // 0 means the benchmark did not run, for example because a filter left it out;
        // CompareWithReference then prints no ratio.
        return it != m_micros.end() ? it->second : 0;
    }

private:
    std::map<std::string, double> m_micros;
};

void CompareWithReference(const RecordingReporter& ours) {
    if (!HaveReference()) {
        std::printf("reference: skipped, Mono or its compiler was not found when this bench was built (mono-runtime, mono-mcs)\n");
        return;
    }
    const platform::Result<ReferenceTimes> reference = TimeReference(nrbf::EncodeSave(FullSave(), "GameCode"), kReferenceRounds);
    if (!reference) {
        std::printf("reference: %s\n", reference.error().c_str());
        return;
    }
    const double encode = ours.Micros("BM_Encode");
    const double decode = ours.Micros("BM_Decode");
    if (encode <= 0 || decode <= 0) {
        std::printf("reference: encode %.1f us, decode %.1f us (run BM_Encode and BM_Decode for the ratio)\n",
                    reference->encodeUs, reference->decodeUs);
        return;
    }
    // A ratio of sums, so the slower half weighs more. With a reference of 900 + 1100 us and ours
    // at 4 + 6 us it is 2000 / 10 = 200.
    const double ratio = (reference->encodeUs + reference->decodeUs) / (encode + decode);
    std::printf("reference (BinaryFormatter under Mono, the same account): encode %.1f us, decode %.1f us\n",
                reference->encodeUs, reference->decodeUs);
    std::printf("ours: encode %.2f us (%.0f x), decode %.2f us (%.0f x); encode plus decode %.0f x faster (goal %.0f x)\n",
                encode, reference->encodeUs / encode, decode, reference->decodeUs / decode, ratio, kGoalRatio);
}

}  // namespace

// Initialize takes the library's own flags out of argv, so whatever is left is unknown and ends
// the run with 1. The comparison must follow the benchmarks, since it reads the times the reporter
// kept.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    CompareWithReference(reporter);
    benchmark::Shutdown();
    return 0;
}
