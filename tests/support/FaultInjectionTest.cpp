// The fault library preloaded into the real game. The title, with no server to answer, makes a
// guest account and saves it: the device identifier's file, then kq.bin, each a temporary file
// renamed over its target. These runs count those renames, kill the game at the save's, or
// have it fail as on a full disk.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/ScratchFolder.h"
#include "tests/support/ClosedLoopbackPort.h"
#include "tests/support/GameProcess.h"

namespace {

constexpr const char* kTitleScript = "wait 3.6\n";

class FaultInjectionTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir() const { return m_folder.Path() / "device"; }
    std::filesystem::path SaveFile() const { return DataDir() / "kq.bin"; }
    std::filesystem::path CountFile() const { return m_folder.Path() / "renames"; }

    // A fixed device whose server never answers.
    std::vector<std::string> DeviceOptions() const {
        const std::string unreachable = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kestrune/";
        return {"--data-dir", DataDir().string(), "--device-id", "fault-device", "--clock", "2024-05-01 09:00:00",
                "--seed", "7", "--setting", "server.url=" + unreachable};
    }

    GameEnd PlayTitle(const std::optional<RenameFaults>& faults) const {
        return RunGame(HeadlessPlay(kTitleScript, DeviceOptions(), faults));
    }

    // The renames of a whole title run, on a fresh device that is removed again afterwards.
    long RenamesOfATitleRun() const {
        const GameEnd end = PlayTitle(RenameFaults::CountingInto(CountFile()));
        std::filesystem::remove_all(DataDir());
        return end.ExitedWith(0) ? RenamesCounted(CountFile()) : 0;
    }

    bool SaveReads() const {
        GameCommand command;
        command.arguments = {"save", "check", SaveFile().string()};
        const GameEnd check = RunGame(command);
        return check.ExitedWith(0) && check.out == "ok\n";
    }

    bool TemporaryOfTheSaveIsLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            if (entry.path().filename().string().starts_with("kq.bin.tmp-")) return true;
        }
        return false;
    }

    ScratchFolder m_folder{"kestrune-fault"};
};

TEST_F(FaultInjectionTest, ACountedRunSavesAsUsualAndTellsHowManyRenamesItMade) {
    const GameEnd end = PlayTitle(RenameFaults::CountingInto(CountFile()));

    ASSERT_TRUE(end.ExitedWith(0)) << end.Summary();
    EXPECT_GE(RenamesCounted(CountFile()), 2);  // the device identifier's file and the save
    EXPECT_TRUE(SaveReads());
}

TEST_F(FaultInjectionTest, RenamesOntoTheSaveFailAsOnAFullDiskWhileOtherFilesAreWritten) {
    const GameEnd end = PlayTitle(RenameFaults::FailingOnto("kq.bin"));

    ASSERT_TRUE(end.ExitedWith(0)) << end.Summary();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "device_id"));
    EXPECT_NE(end.err.find("save failed"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("No space left on device"), std::string::npos) << end.err;
}

TEST_F(FaultInjectionTest, ARunPastItsLimitIsKilledAndToldAsTimedOut) {
    // A day of game time in millisecond frames: far longer than the limit on any machine.
    std::vector<std::string> options = DeviceOptions();
    options.insert(options.end(), {"--frame-time", "0.001"});
    GameCommand command = HeadlessPlay("wait 86400\n", options);
    command.limit = std::chrono::seconds(1);

    const GameEnd end = RunGame(command);
    EXPECT_EQ(end.how, GameEnd::How::TimedOut) << end.Summary();
}

struct KillCase {
    const char* name;
    RenameFaults::Moment moment;
    bool saveIsThere;  // and reads
};

void PrintTo(const KillCase& killCase, std::ostream* out) { *out << killCase.name; }

class KillAtTheSaveTest : public FaultInjectionTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillAtTheSaveTest, TheGameDiesAtTheSavesRenameAndLeavesTheFileAsACrashWould) {
    const long saveRename = RenamesOfATitleRun();  // the save is the run's last rename
    ASSERT_GE(saveRename, 1);

    const GameEnd end = PlayTitle(RenameFaults::KillingAt(saveRename, GetParam().moment));

    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end.Summary();
    EXPECT_EQ(std::filesystem::exists(SaveFile()), GetParam().saveIsThere);
    EXPECT_EQ(TemporaryOfTheSaveIsLeft(), !GetParam().saveIsThere);
    if (GetParam().saveIsThere) {
        EXPECT_TRUE(SaveReads());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, KillAtTheSaveTest,
                         ::testing::Values(KillCase{"BeforeTheRename", RenameFaults::Moment::Before, false},
                                           KillCase{"AfterTheRename", RenameFaults::Moment::After, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
