// The game process SIGKILLed at every file replacement of a change of value (the reports list
// staged, the save, the reports confirmed, each report's answer), just before it and just after,
// then launched again: the account is the one from before the change or the one after it, never
// a mix, and the server holds the change's reports exactly once when it was made and none when
// not. A save whose file cannot be replaced is told and undone, and reports nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lobby/StartCharge.h"
#include "state/DataManager.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"
#include "tests/support/GameProcess.h"

namespace {

struct Change {
    const char* name;
    std::function<void(Account&)> shape;  // the account before it
    std::string script;                   // from the lobby's top menu
    bool battle = false;                  // a battle's start is charged before its result is paid
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

void Rich(Account& account) {
    account.SetGold(100000);
    account.AddCash(50000);
    account.AddFreeCash(300);
    account.GetPlayer().SetInvenWeaponDur(2001, 120);
}

const Change kLobbyChanges[] = {
    {"a weapon bought for gold", Rich, "tap btn_Inventory\ntap m_btnInventory_1\ntap m_btnBuyUpgrade\n"},
    {"a weapon upgraded", Rich, "tap btn_Inventory\ntap m_btnBuyUpgrade\n"},
    {"a worn rifle repaired", Rich, "tap btn_Inventory\ntap btn_Repair\n"},
    {"a box for gold", Rich, "tap btn_Store\ntap btn_BuyRandomBoxGold\n"},
    {"a box for gems", Rich, "tap btn_Store\ntap btn_BuyRandomBoxGem\n"},
    {"a box by video", Rich, "tap btn_Store\ntap btn_BuyRandomBoxAD\nframes 10\n"},
    {"gems exchanged for gold", Rich, "tap btn_Store\ntap tab_Gold\ntap ib_Gold01_BuyButton\ntap btn_Yes\n"},
    {"free gems by video", Rich, "tap btn_Store\ntap tab_Gem\ntap ib_CashAD_BuyButton\nframes 10\n"},
    {"a character unlocked", Rich, "tap btn_Character\ntap btn_CharSelectRT\ntap btn_CharSelect\n"},
    {"an attendance check-in", Rich, "tap btn_Attendance\ntap m_btnAttendanceCheck\n"},
};
const Change kBattle = {"a battle started, won and its result paid", [](Account& account) { account.SetGold(1000); },
                        kFromLobbyToCampaignOne + kFactoryMissionWon + "tap m_btnLobby\nframes 5\n", true};

constexpr const char* kClock = "2024-05-01 09:00:00";

class KilledGame : public GameRun, public ::testing::WithParamInterface<Change> {
protected:
    // A device folder of its own, holding the change's starting account under that id.
    std::filesystem::path Prepare(const std::string& id) {
        std::filesystem::remove_all(DataDir());
        Launch launch{.deviceId = id};
        launch.beforeFirstScene = [] { GetParam().shape(DataManager::Instance().GetAccount()); };
        const RunOutcome made = Play(std::string(kFromTitleToLobby) + "frames 2\n", launch);
        EXPECT_EQ(made.status, 0) << made.err;
        const std::filesystem::path folder = m_folder.Path() / id;
        std::filesystem::copy(DataDir(), folder, std::filesystem::copy_options::recursive);
        return folder;
    }
    GameEnd Run(const std::filesystem::path& folder, const std::string& id, const std::string& inLobby,
                const std::optional<RenameFaults>& faults = std::nullopt) const {
        return RunGame(HeadlessPlay("ads rewarded finish\n" + std::string(kFromTitleToLobby) + inLobby,
                                    {"--data-dir", folder.string(), "--device-id", id, "--language", "10", "--clock",
                                     kClock, "--seed", "11", "--screen", "1920x1080", "--setting",
                                     "server.url=" + m_server.BaseUrl()},
                                    faults));
    }
    // The next launch, which sends what the last one left, and the account it then holds.
    Account Relaunch(const std::filesystem::path& folder, const std::string& id) const {
        const GameEnd end = Run(folder, id, "frames 30\n");
        EXPECT_TRUE(end.ExitedWith(0)) << end.Summary();
        const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(folder.string()));
        EXPECT_TRUE(saved) << saved.error();
        Account account = saved ? saved.value().GetAccount() : Account();
        account.m_strdeviceUniqueIdentifier.reset();  // each run is its own device at the server
        return account;
    }
    // The reports of saved changes the server holds; an interstitial's is no saved change's.
    std::vector<std::string> Reports(const std::string& id) const {
        std::vector<std::string> reports;
        for (const std::string& report : StoredReports(ServerShows(id))) {
            if (report != "interads") reports.push_back(report);
        }
        std::sort(reports.begin(), reports.end());
        return reports;
    }
};

TEST_P(KilledGame, AtEveryWriteOfTheChangeTheAccountIsBeforeOrAfterItAndItsReportsArriveOnce) {
    ASSERT_TRUE(m_server.Running());
    const Change& change = GetParam();
    const std::filesystem::path reference = Prepare("reference");
    const Account before = Relaunch(reference, "reference");
    const std::filesystem::path counted = m_folder.Path() / "renames";
    const GameEnd made = Run(reference, "reference", change.script + "frames 5\n", RenameFaults::CountingInto(counted));
    ASSERT_TRUE(made.ExitedWith(0)) << made.Summary();
    const long renames = RenamesCounted(counted);
    const Account after = Relaunch(reference, "reference");
    const std::vector<std::string> reports = Reports("reference");
    ASSERT_NE(after, before) << change.name << ": the change was made";
    ASSERT_FALSE(reports.empty()) << change.name;

    // A battle is charged at its start and paid at its end: the account between the two is
    // the start's charge alone, with no report.
    std::vector<Account> legal = {before, after};
    if (change.battle) {
        Account charged = before;
        const Player& player = charged.GetPlayer();
        ChargeStart(charged, {charged.GetCharSlot(), player.GetEquipWeapon(0).nID, player.GetEquipWeapon(1).nID,
                              player.GetEquipWeapon(3).nID}, 5);
        legal.push_back(charged);
    }
    for (long at = 1; at <= renames; ++at) {
        for (const RenameFaults::Moment moment : {RenameFaults::Moment::Before, RenameFaults::Moment::After}) {
            const std::string id = "killed-" + std::to_string(at) + (moment == RenameFaults::Moment::Before ? "-before" : "-after");
            const std::filesystem::path folder = Prepare(id);
            const GameEnd killed = Run(folder, id, change.script + "frames 5\n", RenameFaults::KillingAt(at, moment));
            ASSERT_TRUE(killed.KilledBy(SIGKILL)) << change.name << ", " << id << ": " << killed.Summary();
            const Account relaunched = Relaunch(folder, id);
            const auto state = std::find(legal.begin(), legal.end(), relaunched);
            ASSERT_NE(state, legal.end()) << change.name << ", " << id << ": a mix of before and after";
            EXPECT_EQ(Reports(id), *state == after ? reports : std::vector<std::string>{}) << change.name << ", " << id;
        }
    }
}

// No battle starts on a device that cannot save: its start is refused as any change is.
using RefusedSave = KilledGame;

TEST_P(RefusedSave, ASaveThatCannotReplaceItsFileIsToldUndoneAndReportsNothing) {
    ASSERT_TRUE(m_server.Running());
    const Change& change = GetParam();
    const std::filesystem::path folder = Prepare("full-disk");
    const Account before = Relaunch(folder, "full-disk");
    const GameEnd refused = Run(folder, "full-disk", change.script + "frames 5\ndump\n", RenameFaults::FailingOnto(std::string(SAVE::FILE)));
    ASSERT_TRUE(refused.ExitedWith(0)) << refused.Summary();
    EXPECT_NE(refused.out.find("could not be saved, so this was undone"), std::string::npos) << change.name << ": told";
    EXPECT_EQ(Relaunch(folder, "full-disk"), before) << change.name << ": the file's account";
    EXPECT_EQ(Reports("full-disk"), std::vector<std::string>{}) << change.name;
}

std::string NameOf(const ::testing::TestParamInfo<Change>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(InTheLobby, KilledGame, ::testing::ValuesIn(kLobbyChanges), NameOf);
INSTANTIATE_TEST_SUITE_P(InABattle, KilledGame, ::testing::Values(kBattle), NameOf);
INSTANTIATE_TEST_SUITE_P(InTheLobby, RefusedSave, ::testing::ValuesIn(kLobbyChanges), NameOf);

}  // namespace
