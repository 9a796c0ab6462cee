// The reports of saved changes wait beside the save until answered: staged with the save's
// fingerprint before it is written, due once it is, dropped when it is not; a crash between the
// two writes is settled at the next launch by the save then on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/DebugLog.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"
#include "state/SAVE.h"
#include "state/ReportOutbox.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// Reads Due() alone, so a report that is only staged never shows here, and keeps its order, so
// comparing the result also checks the order.
std::vector<std::string> Requests(const ReportOutbox& outbox) {
    std::vector<std::string> requests;
    for (const ReportOutbox::Entry& entry : outbox.Due()) requests.push_back(entry.strRequest);
    return requests;
}

std::vector<std::int64_t> Numbers(const ReportOutbox& outbox) {
    std::vector<std::int64_t> numbers;
    for (const ReportOutbox::Entry& entry : outbox.Due()) numbers.push_back(entry.nNumber);
    return numbers;
}

class ReportOutboxTest : public ::testing::Test {
protected:
    // Each call reads the file again, as a launch would. saveFingerprint stands for the save found
    // on disk, nullopt for none, and first is the number to begin from when the file gives none.
    ReportOutbox Load(std::optional<std::uint64_t> saveFingerprint = std::nullopt, std::int64_t first = 1) const {
        return ReportOutbox::Load(File(), saveFingerprint, first);
    }
    std::filesystem::path File() const { return m_folder.Path() / "kq.reports"; }

    ScratchFolder m_folder{"kestrune-reports"};
};

TEST_F(ReportOutboxTest, ConfirmedReportsAreDueInOrderAcrossLaunchesUntilAnswered) {
    ReportOutbox outbox = Load(std::nullopt, 500);
    ASSERT_TRUE(outbox.Stage({"a.php?id=x", "b.php?id=x"}, 7));
    EXPECT_TRUE(outbox.Due().empty()) << "staged is not due";
    ASSERT_TRUE(outbox.Confirm());
    ASSERT_TRUE(outbox.Stage({"c.php?id=x"}, 8));
    ASSERT_TRUE(outbox.Confirm());
    EXPECT_EQ(Numbers(outbox), (std::vector<std::int64_t>{500, 501, 502}));

    // 9000 is offered as the first number, but the file already counts, so the next report staged
    // here gets 503.
    ReportOutbox relaunched = Load(std::nullopt, 9000);
    EXPECT_EQ(Requests(relaunched), (std::vector<std::string>{"a.php?id=x", "b.php?id=x", "c.php?id=x"}));
    EXPECT_EQ(Numbers(relaunched), (std::vector<std::int64_t>{500, 501, 502})) << "the file's numbers, not the new first";
    // Answers come out of order, 501 before 500, with a new report staged in between; each removes
    // just the entry of its own number.
    ASSERT_TRUE(relaunched.Answered(501));
    ASSERT_TRUE(relaunched.Stage({"d.php?id=x"}, 9));
    ASSERT_TRUE(relaunched.Confirm());
    ASSERT_TRUE(relaunched.Answered(500));
    ASSERT_TRUE(relaunched.Answered(502));

    const ReportOutbox later = Load(std::nullopt, 1);
    EXPECT_EQ(Requests(later), std::vector<std::string>{"d.php?id=x"});
    EXPECT_EQ(Numbers(later), std::vector<std::int64_t>{503}) << "a number is never given twice";
}

