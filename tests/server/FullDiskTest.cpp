// The real server over a SQLite file on a disk that fills up: writes are refused and /healthz
// says why, a server starts again while the disk is still full and serves what the file holds,
// and once space returns the writes succeed again without a restart. The disk is a 2 MiB tmpfs
// of the test's own, which only root may mount.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/http/LoopbackClient.h"
#include "tests/server/ServerChild.h"

namespace server::testing {
namespace {

constexpr const char* kHolder = "/kestrune/UpdateRank.php?id=holder&name=Holder&player=1&level=2&score=70&wave=3&kill=9&head=1";
constexpr const char* kHolderFirst = "1!Holder!1002!2!70!3!9!1\n";   // a score board row: place, name, ..., bests
constexpr const char* kHolderSecond = "2!Holder!1002!2!70!3!9!1\n";
constexpr int kWritesToFill = 2000;  // far more than a 2 MiB disk holds of new accounts' rows

// A small tmpfs mounted in a folder of its own, unmounted and removed at the end.
class SmallDisk {
public:
    // Nothing when the system refuses the mount (not root, or no tmpfs); reason says why.
    static std::unique_ptr<SmallDisk> Mount(std::string& reason) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-full-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return reason = "no temporary folder", nullptr;
        if (::mount("tmpfs", pattern.c_str(), "tmpfs", 0, "size=2m") != 0) {
            reason = "cannot mount a 2 MiB tmpfs (needs root): " + std::string(std::strerror(errno));
            std::filesystem::remove(pattern);
            return nullptr;
        }
        return std::unique_ptr<SmallDisk>(new SmallDisk(pattern));
    }
    ~SmallDisk() {
        ::umount2(m_folder.c_str(), MNT_DETACH);
        std::filesystem::remove(m_folder);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    std::filesystem::path Path(const char* name) const { return m_folder / name; }
    // Takes whatever space is left, in a file that grows until the disk refuses it.
    void Fill() const {
        std::ofstream filler(Path("filler"), std::ios::binary | std::ios::app);
        const std::string page(4096, '\0');
        while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {
        }
    }
    void Free() const { std::filesystem::remove(Path("filler")); }

private:
    explicit SmallDisk(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    std::filesystem::path m_folder;
};

// kestrune-server over the file, until Stop.
class RunningServer {
public:
    explicit RunningServer(const std::filesystem::path& database)
        : m_child(Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", database.string(), "--threads", "1"})) {
        m_started = StartUpText(m_child);
        const std::optional<std::uint16_t> port = PortAfter(m_started, "listening on 127.0.0.1:");
        if (!port) return;
        Result<LoopbackClient> client = LoopbackClient::Connect(*port);
        if (client) m_client.emplace(std::move(client).value());
    }
    ~RunningServer() { Stop(); }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    bool Serving() const { return m_client.has_value(); }
    const std::string& StartUp() const { return m_started; }

    HttpReply Get(const std::string& target) {
        const Result<HttpReply> reply = m_client->Get(target);
        EXPECT_TRUE(reply) << target << ": " << reply.error();
        return reply ? reply.value() : HttpReply{};
    }
    // Logs in new accounts until a login is refused; whether one was.
    bool WriteUntilRefused() {
        for (int i = 0; i < kWritesToFill; ++i) {
            if (Get("/kestrune/loginAccount.php?id=filler" + std::to_string(i) + "&ver=1.0.0&count=1&device=android").status == 500) {
                return true;
            }
        }
        return false;
    }
    // Stops it with SIGTERM; its exit status.
    int Stop() {
        if (m_child.pid < 0) return -1;
        m_client.reset();
        ::kill(m_child.pid, SIGTERM);
        ReadUntil(m_child.output, {});
        const int status = Finish(m_child);
        m_child.pid = -1;
        return status;
    }

private:
    Child m_child;
    std::string m_started;
    std::optional<LoopbackClient> m_client;
};

void ExpectCannotWrite(RunningServer& server) {
    ASSERT_TRUE(server.WriteUntilRefused()) << "the full disk took every write";
    const HttpReply health = server.Get("/healthz");
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(health.body, "store unavailable: store cannot write: sqlite: database or disk is full\n");
}

// How the first server stops: on the full disk, or after its space came back (then its last
// checkpoint succeeds and SQLite would remove the log's files, which a full disk cannot remake).
struct StopCase {
    const char* name;
    bool freedBeforeStop;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class FullDiskTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(FullDiskTest, WritesAreRefusedAServerStartsOnTheFullDiskAndWritesOnceSpaceReturns) {
    std::string reason;
    const std::unique_ptr<SmallDisk> disk = SmallDisk::Mount(reason);
    if (!disk) GTEST_SKIP() << reason;
    const std::filesystem::path database = disk->Path("kestrune.db");
    {
        RunningServer server(database);
        ASSERT_TRUE(server.Serving()) << server.StartUp();
        EXPECT_EQ(server.Get(kHolder).body, "1004|");
        disk->Fill();
        ExpectCannotWrite(server);
        if (GetParam().freedBeforeStop) disk->Free();
        EXPECT_EQ(server.Stop(), 0);
    }
    disk->Fill();  // with what the stopped server let go of
    RunningServer server(database);
    ASSERT_TRUE(server.Serving()) << "no start on a full disk: " << server.StartUp();
    EXPECT_EQ(server.Get("/kestrune/readRankList.php?id=holder&option=0").body, std::string("1001|") + kHolderFirst + kHolderFirst);
    ExpectCannotWrite(server);
    disk->Free();
    EXPECT_EQ(server.Get("/kestrune/UpdateRank.php?id=late&name=Late&player=0&level=1&score=90&wave=1&kill=1&head=0").body, "1004|");
    const HttpReply health = server.Get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "ok\n");
    EXPECT_EQ(server.Get("/kestrune/readRankList.php?id=holder&option=0").body,
              std::string("1001|") + kHolderSecond + "1!Late!1001!1!90!1!1!0\n" + kHolderSecond);
}

INSTANTIATE_TEST_SUITE_P(Stops, FullDiskTest,
                         ::testing::Values(StopCase{"OnTheFullDisk", false}, StopCase{"WithSpaceThenTheDiskFills", true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace server::testing
