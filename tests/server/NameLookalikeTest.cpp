// Names that look alike over HTTP on both stores: a name a reader could take for a registered
// one is taken, its owner may spell it either way, and a name must show something and neither
// begin nor end with white space.

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

constexpr const char* kTaken = "1003|";
constexpr const char* kAccepted = "1002|";

struct Spelling {
    const char* registered;  // by its owner
    std::string lookalike;
};

// Each is NFC already, so it is stored as it came.
const Spelling kLookalikes[] = {
    {"admin", "\xD0\xB0" "dmin"},                                             // a Cyrillic 'а'
    {"admin", "\xEF\xBD\x81\xEF\xBD\x84\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x8E"},  // full-width letters
    {"admin", "\xF0\x9D\x90\x9A\xF0\x9D\x90\x9D\xF0\x9D\x90\xA6\xF0\x9D\x90\xA2\xF0\x9D\x90\xA7"},  // mathematical bold
    {"admin", "adm\xC4\xB1n"},                                                // a dotless 'ı'
    {"admin", "ADMIN"},
    {"admin", "ad\xE3\x85\xA4min"},                                          // a Hangul filler inside
    {"admin", "adrnin"},                                                      // 'rn' for 'm'
    {"robot", "r\xCE\xBF" "bot"},                                            // a Greek omicron
    {"robot", "r0bot"},
};

using NameLookalikeTest = ServerTest;

TEST_P(NameLookalikeTest, ANameThatLooksLikeAnotherAccountsIsTaken) {
    ASSERT_EQ(RegisterName("owner-admin", "admin"), kAccepted);
    ASSERT_EQ(RegisterName("owner-robot", "robot"), kAccepted);
    for (const Spelling& each : kLookalikes) {
        EXPECT_EQ(RegisterName("other", each.lookalike), kTaken) << Encode(each.lookalike);
    }
    const auto other = Show("other");
    EXPECT_FALSE(other && other->name) << "no look-alike was registered";
}

TEST_P(NameLookalikeTest, AnAccountMaySpellItsOwnNameAnyWayThatLooksTheSame) {
    for (const Spelling& each : kLookalikes) {
        const std::string owner = std::string("owner-") + each.registered;
        ASSERT_EQ(RegisterName(owner, each.registered), kAccepted);
        EXPECT_EQ(RegisterName(owner, each.lookalike), kAccepted) << Encode(each.lookalike);
        EXPECT_EQ(Show(owner)->name, each.lookalike);
        EXPECT_EQ(RegisterName(owner, each.lookalike), kAccepted) << "the same spelling again";
        EXPECT_EQ(RegisterName("other", each.registered), kTaken) << "the first spelling is still held";
    }
}

TEST_P(NameLookalikeTest, NamesWithWhiteSpaceAtAnEdgeOrNothingVisibleAreRefused) {
    const std::string refused[] = {
        " Ann", "Ann ",
        "\xC2\xA0" "Ann", "Ann\xC2\xA0",              // no-break space
        "\xE3\x80\x80" "Ann", "Ann\xE3\x80\x80",      // ideographic space
        "\xE2\x80\x83" "Ann", "Ann\xE2\x80\xAF",      // em space, narrow no-break space
        "\xE1\x9A\x80" "Ann",                          // Ogham space mark
        "\xE3\x85\xA4", "\xE3\x85\xA4\xE3\x85\xA4",   // Hangul filler U+3164
        "\xEF\xBE\xA0",                                // half-width Hangul filler U+FFA0
        "\xE2\xA0\x80\xE2\xA0\x80",                   // blank Braille pattern U+2800
        "\xE1\x9E\xB4",                                // Khmer vowel U+17B4
        "\xE1\x85\x9F\xE1\x85\xA0",                   // Hangul choseong and jungseong fillers
        "\xCC\x81\xCC\x81",                            // combining acute accents alone
        "\xE2\x83\x9D",                                // an enclosing circle alone
        " \xE3\x85\xA4 ",                              // fillers and spaces
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(RegisterName("dev-blank", name), kTaken) << Encode(name);  // the one refusal reply
    }
    EXPECT_FALSE(Show("dev-blank")) << "a refused name creates no account";
}

