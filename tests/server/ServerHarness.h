#pragma once
// A game server running in the test process on an ephemeral loopback port, over a fresh store
// of either kind: a SQLite file in a temporary folder, or a schema of its own in the PostgreSQL
// database named by KESTRUNE_TEST_PG (scripts/with-postgres provides one).

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/CommandLine.h"
#include "server/GameService.h"
#include "server/Metrics.h"
#include "server/ServerFront.h"
#include "server/Store.h"
#include "server/http/HttpServer.h"
#include "server/http/LoopbackClient.h"

namespace server::testing {

enum class StoreKind { Sqlite, Postgres };

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);

// Where one test's data lives; removed again when the place is destroyed.
class StorePlace {
public:
    // Nothing when the kind cannot run here; reason says why.
    static std::unique_ptr<StorePlace> Create(StoreKind kind, std::string& reason);
    ~StorePlace();

    const StoreChoice& choice() const { return m_choice; }

private:
    StoreChoice m_choice;
    std::string m_folder;  // SQLite: the temporary folder
    std::string m_schema;  // PostgreSQL: the schema, dropped afterwards
    std::string m_adminConninfo;
};

// Runs a server for each test over a fresh store of the parameter's kind, with one listener as
// kestrune-server has without --metrics-listen: the game's paths, and the operator's for loopback.
class ServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartServer();
    void StopServer();
    void Restart();
    void RestartWithIoThreads(unsigned threads);  // 2 until this is called

    // One request on the test's keep-alive connection; a transport failure fails the test.
    HttpReply Get(const std::string& target);
    std::string Body(const std::string& target);  // expects 200

    // The endpoints with the values the game sends.
    std::string Login(const std::string& id, const std::string& version = "1.0.0", int count = 999);
    std::string SubmitRank(const std::string& id, const std::string& name, int score, int wave, int kills, int head = 0, int slot = 0,
                           int level = 1);
    std::string ReadBoard(const std::string& id, int option);
    std::string RegisterName(const std::string& id, const std::string& name);

    std::optional<AccountView> Show(const std::string& id);
    int Admin(AdminAction action, const std::string& argument);

    Store& store() { return *m_store; }
    std::uint16_t Port() const { return m_http->Port(); }
    void Advance(std::int64_t ms) { m_nowMs += ms; }
    std::int64_t Now() const { return m_nowMs; }

    std::unique_ptr<StorePlace> m_place;

private:
    std::atomic<std::int64_t> m_nowMs{1'700'000'000'000};  // the fake clock the service reads
    unsigned m_ioThreads = 2;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GameService> m_service;
    std::unique_ptr<Metrics> m_metrics;
    std::unique_ptr<ServerFront> m_front;
    std::unique_ptr<HttpServer> m_http;
    std::optional<LoopbackClient> m_client;
};

// Runs the server over a store as an older server left it: brought up to the given schema
// version of its kind (the two stores number their versions apart), then `sql` run on it.
class OlderStoreTest : public ServerTest {
protected:
    OlderStoreTest(std::size_t sqliteVersion, std::size_t pgVersion, const char* sql)
        : m_sqliteVersion(sqliteVersion), m_pgVersion(pgVersion), m_sql(sql) {}
    void SetUp() override;

private:
    void WriteOlderStore();

    std::size_t m_sqliteVersion;
    std::size_t m_pgVersion;
    const char* m_sql;
};

// Percent-encodes a query value as the game does (RFC 3986, unreserved characters kept).
std::string Encode(std::string_view value);

}  // namespace server::testing
