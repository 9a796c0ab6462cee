// The random box as a player opens it: paid for in gold or gems, or started by a video; one draw
// of the table, its count, what the account gains and what the reward popup shows; the draw
// table over many seeded draws; the shared display objects.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "lobby/RandomBoxItem.h"
#include "platform/ads/SimulatedAds.h"
#include "state/AccountChange.h"
#include "state/Contents.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "tests/lobby/ReportingLobbyFixture.h"

namespace {

// Opens boxes through the lobby's own buttons, then reads the result back from the screen and
// compares it with the account that DataManager holds. ShownReward turns the popup's text into an
// id and a count, DisplayOf turns that id into an object index, and ShownDisplays lists the
// objects really switched on, so text, picture and account are checked against one another. The
// table itself is tested twice, roll by roll without a lobby and by counting seeded draws. Tests
// that loop over cases end each case with Restart(), so every case opens its own lobby.
constexpr std::array kAttachments{6001, 6002, 6003, 6004, 7001, 7002};

// The display object of a reward id, -1 for none.
int DisplayOf(int id) {
    // The position in DISPLAY_IDS is also the number in the object's name, m_objRandomItem_N. It
    // does not follow the order of the ids: 6004 is object 2 and 6003 is object 3.
    for (size_t i = 0; i < RandomBoxItem::DISPLAY_IDS.size(); ++i) {
        if (RandomBoxItem::DISPLAY_IDS[i] == id) return static_cast<int>(i);
    }
    return -1;
}

// The default of id 0 means that no reward could be read. DisplayOf(0) is -1, which ShownDisplays
// never returns, so an unreadable line fails the display checks instead of passing unnoticed.
struct Reward {
    int id = 0;
    int count = 0;
};

class RandomBox : public ReportingLobbyFixture {
protected:
    Lobby& OpenStore(const std::function<void(Account&)>& shape) {
        Lobby& lobby = OpenLobby(shape);
        Tap("btn_Store");
        return lobby;
    }
    // The reward line "NAME x COUNT" read back as the reward's id and count.
    Reward ShownReward() const {
        const std::string line = TextOf("m_lbRandomItemComment");
        // The search runs from the end, so a name that itself contains " x " is still split at the
        // count. The count starts three characters later, after the separator.
        const size_t x = line.rfind(" x ");
        if (x == std::string::npos) return {};
        for (const int id : RandomBoxItem::DISPLAY_IDS) {
            if (DataManager::Instance().GetWeaponData().GetName(id) == line.substr(0, x)) {
                return {id, std::stoi(line.substr(x + 3))};
            }
        }
        return {};
    }
    // The display objects switched on, whether the popup is open or not.
    std::vector<int> ShownDisplays() const {
        // Indices are collected in ascending order, so the result can be compared directly with an
        // expected vector; a correct popup gives exactly one entry.
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(RandomBoxItem::DISPLAY_IDS.size()); ++i) {
            if (Object("m_objRandomItem_" + std::to_string(i)).IsActiveSelf()) shown.push_back(i);
        }
        return shown;
    }
};

TEST(RandomBoxDraw, EachDrawGivesTheRewardOfItsRowAndTheBandPaysInTheKindsCurrency) {
    // Each pair of rows holds the first and last roll of a band: 0-49, 50-74, 75-84, 85-89, 90-94,
    // 95-97 and 98-99, which is 50, 25, 10, 5, 5, 3 and 2 rolls out of 100. An edge moved by one
    // roll changes a row here. Only the band 50-74 depends on the kind of box.
    const struct {
        int r;
        int goldBox, gemBox, videoBox;
    } cases[] = {
        {0, 7001, 7001, 7001},    {49, 7001, 7001, 7001},   {50, 9999, 9998, 9999},   {74, 9999, 9998, 9999},
        {75, 7002, 7002, 7002},   {84, 7002, 7002, 7002},   {85, 6003, 6003, 6003},   {89, 6003, 6003, 6003},
        {90, 6001, 6001, 6001},   {94, 6001, 6001, 6001},   {95, 6002, 6002, 6002},   {97, 6002, 6002, 6002},
        {98, 6004, 6004, 6004},   {99, 6004, 6004, 6004},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RandomBoxItem::RewardOfDraw(c.r, RandomBoxItem::BOX_GOLD), c.goldBox) << c.r;
        EXPECT_EQ(RandomBoxItem::RewardOfDraw(c.r, RandomBoxItem::BOX_GEM), c.gemBox) << c.r;
        EXPECT_EQ(RandomBoxItem::RewardOfDraw(c.r, RandomBoxItem::BOX_VIDEO), c.videoBox) << c.r;
    }
}

