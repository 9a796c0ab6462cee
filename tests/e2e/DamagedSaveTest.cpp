// A save file that cannot be read is kept aside under a new name, the game starts with a new
// guest account, and the player reaches the lobby.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "state/SAVE.h"
#include "tests/e2e/GameRun.h"
#include "tests/state/StateTestSupport.h"

namespace {

enum class Damage { Garbage, CutShort, Empty };

class DamagedSave : public GameRun, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, IsKeptAsideAndTheGameStartsAfresh) {
    ASSERT_EQ(Play("frames 2\n", {.deviceId = "owner"}).status, 0);  // a real save first
    const std::filesystem::path save = DataDir() / std::string(SAVE::FILE);
    const std::string good = ReadBytes(save);
    ASSERT_FALSE(good.empty());
    const std::string damaged = GetParam() == Damage::Garbage    ? "this was never a save file"
                                : GetParam() == Damage::CutShort ? good.substr(0, good.size() / 2)
                                                                 : std::string();
    std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;

    const RunOutcome run = Play(
        "wait 3.6\n"
        "tap btn_Start\n"
        "wait 2.1\n"
        "expect-scene Lobby\n",
        {.deviceId = "owner"});
    ASSERT_EQ(run.status, 0) << run.err;

    // The clock starts at 09:00:00 local time.
    const std::filesystem::path aside = DataDir() / "kq.bin.damaged-20240501-090000";
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_TRUE(Contains(run.log, "kept as " + aside.string()));
    const platform::Result<SaveData> fresh = ReadSave();
    ASSERT_TRUE(fresh) << fresh.error();
    EXPECT_TRUE(fresh.value().GetAccount().GetName().value_or("").starts_with("Guest_"));
    EXPECT_EQ(fresh.value().GetAccount().m_strdeviceUniqueIdentifier, "owner");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSave, ::testing::Values(Damage::Garbage, Damage::CutShort, Damage::Empty));

}  // namespace
