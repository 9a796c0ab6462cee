// The kestrune-server executable as an operator runs it: it serves until SIGTERM, exits cleanly,
// and its admin command reads what the served game wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>

#include "server/http/LoopbackClient.h"
#include "tests/server/ServerChild.h"
#include "tests/server/ServerHarness.h"

namespace server {
namespace {

using testing::Child;
using testing::Finish;
using testing::ListeningPort;
using testing::PortAfter;
using testing::ReadUntil;
using testing::Spawn;
using testing::StartUpText;

// Runs the server executable as child processes and judges it from outside: by its exit status,
// what it prints and its replies over loopback connections. A serving test spawns the server,
// reads the port from its start-up text, connects and sends requests, then sends SIGTERM, reads up
// to "stopped" and collects the exit status. The arguments ask for port 0, which lets the system
// pick a free port, so nothing can connect before that text has been read. What one process writes
// reaches another through the database they share, a SQLite file or a PostgreSQL schema.
struct Finished {
    // Stays -1 until the child has been collected; a normal exit gives 0 to 255, so a struct that
    // was never filled cannot pass for success.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command that ends by itself (it writes less than a pipe holds), its two streams apart.
Finished RunToEnd(const std::vector<std::string>& args) {
    // The true gives standard error a stream of its own, child.errors, so a test can tell which of
    // the two a text went to.
    Child child = Spawn(args, true);
    Finished finished;
    // The streams are read one after the other. A child that filled its error pipe would block on
    // that write while this side still waited for output, hence the limit on what the command may
    // write.
    finished.out = ReadUntil(child.output, {});
    finished.err = ReadUntil(child.errors, {});
    finished.status = Finish(child);
    return finished;
}

TEST(ServerProcessTest, HelpGoesToStandardOutputAndAUsageErrorToStandardError) {
    // Four runs: each spelling of the option, alone and after "admin". All must exit with 0 and
    // print the same usage, server options included.
    for (const char* help : {"--help", "-h"}) {
        for (const bool admin : {false, true}) {
            std::vector<std::string> args{KESTRUNE_SERVER_EXE};
            if (admin) args.emplace_back("admin");
            args.emplace_back(help);
            const Finished run = RunToEnd(args);
            EXPECT_EQ(run.status, 0) << help << (admin ? " after admin" : "") << ": " << run.err;
            EXPECT_TRUE(run.out.starts_with("usage: kestrune-server")) << run.out;
            EXPECT_NE(run.out.find("--max-connections N"), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
    // A bad value exits with 64, the usage error of sysexits.h, and names the fault ahead of the
    // usage text.
    const Finished wrong = RunToEnd({KESTRUNE_SERVER_EXE, "--threads", "none"});
    EXPECT_EQ(wrong.status, 64);
    EXPECT_EQ(wrong.out, "");
    EXPECT_TRUE(wrong.err.starts_with("kestrune-server: --threads takes a number from 1 to 256\nusage: kestrune-server")) << wrong.err;
}

TEST(ServerProcessTest, ServesUntilTerminatedAndTheAdminCommandReadsTheResult) {
    // The process id in the name keeps two test runs on one machine out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-process-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string db = (folder / "game.db").string();

    Child server = Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db, "--threads", "2"});
    const auto port = ListeningPort(server);
    ASSERT_TRUE(port);

    auto client = LoopbackClient::Connect(*port);
    ASSERT_TRUE(client) << client.error();
    // The count=3 sent here and the name set next are what the admin command must print later as
    // "counter: 3" and "name: Proc".
    EXPECT_EQ(client->Get("/kestrune/loginAccount.php?id=proc-1&ver=1.0.0&count=3&device=android")->body, "0|0");
    EXPECT_EQ(client->Get("/kestrune/updateName.php?id=proc-1&name=Proc")->body, "1002|");

    // Must start while the first server still has the file open. It is sent no signal: it has to
    // give up by itself with status 1.
    Child busy = Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db});
    EXPECT_NE(ReadUntil(busy.output, "\n").find("another server process"), std::string::npos);
    EXPECT_EQ(Finish(busy), 1);