TEST_F(RandomBox, TenThousandSeededDrawsPerKindFollowTheTable) {
    const Lobby& lobby = OpenLobby();
    RandomBoxItem& display = *lobby.m_RandomBoxItem.Get();
    constexpr int kDraws = 10000;
    constexpr double kChiSquareLimit = 22.458;  // 6 degrees of freedom, one chance in a thousand
    const struct {
        int kind;
        int currency, never;
    } kinds[] = {{RandomBoxItem::BOX_GOLD, 9999, 9998}, {RandomBoxItem::BOX_GEM, 9998, 9999}, {RandomBoxItem::BOX_VIDEO, 9999, 9998}};
    for (const auto& k : kinds) {
        // These chances are the band widths of the draw table divided by 100, so a change to the
        // bands has to be made here too. They add up to 1.
        const std::map<int, double> chance = {{7001, 0.50}, {k.currency, 0.25}, {7002, 0.10}, {6003, 0.05},
                                              {6001, 0.05}, {6002, 0.03},       {6004, 0.02}};
        std::map<int, int> seen;
        int wrongDisplays = 0;
        for (int i = 0; i < kDraws; ++i) {
            const int id = display.GetRandomItem(k.kind);
            ++seen[id];
            // Mismatches are counted and checked once after the loop, so a broken display gives
            // one failure per kind and not thousands. GetRandomItem both draws and switches the
            // display, which is why it can be checked right after the call.
            wrongDisplays += ShownDisplays() != std::vector<int>{DisplayOf(id)} ? 1 : 0;
        }
        double chiSquare = 0;
        for (const auto& [id, p] : chance) {
            const double expected = kDraws * p;
            // Each reward adds its squared distance from the expected count, divided by that
            // count. For 6004, 200 draws are expected; 230 seen would add 900 / 200 = 4.5 to the
            // sum.
            chiSquare += (seen[id] - expected) * (seen[id] - expected) / expected;
        }
        EXPECT_LT(chiSquare, kChiSquareLimit) << "kind " << k.kind;
        EXPECT_EQ(seen[k.never], 0) << "kind " << k.kind;
        // Reading seen with [] inserts a missing id with a zero, so by now the map holds the seven
        // ids of the table and the never id. A size above eight means that some other id was
        // drawn.
        EXPECT_EQ(seen.size(), chance.size() + (seen.contains(k.never) ? 1 : 0)) << "kind " << k.kind;
        EXPECT_EQ(wrongDisplays, 0) << "kind " << k.kind << ": the drawn reward's display alone is shown";
    }
}