TEST_F(ReportOutboxTest, ACrashBetweenStagingAndTheSaveIsSettledByTheSaveOnDisk) {
    const struct {
        const char* what;
        std::optional<std::uint64_t> saveOnDisk;
        std::vector<std::string> due;
    } cases[] = {
        {"the save was written", 42, {"earlier.php?id=x", "staged.php?id=x"}},
        {"the old save is on disk", 41, {"earlier.php?id=x"}},
        {"no save is on disk", std::nullopt, {"earlier.php?id=x"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(File());
        ReportOutbox outbox = Load();
        ASSERT_TRUE(outbox.Stage({"earlier.php?id=x"}, 1));
        ASSERT_TRUE(outbox.Confirm());
        ASSERT_TRUE(outbox.Stage({"staged.php?id=x"}, 42));  // and the game dies here
        // The staged fingerprint 42 is held against the case's: 42 makes the report due, while 41
        // or no save drops it.
        EXPECT_EQ(Requests(Load(c.saveOnDisk)), c.due) << c.what;
        // 42 would match the staged report if it were still in the file, so in the last two cases
        // this load shows that the one before wrote its decision to disk and not just to memory.
        EXPECT_EQ(Requests(Load(42)), c.due) << c.what << ": settled once, on disk";
    }
}

TEST_F(ReportOutboxTest, AnUnstagedChangeLeavesNothingAndAMissingOrDamagedFileStartsEmpty) {
    ReportOutbox outbox = Load();
    ASSERT_TRUE(outbox.Stage({"never.php?id=x"}, 5));
    ASSERT_TRUE(outbox.Unstage());
    EXPECT_TRUE(outbox.Due().empty());
    // 5 is the fingerprint the report was staged with, so had Unstage left it in the file, this
    // load would make it due.
    EXPECT_TRUE(Load(5).Due().empty()) << "nothing left to settle";

    std::string log;
    platform::DebugLog::SetSink([&log](std::string_view line) { log += std::string(line) + '\n'; });
    for (const char* damaged : {"kestrune-reports 1\nnext 3\ndue x y\n", "something else\n", "kestrune-reports 1\ndue 1 a\n"}) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before Load reads it.
        std::ofstream(File(), std::ios::trunc) << damaged;
        ReportOutbox fresh = Load(std::nullopt, 77);
        EXPECT_TRUE(fresh.Due().empty()) << damaged;
        ASSERT_TRUE(fresh.Stage({"next.php?id=x"}, 1));
        ASSERT_TRUE(fresh.Confirm());
        // 77 shows that a damaged file is dropped whole: even the readable "next 3" of the first
        // one is not kept.
        EXPECT_EQ(Numbers(fresh), std::vector<std::int64_t>{77}) << damaged;
    }
    // An empty sink takes the place of the lambda, whose reference to the local log would dangle
    // once the test returns.
    platform::DebugLog::SetSink({});
    EXPECT_NE(log.find("unsent reports"), std::string::npos) << log;
}

// Through the state root: a change saved with its reports, and one whose save fails.
class AccountChangeTest : public ::testing::Test {
protected:
    // m_folder is built before this body runs and destroyed after the destructor's, so the save
    // folder is there for as long as the DataManager is configured with it.
    AccountChangeTest() {
        DataManager::ResetInstanceForTests();
        DataManagerConfig config;
        config.resources = platform::TextResources(KESTRUNE_CONTENT_DIR);
        config.save = SaveSettings{SaveLocation::Desktop(m_folder.Path().string()), "GameCode"};
        DataManager::Configure(std::move(config));
    }
    ~AccountChangeTest() override { DataManager::ResetInstanceForTests(); }

    ScratchFolder m_folder{"kestrune-change"};
};

TEST_F(AccountChangeTest, ASavedChangeOwesItsReportsAndAFailedOneIsUndoneAndOwesNothing) {
    DataManager& data = DataManager::Instance();
    data.GetAccount().SetGold(1000);
    ASSERT_TRUE(data.SaveGame());

    // Made before the gold is touched, so that a failed Commit has the earlier account to go back
    // to.
    AccountChange paid(data);
    data.GetAccount().RemoveGold(300);
    paid.Report("updateMoney.php?id=x&type=0&money=-300");
    ASSERT_TRUE(paid.Commit());
    EXPECT_EQ(data.GetAccount().GetGold(), 700);
    EXPECT_EQ(Requests(data.Reports()), std::vector<std::string>{"updateMoney.php?id=x&type=0&money=-300"});

    // The save's rename fails: a folder stands where the file goes.
    std::filesystem::remove(m_folder.Path() / SAVE::FILE);
    // The inner folder keeps the outer one from being empty, and a folder with contents can be
    // neither removed by a plain remove nor replaced by a rename.
    std::filesystem::create_directories(m_folder.Path() / SAVE::FILE / "in the way");
    AccountChange refused(data);
    data.GetAccount().RemoveGold(200);
    refused.Report("updateMoney.php?id=x&type=0&money=-200");
    EXPECT_FALSE(refused.Commit());
    // RemoveGold had brought 700 down to 500; the failed Commit goes back to 700, not to the 1000
    // of the first save.
    EXPECT_EQ(data.GetAccount().GetGold(), 700) << "the account as it stood";
    EXPECT_EQ(Requests(data.Reports()), std::vector<std::string>{"updateMoney.php?id=x&type=0&money=-300"});
    EXPECT_EQ(Requests(ReportOutbox::Load(m_folder.Path() / SAVE::REPORTS_FILE, std::nullopt, 1)),
              std::vector<std::string>{"updateMoney.php?id=x&type=0&money=-300"})
        << "nothing of the failed change on disk either";
}

}  // namespace