    ASSERT_EQ(::kill(server.pid, SIGTERM), 0);
    // The client's connection is still open and idle at the signal, so this checks that shutdown
    // closes such connections rather than waiting for the client.
    EXPECT_TRUE(client->ServerClosed());
    const std::string rest = ReadUntil(server.output, "stopped");
    EXPECT_EQ(Finish(server), 0) << rest;

    // The server has already exited, so what this command shows was read from the file and not
    // from a running process.
    Child admin = Spawn({KESTRUNE_SERVER_EXE, "admin", "--db", db, "show", "proc-1"});
    const std::string shown = ReadUntil(admin.output, "reports: 0");
    EXPECT_EQ(Finish(admin), 0) << shown;
    EXPECT_NE(shown.find("name: Proc\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("counter: 3\n"), std::string::npos) << shown;

    // An unknown action ends like a bad option, with status 64 and the usage text after the
    // reason.
    Child usage = Spawn({KESTRUNE_SERVER_EXE, "admin", "--db", db, "forget", "proc-1"});
    EXPECT_NE(ReadUntil(usage.output, "usage:").find("unknown admin action forget"), std::string::npos);
    EXPECT_EQ(Finish(usage), 64);
    std::filesystem::remove_all(folder);
}

TEST(ServerProcessTest, MetricsListenGivesTheOperatorsPathsAListenerOfTheirOwn) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-metrics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Child server = Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--metrics-listen", "127.0.0.1:0", "--db",
                          (folder / "game.db").string(), "--threads", "1"});
    // One read of the start-up text: both lines may come in one chunk of the pipe.
    const std::string said = StartUpText(server);
    const auto watchPort = PortAfter(said, "metrics and health on 127.0.0.1:");
    const auto gamePort = PortAfter(said, "listening on 127.0.0.1:");
    ASSERT_TRUE(watchPort && gamePort) << said;
    auto watch = LoopbackClient::Connect(static_cast<std::uint16_t>(*watchPort));
    auto game = LoopbackClient::Connect(*gamePort);
    ASSERT_TRUE(watch && game);
    EXPECT_EQ(game->Get("/kestrune/loginAccount.php?id=m&ver=1.0.0&count=1&device=android")->body, "0|0");
    // With a listener of their own, the operator's paths are gone from the game's port, even for a
    // loopback client.
    EXPECT_EQ(game->Get("/metrics")->status, 404);
    EXPECT_EQ(watch->Get("/healthz")->body, "ok\n");
    const std::string metrics = watch->Get("/metrics")->body;
    // Exactly 1, because one login was sent above; another login before this read would change the
    // number.
    EXPECT_NE(metrics.find("kestrune_requests_total{endpoint=\"loginAccount.php\"} 1\n"), std::string::npos) << metrics;
    // Both clients are connected at this point, so a gauge that included the operator's listener
    // would read 2.
    EXPECT_NE(metrics.find("kestrune_open_connections 1\n"), std::string::npos) << "the game's connection only\n" << metrics;
    ASSERT_EQ(::kill(server.pid, SIGTERM), 0);
    const std::string rest = ReadUntil(server.output, "stopped");
    EXPECT_EQ(Finish(server), 0) << rest;
    std::filesystem::remove_all(folder);
}

TEST(ServerProcessTest, TwoProcessesOnOneDatabaseShareNamesAndBoards) {
    std::string reason;
    // Declared before the servers and clients, so it is destroyed after them; its destructor drops
    // the schema they use, and conninfo below refers into it.
    const auto place = testing::StorePlace::Create(testing::StoreKind::Postgres, reason);
    if (!place) GTEST_SKIP() << reason;
    const std::string& conninfo = *place->choice().pgConninfo;
    std::vector<Child> servers;
    std::vector<LoopbackClient> clients;
    for (int i = 0; i < 2; ++i) {
        servers.push_back(Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--pg", conninfo, "--threads", "2"}));
        const auto port = ListeningPort(servers.back());
        ASSERT_TRUE(port);
        auto client = LoopbackClient::Connect(*port);
        ASSERT_TRUE(client) << client.error();
        clients.push_back(std::move(client).value());
    }
    // References are taken only after the loop, since a push_back that grows the vector would
    // leave earlier ones dangling.
    LoopbackClient& first = clients[0];
    LoopbackClient& second = clients[1];
    EXPECT_EQ(first.Get("/kestrune/updateName.php?id=one&name=Shared")->body, "1002|");
    EXPECT_EQ(second.Get("/kestrune/updateName.php?id=two&name=Shared")->body, "1003|") << "taken through the other process";
    // One and three tie on score, one first; two leads, though it reports through the other process.
    EXPECT_EQ(first.Get("/kestrune/UpdateRank.php?id=one&name=x&player=0&level=1&score=50&wave=2&kill=9&head=0")->body, "1004|");
    EXPECT_EQ(second.Get("/kestrune/UpdateRank.php?id=two&name=Two&player=1&level=1&score=70&wave=1&kill=9&head=0")->body, "1004|");
    EXPECT_EQ(second.Get("/kestrune/UpdateRank.php?id=three&name=Tri&player=2&level=1&score=50&wave=3&kill=9&head=0")->body, "1004|");
    // The reader's own row comes first, then the top rows. Fields are rank, name, 1001 plus the
    // player number, level, score, wave, kills and head, so player=2 shows as 1003. Account one
    // appears as "Shared", its registered name, not the "x" its report carried. Three reached a
    // higher wave than one but stays behind it: the tie goes to the earlier report.
    EXPECT_EQ(first.Get("/kestrune/readRankList.php?id=three&option=0")->body,
              "1001|3!Tri!1003!1!50!3!9!0\n1!Two!1002!1!70!1!9!0\n2!Shared!1001!1!50!2!9!0\n3!Tri!1003!1!50!3!9!0\n");
    // Nine comparisons. One reported through the first process, two and three through the second,
    // so neither can answer correctly from its own requests alone.
    for (const char* id : {"one", "two", "three"}) {
        for (int board = 0; board < 3; ++board) {
            const std::string target = "/kestrune/readRankList.php?id=" + std::string(id) + "&option=" + std::to_string(board);
            EXPECT_EQ(first.Get(target)->body, second.Get(target)->body) << target;
        }
    }
    // Changes through one process show at once in the top rows the other has read before.
    const std::string board = "/kestrune/readRankList.php?id=three&option=0";
    // The first process has already read this board with the name "Two", so a copy kept from that
    // read would fail the next check.
    EXPECT_EQ(second.Get("/kestrune/updateName.php?id=two&name=Deux")->body, "1002|");
    EXPECT_EQ(first.Get(board)->body,
              "1001|3!Tri!1003!1!50!3!9!0\n1!Deux!1002!1!70!1!9!0\n2!Shared!1001!1!50!2!9!0\n3!Tri!1003!1!50!3!9!0\n");
    // A score of 60 passes one's 50, so three moves from rank 3 to 2 and one drops to 3; three's
    // own row must change along with the top rows.
    EXPECT_EQ(second.Get("/kestrune/UpdateRank.php?id=three&name=Tri&player=2&level=4&score=60&wave=3&kill=9&head=0")->body, "1004|");
    EXPECT_EQ(first.Get(board)->body,
              "1001|2!Tri!1003!4!60!3!9!0\n1!Deux!1002!1!70!1!9!0\n2!Tri!1003!4!60!3!9!0\n3!Shared!1001!1!50!2!9!0\n");
    EXPECT_EQ(second.Get(board)->body, first.Get(board)->body);
    // Both servers are stopped and collected here, before the schema is dropped at the end of the
    // test.
    for (Child& server : servers) {
        ASSERT_EQ(::kill(server.pid, SIGTERM), 0);
        const std::string rest = ReadUntil(server.output, "stopped");
        EXPECT_EQ(Finish(server), 0) << rest;
    }
}

}  // namespace
}  // namespace server