TEST_F(RandomBox, EachWayToOpenPaysGrantsTheDrawnCountAndShowsIt) {
    // The currency won is the one the box is not paid in: a gold box pays 80 to 89 gems (9999), a
    // gem box 900 to 999 gold (9998). paymentReports lists what one opening must report, in order;
    // a gem payment makes two reports, the first with an amount of 0.
    const struct {
        const char* what;
        const char* button;  // nullptr: the reward of the box video
        int goldPrice, gemPrice;
        int currency, low, high;
        std::vector<std::string> paymentReports;
    } cases[] = {
        {"gold box", "btn_BuyRandomBoxGold", 1000, 0, 9999, 80, 89, {"type=0&money=-1000"}},
        {"gem box", "btn_BuyRandomBoxGem", 0, 100, 9998, 900, 999, {"type=2&money=0", "type=1&money=-100"}},
        {"video box", nullptr, 0, 0, 9999, 40, 49, {}},
    };
    constexpr int kOpens = 60;
    for (const auto& c : cases) {
        Lobby& lobby = OpenStore([](Account& account) {
            // Enough for all sixty openings even if nothing is won back: 60 gold boxes cost 60000
            // gold, 60 gem boxes 6000 gems.
            account.SetGold(100000);
            account.SetCash(10000);
        });
        std::map<int, int> won;
        for (int open = 0; open < kOpens; ++open) {
            // This has to be a copy, because the account changes when the box opens; the later
            // reference reads the live account.
            const Account before = DataManager::Instance().GetAccount();
            if (c.button != nullptr) Tap(c.button);
            else {
                // The change lives only in this block, so it has ended before the account is read
                // back below.
                AccountChange change(DataManager::Instance());
                lobby.OpenRandomBoxItem(RandomBoxItem::BOX_VIDEO, change);
            }
            const Account& after = DataManager::Instance().GetAccount();
            const Reward reward = ShownReward();
            ++won[reward.id];
            const std::string what = std::string(c.what) + " open " + std::to_string(open);
            ASSERT_TRUE(Shows("m_objBuyRandomItem") && lobby.m_bBuyRandomItem) << what;
            EXPECT_EQ(ShownDisplays(), std::vector<int>{DisplayOf(reward.id)}) << what;
            const bool attachment = reward.id != 9998 && reward.id != 9999;
            EXPECT_EQ(Shows("m_lbRandomItemComment2"), attachment) << what;
            if (attachment) {
                EXPECT_EQ(TextOf("m_lbRandomItemComment2"), lobby.GetText(1061)) << what;
            }
            // Winnings and price are kept apart. A gold box that gives 85 gems must leave gold
            // lower by 1000 and free gems higher by 85; won gems go to the free balance, while the
            // gem price comes off the other one.
            const int gold = reward.id == 9998 ? reward.count : 0;
            const int gems = reward.id == 9999 ? reward.count : 0;
            EXPECT_EQ(after.GetGold(), before.GetGold() - c.goldPrice + gold) << what;
            EXPECT_EQ(after.GetFreeCash(), before.GetFreeCash() + gems) << what;
            EXPECT_EQ(after.GetCash(), before.GetCash() - c.gemPrice) << what;
            if (attachment) {
                const InventoryWeapons was = before.GetPlayer().GetInvenWeapon(reward.id);
                const InventoryWeapons is = after.GetPlayer().GetInvenWeapon(reward.id);
                EXPECT_EQ(reward.count, 1) << what;
                EXPECT_FALSE(is.bLocked) << what;
                // An attachment still locked before the win keeps its stack and only loses the
                // lock; one already unlocked gains 1.
                EXPECT_EQ(is.nStack, was.bLocked ? was.nStack : was.nStack + 1) << what << ": a first win only unlocks";
            } else {
                EXPECT_EQ(reward.id, c.currency) << what;
                EXPECT_GE(reward.count, c.low) << what;
                EXPECT_LE(reward.count, c.high) << what;
            }
        }
        // Sixty openings should give about 15 currency rewards and 30 of 7001. The limits sit well
        // below that, yet ensure that both branches above were really exercised.
        EXPECT_GE(won[c.currency], 5) << c.what;
        EXPECT_GE(won[7001], 15) << c.what;
        // The file is read once, after the last opening, and must equal the account in memory.
        const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(m_folder.Path().string()));
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_EQ(saved.value().GetAccount(), DataManager::Instance().GetAccount()) << c.what << ": saved after each box";
        std::vector<std::string> payments;
        // The expected list is one opening's reports repeated sixty times: 60 entries for gold,
        // 120 for gems and none for the video. An extra report for a win would break the equality.
        for (int open = 0; open < kOpens; ++open) payments.insert(payments.end(), c.paymentReports.begin(), c.paymentReports.end());
        EXPECT_EQ(MoneyReports(), payments) << c.what << ": the winnings are not reported";
        Restart();
    }
}

TEST_F(RandomBox, AnAttachmentAt99StaysThereAndThePopupSaysNoneWasAdded) {
    OpenStore([](Account& account) {
        account.SetCash(100000);
        account.m_eLanguageOption = SystemLanguage::Korean;
        // Every attachment starts unlocked and at the limit, so whichever one is drawn has no room
        // left.
        for (const int id : kAttachments) {
            account.GetPlayer().LockInvenWeapon(id, false);
            account.GetPlayer().SetInvenWeaponStack(id, Contents::MAX_ATTATCH);
        }
    });
    int attachmentWins = 0;
    for (int open = 0; open < 30; ++open) {
        Tap("btn_BuyRandomBoxGem");
        const Reward reward = ShownReward();
        // 9998 is the gem box's currency reward; any other id read here is treated as an
        // attachment.
        if (reward.id == 9998) continue;
        ++attachmentWins;
        EXPECT_EQ(TextOf("m_lbRandomItemComment").substr(TextOf("m_lbRandomItemComment").size() - 4), " x 0");
        EXPECT_EQ(Current().GetInvenWeapon(reward.id).nStack, Contents::MAX_ATTATCH) << reward.id;
        EXPECT_EQ(TextOf("m_lbRandomItemComment2"), DataManager::Instance().GetTextData().GetComment_kr(1061).value_or("?"));
    }
    // About 22 of 30 draws should be attachments. Without this lower limit the test could pass
    // with the checks in the loop hardly run.
    EXPECT_GE(attachmentWins, 10);
}

