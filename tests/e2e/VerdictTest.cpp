// The login's verdicts: the real server asks for a newer version or refuses a blocked account at
// once, even inside the tap lock; replies that only look like verdicts change nothing.

#include <gtest/gtest.h>

#include "net/ServerEndpoints.h"
#include "platform/xml/TextResources.h"
#include "state/Account.h"
#include "tables/WeaponData.h"
#include "tests/e2e/GameRun.h"
#include "tests/platform/LoopbackHttpServer.h"

namespace {

// Each test fixes what the login will be answered, launches the game and checks the scene it ends
// up in. Admin commands make the real server give its version and block verdicts, and those runs
// are judged half a second after launch. The parameterized test puts a loopback server in its
// place, which answers the same login request with a fixed body, and looks after 4 seconds. The
// "WWW Ok!" line in the run's log shows which reply the game acted on.
constexpr const char* kVerdictAtOnce =
    "wait 0.5\n"
    "dump\n";

using Verdicts = GameRun;

TEST_F(Verdicts, AnOutdatedClientIsSentToTheVersionUpdateInsideTheTapLock) {
    ASSERT_TRUE(m_server.Running());
    ASSERT_EQ(m_server.Admin("min-version 1.2.0"), 0);
    const RunOutcome run = Play(kVerdictAtOnce + std::string("expect-scene VersionUpdate\n"));
    ASSERT_EQ(run.status, 0) << run.err;
    // A reply is an id and a payload with "|" between them. The payload 999 leads to VersionUpdate
    // and 1000 to the blocked scene.
    EXPECT_TRUE(Contains(run.log, "WWW Ok!: 0|999"));
    EXPECT_TRUE(Contains(run.out, "A newer version of the game is out."));
    EXPECT_TRUE(ReadSave()) << "the account was made before the verdict";
}

TEST_F(Verdicts, ABlockedAccountIsShownTheBlockedScreenInItsLanguage) {
    ASSERT_TRUE(m_server.Running());
    ASSERT_EQ(Play("frames 5\n", {.deviceId = "cheater"}).status, 0);  // the server learns the account
    ASSERT_EQ(m_server.Admin("block cheater"), 0);

    const RunOutcome english = Play(kVerdictAtOnce + std::string("expect-scene blocked\n"), {.deviceId = "cheater"});
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_TRUE(Contains(english.out, "This account has been blocked."));

    // The same blocked device starts again with language 23: the verdict stays and only the text
    // changes.
    const RunOutcome korean =
        Play(kVerdictAtOnce + std::string("expect-scene blocked\n"), {.deviceId = "cheater", .language = 23});
    ASSERT_EQ(korean.status, 0) << korean.err;
    EXPECT_TRUE(Contains(korean.out, "이 계정은 이용이 정지되었습니다."));

    // A device id that was not blocked is still on the title at the same moment, so the block
    // holds for one account and not for the whole server.
    EXPECT_EQ(Play(kVerdictAtOnce + std::string("expect-scene Title\n"), {.deviceId = "honest"}).status, 0);
}

struct CannedReply {
    const char* what;   // names the case
    const char* body;
    const char* scene;  // where the game is 4 s after launch
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages; without it the struct would appear as raw bytes.
void PrintTo(const CannedReply& c, std::ostream* out) { *out << c.what; }

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second testing::Test base
// beside the one GameRun already has.
class CannedVerdict : public GameRun, public ::testing::WithParamInterface<CannedReply> {};

TEST_P(CannedVerdict, OnlyTheExactPayloadDecides) {
    LoopbackHttpServer canned;
    const std::string base = canned.Url("/kestrune/");
    // The login a new account sends, answered with the case's body.
    const Account fresh(WeaponData(platform::TextResources::Default()), 10);
    // The address is built by the game's own ServerEndpoints from the device id and a fresh
    // account's count, so it has to equal the request the run will send. The route takes only the
    // part from "/kestrune/" on, without the host.
    const std::string login = ServerEndpoints(base).LoginAccount("canned-device", fresh.m_nCount);
    LoopbackHttpServer::Reply reply;
    reply.body = GetParam().body;
    canned.Route(login.substr(login.find("/kestrune/")), reply);

    const RunOutcome run = Play("wait 4\nexpect-scene " + std::string(GetParam().scene) + "\n",
                                {.deviceId = "canned-device", .serverUrl = base});
    EXPECT_EQ(run.status, 0) << run.err << run.log;
    // Shows that the body really reached the game. Without this check the cases that expect Title
    // would also pass if the login had got no answer.
    EXPECT_TRUE(Contains(run.log, std::string("WWW Ok!: ") + GetParam().body));
}

// The id must be a number, but its value does not matter. The payload is the text between the
// first separator and a second one, if there is one, and must match to the character: "0|999|1000"
// is decided by 999, while "0|0999" and "0|1000 " decide nothing.
INSTANTIATE_TEST_SUITE_P(
    Replies, CannedVerdict,
    ::testing::Values(CannedReply{"a newer version", "0|999", "VersionUpdate"},
                      CannedReply{"blocked under any id", "7|1000", "blocked"},
                      CannedReply{"a payload with a space after it", "0|1000 ", "Title"},
                      CannedReply{"a payload with a leading zero", "0|0999", "Title"},
                      CannedReply{"no separator", "999", "Title"},
                      CannedReply{"text after a second separator", "0|999|1000", "VersionUpdate"},
                      CannedReply{"an id that is not a number", "x|999", "Title"}));

}  // namespace