TEST_P(NameLookalikeTest, OrdinaryNamesOfEveryScriptAreStillAccepted) {
    const std::string accepted[] = {
        "\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98",  // Korean
        "\xEB\xB0\x95\xEB\xAF\xBC\xEC\xA4\x80",  // Korean, another
        "Ren\xC3\xA9" "e", "Jos\xC3\xA9", "Zo\xC3\xAB",
        "12345", "Agent 007",
        "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",      // Cyrillic, Иван
        "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",  // Greek, Σοφία
    };
    int account = 0;
    for (const std::string& name : accepted) {
        const std::string id = "dev-" + std::to_string(++account);
        EXPECT_EQ(RegisterName(id, name), kAccepted) << Encode(name);
        EXPECT_EQ(Show(id)->name, name);
    }
}

TEST_P(NameLookalikeTest, OfLookAlikesRegisteredAtOnceOneIsAccepted) {
    constexpr int kRounds = 12;
    const std::string spellings[] = {"admin", "ADMIN", "\xD0\xB0" "dmin", "adm\xC4\xB1n"};
    std::atomic<int> accepted[kRounds] = {};
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < std::size(spellings); ++thread) {
        threads.emplace_back([&, thread] {
            auto client = LoopbackClient::Connect(Port());
            ASSERT_TRUE(client) << client.error();
            for (int round = 0; round < kRounds; ++round) {
                const std::string id = "t" + std::to_string(thread) + "r" + std::to_string(round);
                const auto reply = client->Get("/kestrune/updateName.php?id=" + id + "&name=" + Encode(spellings[thread] + std::to_string(round)));
                ASSERT_TRUE(reply && (reply->body == kAccepted || reply->body == kTaken)) << (reply ? reply->body : reply.error());
                if (reply->body == kAccepted) ++accepted[round];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int round = 0; round < kRounds; ++round) EXPECT_EQ(accepted[round], 1) << "round " << round;
}

// Two names that an older server registered side by side, though they look alike.
class OlderLookalikesTest : public OlderStoreTest {
public:
    OlderLookalikesTest() : OlderStoreTest(2, 3, kOlderNames) {}

private:
    static constexpr const char* kOlderNames =
        "INSERT INTO accounts (device_id, name, created) VALUES ('old-first', 'admin', 0); "
        "INSERT INTO accounts (device_id, name, created) VALUES ('old-second', '\xD0\xB0" "dmin', 0);";
};

TEST_P(OlderLookalikesTest, BothKeepTheirNamesAndTheFirstKeepsTheLook) {
    EXPECT_EQ(Show("old-first")->name, "admin");
    EXPECT_EQ(Show("old-second")->name, "\xD0\xB0" "dmin");
    EXPECT_EQ(RegisterName("old-second", "\xD0\xB0" "dmin"), kAccepted) << "its own name, again";
    EXPECT_EQ(RegisterName("old-first", "admin"), kAccepted);
    EXPECT_EQ(RegisterName("newcomer", "ADMIN"), kTaken);
    EXPECT_EQ(RegisterName("newcomer", "\xD0\xB0" "dmin"), kTaken);
    EXPECT_EQ(RegisterName("old-second", "ADMIN"), kTaken) << "the look is the first's";
    EXPECT_EQ(RegisterName("old-first", "ADMIN"), kAccepted);
    EXPECT_EQ(Show("old-second")->name, "\xD0\xB0" "dmin");
}

INSTANTIATE_TEST_SUITE_P(Stores, NameLookalikeTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);
INSTANTIATE_TEST_SUITE_P(Stores, OlderLookalikesTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