TEST_F(RandomBox, AShortBalanceOpensNoBox) {
    // Each balance is one short of the price: 999 gold against 1000, and 50 + 49 = 99 gems against
    // 100. The other currency is plentiful, so it must not be used instead.
    const struct {
        const char* button;
        int gold, freeGems, paidGems;
        int text;
    } cases[] = {
        {"btn_BuyRandomBoxGold", 999, 5000, 5000, 1009},
        {"btn_BuyRandomBoxGem", 5000, 50, 49, 1010},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenStore([&](Account& account) {
            account.SetGold(c.gold);
            account.SetFreeCash(c.freeGems);
            account.SetCash(c.paidGems);
        });
        Tap(c.button);
        EXPECT_FALSE(Shows("m_objBuyRandomItem") || lobby.m_bBuyRandomItem) << c.button;
        EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(c.text)) << c.button;
        const Account& account = DataManager::Instance().GetAccount();
        EXPECT_EQ(account.GetGold(), c.gold) << c.button;
        EXPECT_EQ(account.GetFreeCash() + account.GetCash(), c.freeGems + c.paidGems) << c.button;
        EXPECT_TRUE(MoneyReports().empty()) << c.button;
        Restart();
    }
}

TEST_F(RandomBox, TheVideoButtonStartsTheBoxVideoAndTakesNothing) {
    const struct {
        platform::AdFill fill;
        int shown;
        bool noVideoText;
    } cases[] = {{platform::AdFill::Fill, 1, false}, {platform::AdFill::Empty, 0, true}};
    for (const auto& c : cases) {
        // The hook must be set before the lobby opens. It holds c by reference, which stays valid
        // because the lobby of this case opens within the same pass of the loop.
        m_beforeLobby = [&c](platform::Engine& engine) {
            engine.GetSimulatedAds().SetFill(platform::SimulatedAdKind::Rewarded, c.fill);
            // The video is skipped, so even the case that shows one must end without a reward
            // popup.
            engine.GetSimulatedAds().SetOutcome(platform::SimulatedAdKind::Rewarded, platform::AdOutcome::Skip);
        };
        Lobby& lobby = OpenStore([](Account& account) { account.SetGold(5000); });
        Tap("btn_BuyRandomBoxAD");
        RunFrames(4);
        EXPECT_EQ(m_engine->GetSimulatedAds().ShownCount(platform::SimulatedAdKind::Rewarded), c.shown);
        EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType == ADS_REWARD::e_RANDOMBOX, c.shown == 1);
        EXPECT_EQ(Shows("m_objMessageBox") && TextOf("m_lbMessage") == lobby.GetText(1029), c.noVideoText);
        EXPECT_FALSE(Shows("m_objBuyRandomItem"));
        EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 5000);
        Restart();
    }
}

TEST_F(RandomBox, ThePopupClosesAndANewBoxReplacesWhatItShows) {
    Lobby& lobby = OpenStore([](Account& account) { account.SetGold(100000); });
    Tap("btn_BuyRandomBoxGold");
    std::vector<std::string> lines = {TextOf("m_lbRandomItemComment")};
    // Half of all draws give 7001, so two boxes in a row often show the same line. Up to ten more
    // are bought until one differs; the gold covers them all.
    for (int open = 0; open < 10 && lines.back() == lines.front(); ++open) {
        Tap("btn_BuyRandomBoxGold");  // while the popup is open
        lines.push_back(TextOf("m_lbRandomItemComment"));
        EXPECT_EQ(ShownDisplays(), std::vector<int>{DisplayOf(ShownReward().id)});
    }
    EXPECT_NE(lines.back(), lines.front()) << "a later box shows its own reward";
    Tap("btn_BuyItemClose");
    EXPECT_FALSE(Shows("m_objBuyRandomItem"));
    EXPECT_FALSE(lobby.m_bBuyRandomItem);
}

TEST_F(RandomBox, TheDisplayShowsTheObjectOfAGivenRewardAndNoneForOtherIds) {
    const Lobby& lobby = OpenLobby();
    RandomBoxItem& display = *lobby.m_RandomBoxItem.Get();
    const struct {
        int id;
        std::vector<int> shown;
    } cases[] = {{6001, {0}}, {6002, {1}}, {6004, {2}}, {6003, {3}}, {7001, {4}}, {7002, {5}}, {9998, {6}},
                 {9999, {7}}, {0, {}},    {5001, {}},  {9997, {}},  {-1, {}}};
    for (const auto& c : cases) {
        // Object 7 is switched on first, so an id without a display must clear the old one, and a
        // valid id must replace it.
        display.ViewRewardItem(9999);  // something shown before
        display.ViewRewardItem(c.id);
        EXPECT_EQ(ShownDisplays(), c.shown) << c.id;
    }
}

}  // namespace
