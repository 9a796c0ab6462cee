// Saves holding what the format allows but the game never writes, each member out of range in
// turn, load as sound accounts that differ from what was saved only where it was unsound; saves
// the game writes load exactly as they were.

#include <gtest/gtest.h>

#include <string>

#include "state/AccountSoundness.h"
#include "state/DataManager.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/state/HostileAccounts.h"
#include "tests/state/SoundAccount.h"
#include "tests/state/StateTestSupport.h"

namespace {

using namespace hostile_accounts;

// The state root of the game's tables, saving into a folder of its own.
class AccountSoundness : public ::testing::Test {
protected:
    AccountSoundness() {
        DataManager::ResetInstanceForTests();
        DataManagerConfig config;
        config.resources = platform::TextResources(KESTRUNE_CONTENT_DIR);
        config.save = SaveSettings{SaveLocation::Desktop(m_folder.Path().string()), "GameCode"};
        config.nSystemLanguage = kDeviceLanguage;
        DataManager::Configure(config);
    }
    ~AccountSoundness() override { DataManager::ResetInstanceForTests(); }

    // The account a save holding this one loads as.
    static Account SavedAndLoaded(const Account& saved) {
        DataManager& data = DataManager::Instance();
        data.SetAccount(saved);
        EXPECT_TRUE(data.SaveGame());
        data.SetAccount(Account());
        EXPECT_TRUE(data.LoadGame());
        return data.GetAccount();
    }

    ScratchFolder m_folder{"kestrune-soundness"};
};

}  // namespace

TEST_F(AccountSoundness, EveryMemberOutOfRangeLoadsSoundAndOnlyItChanges) {
    ASSERT_EQ(sound_account::FirstUnsoundness(RichAccount(), GameWeapons()), "") << "the base of every case";
    for (const HostileCase& c : HostileCases()) {
        const Account hostile = Shaped(c.hostile);
        const Account loaded = SavedAndLoaded(hostile);
        EXPECT_EQ(sound_account::FirstUnsoundness(loaded, GameWeapons()), "") << c.what;
        EXPECT_TRUE(loaded == Shaped(c.sound)) << c.what << ": changed beyond what was unsound";
        Account again = loaded;
        MakeSound(again, GameWeapons(), kDeviceLanguage);
        EXPECT_TRUE(again == loaded) << c.what << ": a sound account is kept as it is";
    }
}

TEST_F(AccountSoundness, AccountsTheGameBuildsLoadExactlyAsSaved) {
    const struct {
        const char* what;
        Account account;
    } cases[] = {
        {"a new account", Account(GameWeapons(), kDeviceLanguage)},
        {"a new Korean account", Account(GameWeapons(), 23)},
        {"a new account of a language the device cannot name", Account(GameWeapons(), 42)},
        {"an account with every member changed", RichAccount()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SavedAndLoaded(c.account) == c.account) << c.what;
    }
}

TEST(AccountSoundnessOfFixtures, SavesOfTheReferenceSerializerAreKeptExactly) {
    // The reference wrote its fixtures with stand-in full durabilities, which its new characters
    // hold: with a table of those, every fixture is sound as it stands.
    const auto decode = [](const char* name) {
        platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(ReadBytes(SaveFixture(std::string(name) + ".bin")));
        EXPECT_TRUE(loaded) << name << ": " << loaded.error();
        return loaded ? loaded.value().data.m_Account : Account();
    };
    WeaponData standIn = GameWeapons();
    const Account fresh = decode("new");
    for (const InventoryWeapons& record : fresh.m_Player[0].m_InventoryWeapons) {
        if (record.nID != 0) standIn.SetDurability(record.nID, record.nDurability);
    }
    for (const char* name : {"new", "rich", "shared-strings", "new.arrays-full"}) {
        const Account fixture = decode(name);
        Account loaded = fixture;
        MakeSound(loaded, standIn, kDeviceLanguage);
        EXPECT_EQ(sound_account::FirstUnsoundness(loaded, standIn), "") << name;
        EXPECT_TRUE(loaded == fixture) << name;
    }
}

TEST(AccountSoundnessOfCharacters, MissingCharactersAreMadeAsANewAccountMakesThem) {
    const Account fresh(GameWeapons(), kDeviceLanguage);
    Account account = RichAccount();
    account.m_Player.resize(2);
    MakeSound(account, GameWeapons(), kDeviceLanguage);
    ASSERT_EQ(account.m_Player.size(), 4u);
    EXPECT_TRUE(account.m_Player[1] == RichAccount().m_Player[1]) << "a character there is kept";
    EXPECT_TRUE(account.m_Player[2] == fresh.m_Player[2]);
    EXPECT_TRUE(account.m_Player[3] == fresh.m_Player[3]);
    EXPECT_EQ(account.m_Player[3].GetID(), 1004);
}
