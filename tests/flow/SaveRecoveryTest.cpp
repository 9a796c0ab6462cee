// An unreadable save file is renamed aside, never written over, and the title starts afresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/SaveRecovery.h"
#include "state/SAVE.h"
#include "tests/flow/FlowFixture.h"
#include "tests/state/HostileShapes.h"
#include "tests/state/StateTestSupport.h"

namespace {

// Writes good, damaged or hostile bytes where the save belongs, then lets the recovery code or the
// whole title scene meet them. The first two tests call MoveDamagedSaveAside and LoadSavedAccount
// directly with a fixed time; the other two start the title, which takes the time from the
// engine's clock. The time becomes part of the new file name, so each test knows exactly where to
// look for the old bytes.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const platform::DateTime kNoon = platform::ParseLocalDateTime("2024-05-01 12:34:56").value();

class SaveRecovery : public FlowFixture {
protected:
    std::filesystem::path SavePath() const { return m_folder.Path() / std::string(SAVE::FILE); }
};

TEST_F(SaveRecovery, TheDamagedFileIsRenamedByTheLocalTimeAndATakenNameGetsACounter) {
    const std::filesystem::path save = SavePath();
    // The files set aside stay in the folder, so each pass finds the names of the earlier ones
    // taken: the second gets "-2" and the third "-3".
    for (const char* expected : {"kq.bin.damaged-20240501-123456", "kq.bin.damaged-20240501-123456-2",
                                 "kq.bin.damaged-20240501-123456-3"}) {
        WriteAll(save, std::string("bytes for ") + expected);
        const platform::Result<std::filesystem::path> aside = MoveDamagedSaveAside(save, kNoon);
        ASSERT_TRUE(aside) << aside.error();
        EXPECT_EQ(aside.value(), m_folder.Path() / expected);
        EXPECT_EQ(ReadBytes(aside.value()), std::string("bytes for ") + expected);
        EXPECT_FALSE(std::filesystem::exists(save));
    }
    // The last pass moved the save away, so this call has nothing to rename and must return an
    // error.
    EXPECT_FALSE(MoveDamagedSaveAside(save, kNoon)) << "there is no file left to move";
}

TEST_F(SaveRecovery, LoadingTellsWhatItFound) {
    platform::Engine& engine = MakeEngine();
    DataManager& data = ReachDataManager(engine);
    // The three outcomes are checked in one sequence on the same folder, which is still empty
    // here; the later steps build on the file and the account the earlier ones leave.
    EXPECT_EQ(LoadSavedAccount(data, kNoon), SaveLoadOutcome::NoFile);

    data.GetAccount().SetName("Saved Player");
    ASSERT_TRUE(data.SaveGame());
    // Changed in memory only, so the name can return to "Saved Player" only if the load really
    // replaces the account.
    data.GetAccount().SetName("Changed");
    EXPECT_EQ(LoadSavedAccount(data, kNoon), SaveLoadOutcome::Loaded);
    EXPECT_EQ(data.GetAccount().GetName(), "Saved Player");

    WriteAll(SavePath(), "not a save");
    EXPECT_EQ(LoadSavedAccount(data, kNoon), SaveLoadOutcome::SetAside);
    EXPECT_EQ(ReadBytes(m_folder.Path() / "kq.bin.damaged-20240501-123456"), "not a save");
    EXPECT_NE(m_log.find("kept as " + (m_folder.Path() / "kq.bin.damaged-20240501-123456").string()), std::string::npos)
        << m_log;
    EXPECT_EQ(data.GetAccount().GetName(), "Saved Player") << "a failed load leaves the account as it was";
}

// Files built to make the reader take far more memory than they hold are refused like any
// damaged file: the title keeps each aside and starts a new guest account.
TEST_F(SaveRecovery, AFileBuiltToExhaustMemoryIsKeptAsideAndTheGameGoesOn) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one character referenced over and over", OneCharacterReferencedOverAndOver(SaveData::kMaxSaveBytes)},
        {"nested arrays claiming 2^31 - 1 elements", NestedArraysClaimingTheMost(SaveData::kMaxSaveBytes)},
    };
    for (const auto& c : cases) {
        // The engine goes before the statics are reset, the same order as in the fixture's
        // destructor.
        m_engine.reset();  // a new launch
        ResetGameStatics();
        // Both cases start at 09:00:00 and would want the same name. If the first file stayed, the
        // second would be kept under "-2" and the check below would read the wrong bytes.
        std::filesystem::remove(m_folder.Path() / "kq.bin.damaged-20240501-090000");
        WriteAll(SavePath(), c.bytes);
        platform::Engine& engine = Start("Title");
        RunFrames(2);
        EXPECT_EQ(engine.GetSceneName(), "Title") << c.name;
        EXPECT_EQ(ReadBytes(m_folder.Path() / "kq.bin.damaged-20240501-090000"), c.bytes) << c.name;
        // Reads the save back from disk, which shows that the title not only made a new account
        // but also wrote it where the hostile file had been.
        const platform::Result<SaveData> fresh = SaveData::LoadGameData(SAVE::FILE, DataManager::Instance().GetSaveSettings().location);
        ASSERT_TRUE(fresh) << c.name << ": " << fresh.error();
        EXPECT_EQ(fresh->GetAccount().m_strdeviceUniqueIdentifier, "device-under-test") << c.name << ": a new guest account";
    }
}

TEST_F(SaveRecovery, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // Every name beside it is taken (the title starts at 09:00:00).
    const std::string stem = SavePath().string() + ".damaged-20240501-090000";
    WriteAll(stem, "older");
    // Together with the plain name this takes "-2" to "-100", 100 names in all, so the move runs
    // out of names and fails. Two frames do not bring the clock to the next second, so the time in
    // the name stays the same.
    for (int n = 2; n <= 100; ++n) WriteAll(stem + "-" + std::to_string(n), "older");
    WriteAll(SavePath(), "damaged bytes");

    platform::Engine& engine = Start("Title");
    RunFrames(2);
    // The new account must not be written over bytes that could not be set aside, because this
    // file is their only copy.
    EXPECT_EQ(ReadBytes(SavePath()), "damaged bytes");
    EXPECT_NE(m_log.find("stays as it is"), std::string::npos) << m_log;
    EXPECT_EQ(engine.GetSceneName(), "Title") << "the game goes on";
}

}  // namespace
