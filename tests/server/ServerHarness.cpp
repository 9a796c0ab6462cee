/*
 * Gives each test a store of its own and a server running over it in the test's process.
 * StorePlace makes the temporary folder or PostgreSQL schema and removes it when destroyed.
 * StartServer stacks store, service, metrics, front, HTTP server and client on it, and StopServer
 * takes them down while the place, and so the data, stays. The request helpers build a target and
 * send it through that one client, while Show and Admin go to the store directly.
 */
#include "tests/server/ServerHarness.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "server/AdminCommand.h"
#include "server/OpenStore.h"
#include "server/pg/Pg.h"
#include "server/pg/PgSchema.h"
#include "server/sqlite/SqliteSchema.h"

namespace server::testing {

namespace {

// Random names keep test runs that share a temporary folder or a database out of each other's way.
std::string RandomSuffix() {
    std::random_device device;
    std::ostringstream text;
    text << std::hex << device() << device();
    return text.str();
}

Status RunSql(const std::string& conninfo, const std::string& sql) {
    auto connection = pg::Connection::Open(conninfo, {});
    if (!connection) return Status::Fail(connection.error());
    return connection.value()->RunScript(sql);
}

}  // namespace

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

std::unique_ptr<StorePlace> StorePlace::Create(StoreKind kind, std::string& reason) {
    auto place = std::unique_ptr<StorePlace>(new StorePlace());
    if (kind == StoreKind::Sqlite) {
        place->m_folder = (std::filesystem::temp_directory_path() / ("kestrune-server-test-" + RandomSuffix())).string();
        std::filesystem::create_directories(place->m_folder);
        place->m_choice.sqlitePath = place->m_folder + "/kestrune.db";
        return place;
    }
    const char* base = std::getenv("KESTRUNE_TEST_PG");
    // An empty variable counts as unset. The reason goes back to the caller, which skips the test
    // instead of failing it.
    if (base == nullptr || *base == '\0') {
        reason = "KESTRUNE_TEST_PG is not set; run through scripts/with-postgres (scripts/test does) to test the PostgreSQL store";
        return nullptr;
    }
    place->m_adminConninfo = base;
    place->m_schema = "test_" + RandomSuffix();  // hex digits only: a safe identifier
    const Status created = RunSql(place->m_adminConninfo, "CREATE SCHEMA " + place->m_schema);
    if (!created) {
        reason = "cannot prepare a test schema: " + created.error();
        return nullptr;
    }
    // The search path travels in the connection string, so whoever connects with it finds
    // unqualified table names in the test's schema.
    place->m_choice.pgConninfo = place->m_adminConninfo + " options='-csearch_path=" + place->m_schema + "'";
    return place;
}

// Whichever name was set tells what to remove. CASCADE is needed because the schema still holds
// the store's tables.
StorePlace::~StorePlace() {
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    if (!m_schema.empty()) RunSql(m_adminConninfo, "DROP SCHEMA " + m_schema + " CASCADE");
}

void ServerTest::SetUp() {
    std::string reason;
    m_place = StorePlace::Create(GetParam(), reason);
    if (!m_place) GTEST_SKIP() << reason;
    StartServer();
}

// GoogleTest calls this after a skipped SetUp too, when there is no server; resetting empty
// pointers does nothing. The server stops first, since dropping the place deletes the data under
// it.
void ServerTest::TearDown() {
    StopServer();
    m_place.reset();
}

void ServerTest::StartServer() {
    auto opened = OpenStore(m_place->choice(), StoreUse::Serve, m_ioThreads);
    ASSERT_TRUE(opened) << opened.error();
    m_store = std::move(opened).value();
    // The service takes its time from m_nowMs at each call, so a test can move the clock while the
    // server runs.
    m_service = std::make_unique<GameService>(*m_store, [this] { return m_nowMs.load(); });
    HttpOptions options;
    options.port = 0;
    options.threads = m_ioThreads;
    m_metrics = std::make_unique<Metrics>();
    m_store->ObserveCommits([metrics = m_metrics.get()](std::chrono::nanoseconds took) { metrics->CountCommit(took); });
    // The handler needs the front before the HTTP server exists, so the count is looked up when
    // asked for and is 0 until m_http is set.
    m_front = std::make_unique<ServerFront>(*m_service, *m_store, *m_metrics, [this] { return m_http ? m_http->OpenConnections() : 0; });
    auto http = HttpServer::Start(options, m_front->Handler(FrontRole::GameAndLoopbackOperator));
    ASSERT_TRUE(http) << http.error();
    m_http = std::move(http).value();
    auto client = LoopbackClient::Connect(m_http->Port());
    ASSERT_TRUE(client) << client.error();
    m_client.emplace(std::move(client).value());
}

// Takes things down from the outside in: the HTTP server goes before the front whose handler it
// calls, and the store goes last.
void ServerTest::StopServer() {
    m_client.reset();
    m_http.reset();
    m_front.reset();
    m_metrics.reset();
    m_service.reset();
    m_store.reset();
}

// What was stored survives, while the metrics start again from zero and the client gets a new
// connection.
void ServerTest::Restart() {
    StopServer();
    StartServer();
}

void ServerTest::RestartWithIoThreads(unsigned threads) {
    // Sets the threads of the HTTP server and the number given to OpenStore, and stays in force
    // for later restarts.
    m_ioThreads = threads;
    Restart();
}

void OlderStoreTest::SetUp() {
    std::string reason;
    m_place = StorePlace::Create(GetParam(), reason);
    if (!m_place) GTEST_SKIP() << reason;
    // A failed ASSERT returns from WriteOlderStore alone; this check ends SetUp as well, before a
    // server starts on a half-written store.
    ASSERT_NO_FATAL_FAILURE(WriteOlderStore());
    StartServer();
}

// Builds the schema up to an older version, numbered separately for each kind of store, then adds
// the test's rows. The connection closes on return, before the server opens the store.
void OlderStoreTest::WriteOlderStore() {
    if (GetParam() == StoreKind::Sqlite) {
        auto database = sqlite::Database::Open(m_place->choice().sqlitePath);
        ASSERT_TRUE(database) << database.error();
        ASSERT_TRUE(sqlite::PrepareSchema(database.value(), m_sqliteVersion));
        ASSERT_TRUE(database->Execute(m_sql));
        return;
    }
    auto connection = pg::Connection::Open(*m_place->choice().pgConninfo, {});
    ASSERT_TRUE(connection) << connection.error();
    ASSERT_TRUE(pg::PrepareSchema(*connection.value(), m_pgVersion));
    ASSERT_TRUE(connection.value()->RunScript(m_sql));
}

// A failed request is reported here and gives a default reply, so the calling test runs on to its
// own checks.
HttpReply ServerTest::Get(const std::string& target) {
    if (!m_client) return {};
    Result<HttpReply> reply = m_client->Get(target);
    EXPECT_TRUE(reply) << target << ": " << reply.error();
    return reply ? std::move(reply).value() : HttpReply{};
}

std::string ServerTest::Body(const std::string& target) {
    const HttpReply reply = Get(target);
    EXPECT_EQ(reply.status, 200) << target << ": " << reply.body;
    return reply.body;
}

// The id is encoded but the version is not, so it must already be fit for a URL.
std::string ServerTest::Login(const std::string& id, const std::string& version, int count) {
    return Body("/kestrune/loginAccount.php?id=" + Encode(id) + "&ver=" + version + "&count=" + std::to_string(count) + "&device=android");
}

std::string ServerTest::SubmitRank(const std::string& id, const std::string& name, int score, int wave, int kills, int head, int slot,
                                   int level) {
    return Body("/kestrune/UpdateRank.php?id=" + Encode(id) + "&name=" + Encode(name) + "&player=" + std::to_string(slot) +
                "&level=" + std::to_string(level) + "&score=" + std::to_string(score) + "&wave=" + std::to_string(wave) +
                "&kill=" + std::to_string(kills) + "&head=" + std::to_string(head));
}

std::string ServerTest::ReadBoard(const std::string& id, int option) {
    return Body("/kestrune/readRankList.php?id=" + Encode(id) + "&option=" + std::to_string(option));
}

std::string ServerTest::RegisterName(const std::string& id, const std::string& name) {
    return Body("/kestrune/updateName.php?id=" + Encode(id) + "&name=" + Encode(name));
}

// A store error also gives nullopt, but it fails the test first, which sets it apart from an
// account that does not exist.
std::optional<AccountView> ServerTest::Show(const std::string& id) {
    Result<std::optional<AccountView>> found = m_store->FindAccount(id, 50);
    EXPECT_TRUE(found) << found.error();
    return found ? std::move(found).value() : std::nullopt;
}

// Works on the running server's store and returns the command's result; the text it prints is
// dropped.
int ServerTest::Admin(AdminAction action, const std::string& argument) {
    std::ostringstream out;
    std::ostringstream err;
    return RunAdmin({m_place->choice(), action, argument}, *m_store, out, err);
}

std::string Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        // isalnum is undefined for negative values, and the shift below needs 0 to 255, so a char
        // that may be signed is converted first.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first, then low: the byte 0xC3 gives 12 and 3, written %C3. A letter of
            // several UTF-8 bytes becomes several such groups.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

}  // namespace server::testing
