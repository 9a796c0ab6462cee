// Load benchmark of the game server: seeds a million players into each store, starts the server
// on loopback and drives every endpoint with several keep-alive connections of its own, then
// prints requests per second and p50/p99 latency per endpoint. On PostgreSQL it then starts two
// kestrune-server processes on the same database and drives both at once.
//
//   server_bench [--players N] [--seconds S] [--connections C] [--threads T] [--store sqlite|pg|both]
//                [--endpoint NAME]   (one endpoint only, e.g. updateMoney)
//
// The PostgreSQL run needs KESTRUNE_TEST_PG, as scripts/with-postgres provides:
//   scripts/with-postgres build/release/bench/server/server_bench

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/ServerProcess.h"
#include "server/GameService.h"
#include "server/Metrics.h"
#include "server/OpenStore.h"
#include "server/ServerFront.h"
#include "server/TextRules.h"
#include "server/http/HttpServer.h"
#include "server/http/LoopbackClient.h"
#include "server/pg/Pg.h"

namespace {

using Clock = std::chrono::steady_clock;

// The load a run applies, with defaults for options not given. Connections is per server and
// threads is per server, so the run with two processes puts twice the connections and twice the
// I/O threads on the database.
struct Settings {
    int players = 1'000'000;
    double seconds = 2.0;
    int connections = 16;
    int threads = 4;
    bool sqlite = true;
    bool postgres = true;
    std::string endpoint;  // empty: all of them
};

// Makes the target of request `n` on one connection; `random` belongs to that connection.
using TargetMaker = std::function<std::string(std::mt19937& random, int connection, long n)>;

// One kind of request and the test its replies must pass. Its endpoint text is both the row label
// and the word that --endpoint is compared with, letter case included.
struct Scenario {
    const char* endpoint;
    const char* expected;  // the start of a good reply body
    TargetMaker target;
};

// Picks one of the ids that Players seeded, bench-0 to bench-(players - 1), so both must use the
// same count. With 1000 players a draw of 2500 gives bench-500. The count must be above zero,
// which ParseArguments sees to.
std::string Id(int players, std::mt19937& random) { return "bench-" + std::to_string(random() % static_cast<unsigned>(players)); }

std::vector<Scenario> Scenarios(int players) {
    // Captures the count by value, and the makers below copy this lambda in turn, because they are
    // called long after this function has returned.
    const auto id = [players](std::mt19937& random) { return Id(players, random); };
    return {
        {"loginAccount", "0|0",
         [id](std::mt19937& r, int, long) { return "/kestrune/loginAccount.php?id=" + id(r) + "&ver=1.0.0&count=999&device=android"; }},
        {"UpdateRank", "1004|",
         [id](std::mt19937& r, int, long) {
             // The remainders keep the fields in the ranges that Players seeds: score below
             // 1,000,000, wave below 100 and kill below 100,000.
             return "/kestrune/UpdateRank.php?id=" + id(r) + "&name=Bench&player=1&level=9&score=" + std::to_string(r() % 1'000'000) +
                    "&wave=" + std::to_string(r() % 100) + "&kill=" + std::to_string(r() % 100'000) + "&head=5";
         }},
        {"readRankList", "1001|",
         [id](std::mt19937& r, int, long) { return "/kestrune/readRankList.php?id=" + id(r) + "&option=" + std::to_string(r() % 3); }},
        {"updateName", "1002|",
         [id](std::mt19937& r, int connection, long n) {
             // Connection and request number together keep the names within one drive distinct:
             // request 17 of connection 3 asks for N3-17. Drive numbers connections across all its
             // ports, so two servers driven at once are not asked for the same name either.
             return "/kestrune/updateName.php?id=" + id(r) + "&name=N" + std::to_string(connection) + "-" + std::to_string(n);
         }},
        {"updateMoney", "0|",
         [id](std::mt19937& r, int, long) { return "/kestrune/updateMoney.php?id=" + id(r) + "&type=0&money=-" + std::to_string(r() % 500); }},
        {"updateAttendance", "0|", [id](std::mt19937& r, int, long) { return "/kestrune/updateAttendance.php?id=" + id(r); }},
        {"updateADS", "0|", [id](std::mt19937& r, int, long) { return "/kestrune/updateADS.php?id=" + id(r) + "&type=2"; }},
        {"updateinterADS", "0|", [id](std::mt19937& r, int, long) { return "/kestrune/updateinterADS.php?id=" + id(r); }},
        {"updatePlay", "0|",
         [id](std::mt19937& r, int, long) { return "/kestrune/updatePlay.php?id=" + id(r) + "&type=0&stage=" + std::to_string(r() % 50); }},
    };
}

// Builds the players to import. The generator has a fixed seed and draws in a fixed order, so
// every store is seeded with the same players for the same count. Adding or moving a draw changes
// all the values after it.
std::vector<server::ImportedPlayer> Players(int count) {
    std::mt19937 random(7);
    std::vector<server::ImportedPlayer> players(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        server::ImportedPlayer& player = players[static_cast<std::size_t>(i)];
        player.deviceId = "bench-" + std::to_string(i);
        // One in ten stays a guest. (Appended, not "P" + ...: GCC 12 -O3 warns falsely on that.)
        if (i % 10 != 0) player.name = std::string(1, 'P').append(std::to_string(i));
        player.slot = static_cast<std::int32_t>(random() % 4);
        player.level = static_cast<std::int32_t>(random() % 30 + 1);
        player.results = {static_cast<std::int32_t>(random() % 1'000'000), static_cast<std::int32_t>(random() % 100),
                          static_cast<std::int32_t>(random() % 100'000), static_cast<std::int32_t>(random() % 20'000)};
    }
    return players;
}

// The outcome of one Drive call. A connection that cannot be opened adds an error but no request,
// so errors can exceed requests. Without a single request both percentiles stay 0.
struct Figures {
    long requests = 0;
    long errors = 0;
    double perSecond = 0;
    double p50us = 0;
    double p99us = 0;
};

// settings.connections to each of the ports at once.
Figures Drive(const std::vector<std::uint16_t>& ports, const Scenario& scenario, const Settings& settings) {
    // Connections are counted per port: 16 connections and two ports make 32 threads, the even
    // ones on the first port and the odd ones on the second.
    const int connections = settings.connections * static_cast<int>(ports.size());
    // One list per connection, all created before the threads start. Each thread appends to its
    // own list only, so timing needs no lock, and the outer vector must not grow while they run.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::atomic<long> errors{0};
    // The deadline is set before the threads exist, so starting them and connecting use up part of
    // the time asked for.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> loaders;
    const auto started = Clock::now();
    for (int connection = 0; connection < connections; ++connection) {
        // The connection number is captured by value because the loop changes it while earlier
        // threads are running. The rest is captured by reference, which holds because the threads
        // are joined before this function returns.
        loaders.emplace_back([&, connection] {
            // Each connection has its own generator with a fixed seed (1 for connection 0, 7920
            // for connection 1), so threads share no random state and a connection repeats its
            // sequence of requests from run to run.
            std::mt19937 random(static_cast<unsigned>(connection * 7919 + 1));
            auto client = server::LoopbackClient::Connect(ports[static_cast<std::size_t>(connection) % ports.size()]);
            if (!client) {
                ++errors;
                return;
            }
            auto& mine = latencies[static_cast<std::size_t>(connection)];
            // The deadline is checked only between requests, so one already under way at the end
            // is completed and counted.
            for (long n = 0; Clock::now() < end; ++n) {
                // The target is built before the clock is read, which keeps string building out of
                // the latency.
                const std::string target = scenario.target(random, connection, n);
                const auto before = Clock::now();
                const auto reply = client->Get(target);
                // The time is recorded before the reply is judged, so failed requests also count
                // in the rate and the percentiles.
                mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
                // A reply with status 200 can still be an error: its body must begin with the
                // scenario's expected text.
                if (!reply || reply->status != 200 || !reply->body.starts_with(scenario.expected)) ++errors;
                // Without a reply this connection sends nothing more, while after a wrong reply it
                // carries on.
                if (!reply) return;
            }
        });
    }
    // The joins must come before the lists are merged, since they are what makes the threads'
    // writes complete and visible here.
    for (std::thread& loader : loaders) loader.join();
    // Measured after the joins, so the rate is divided by the time really taken, including
    // requests that ran past the deadline.
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.requests = static_cast<long>(all.size());
    figures.errors = errors;
    figures.perSecond = static_cast<double>(all.size()) / elapsed;
    if (!all.empty()) {
        // Percentiles are read by index from the sorted times: with 200 requests p50 is element
        // 100 and p99 is element 198.
        figures.p50us = all[all.size() / 2];
        figures.p99us = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return figures;
}

// Declared ahead because Run calls it and RunTwoProcesses, further down, does too.
bool DriveEvery(const std::vector<std::uint16_t>& ports, const Settings& settings);

// Seeds one store and drives a server inside this process. It returns false if opening, seeding or
// starting fails, or if an endpoint had errors. Locals are destroyed in reverse order, so the HTTP
// server goes before the front, metrics, service and store behind its handler; keep the
// declarations in this order.
bool Run(const char* kind, const server::StoreChoice& choice, const Settings& settings) {
    auto opened = server::OpenStore(choice, server::StoreUse::Serve, static_cast<unsigned>(settings.threads));
    if (!opened) {
        std::fprintf(stderr, "%s: %s\n", kind, opened.error().c_str());
        return false;
    }
    server::Store& store = *opened.value();
    const auto players = Players(settings.players);
    // The clock starts after the players are built, so the seeding time printed covers the import
    // alone.
    const auto seedStart = Clock::now();
    if (const auto imported = store.Import(players, server::SystemClockMs()); !imported) {
        std::fprintf(stderr, "%s: seeding failed: %s\n", kind, imported.error().c_str());
        return false;
    }
    const double seeded = std::chrono::duration<double>(Clock::now() - seedStart).count();

    const server::GameService service(store);
    server::Metrics metrics;  // counted as kestrune-server counts, so its cost is in the figures
    store.ObserveCommits([&metrics](std::chrono::nanoseconds took) { metrics.CountCommit(took); });
    const server::ServerFront front(service, store, metrics, [] { return std::size_t{0}; });
    server::HttpOptions options;
    // Port 0 lets the system pick a free port; the real one is read back through Port() for the
    // drive.
    options.port = 0;
    options.threads = static_cast<unsigned>(settings.threads);
    // Room above the bench's own connections, so the server never counts itself near its cap
    // (where it closes idle connections sooner and checks them every second).
    options.maxConnections = static_cast<std::size_t>(settings.connections) * 2 + 64;
    auto http = server::HttpServer::Start(options, front.Handler(server::FrontRole::GameAndLoopbackOperator));
    if (!http) {
        std::fprintf(stderr, "%s: %s\n", kind, http.error().c_str());
        return false;
    }
    std::printf("\nstore %s: %d players seeded in %.1f s; %d I/O threads, %d connections, %.1f s per endpoint\n", kind, settings.players,
                seeded, settings.threads, settings.connections, settings.seconds);
    return DriveEvery({http.value()->Port()}, settings);
}

// Every endpoint in turn (or the one asked for), with a line of figures each.
bool DriveEvery(const std::vector<std::uint16_t>& ports, const Settings& settings) {
    std::printf("%-18s %10s %10s %10s %10s %8s\n", "endpoint", "requests", "req/s", "p50 us", "p99 us", "errors");
    bool clean = true;
    for (const Scenario& scenario : Scenarios(settings.players)) {
        if (!settings.endpoint.empty() && settings.endpoint != scenario.endpoint) continue;
        const Figures figures = Drive(ports, scenario, settings);
        std::printf("%-18s %10ld %10.0f %10.0f %10.0f %8ld\n", scenario.endpoint, figures.requests, figures.perSecond, figures.p50us,
                    figures.p99us, figures.errors);
        // Shows each row as soon as its endpoint is done, even when the output goes to a pipe or
        // file and is buffered in blocks.
        std::fflush(stdout);
        // An endpoint with errors spoils the result but does not stop the endpoints after it.
        clean = clean && figures.errors == 0;
    }
    return clean;
}

// Two kestrune-server processes on the database the run before seeded, driven at once.
bool RunTwoProcesses(const std::string& conninfo, const Settings& settings) {
    // Owns the child processes until the return, so they live through the whole drive. If the
    // second fails to start, the early return destroys the first one as well.
    std::vector<std::unique_ptr<ServerProcess>> processes;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < 2; ++i) {
        auto started = ServerProcess::Start(KESTRUNE_SERVER_EXE, {"--pg", conninfo, "--threads", std::to_string(settings.threads)});
        if (!started) {
            std::fprintf(stderr, "postgresql, two processes: %s\n", started.error().c_str());
            return false;
        }
        // The port has to be read before the next line moves the process out of the result.
        ports.push_back(started.value()->Port());
        processes.push_back(std::move(started).value());
    }
    std::printf("\nstore postgresql, two kestrune-server processes on the same %d players: %d I/O threads and %d connections each;"
                " the rates are both together\n",
                settings.players, settings.threads, settings.connections);
    return DriveEvery(ports, settings);
}

// Two draws written as decimal digits, so that runs side by side get their own folder or schema.
// With 32-bit draws that is at most 20 digits, and bench_ plus 20 stays well below PostgreSQL's
// 63-byte limit for names.
std::string RandomSuffix() {
    std::random_device device;
    return std::to_string(device()) + std::to_string(device());
}

bool RunSqlite(const Settings& settings) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-bench-" + RandomSuffix());
    std::filesystem::create_directories(folder);
    server::StoreChoice choice;
    choice.sqlitePath = (folder / "bench.db").string();
    const bool clean = Run("sqlite", choice, settings);
    // Reached after good and bad runs alike. Run has returned by now, so its store object is gone
    // before the database folder is deleted.
    std::filesystem::remove_all(folder);
    return clean;
}

bool RunPostgres(const Settings& settings) {
    const char* base = std::getenv("KESTRUNE_TEST_PG");
    // An unset or empty variable skips this store and returns true, so the exit code then depends
    // on SQLite alone.
    if (base == nullptr || *base == '\0') {
        std::printf("\nstore postgresql: skipped, KESTRUNE_TEST_PG is not set (run through scripts/with-postgres)\n");
        return true;
    }
    const std::string schema = "bench_" + RandomSuffix();  // digits only: a safe identifier
    auto admin = server::pg::Connection::Open(base, {});
    // The connection stays open through both runs because it also drops the schema at the end.
    if (!admin || !admin.value()->RunScript("CREATE SCHEMA " + schema)) {
        std::fprintf(stderr, "postgresql: cannot prepare a schema\n");
        return false;
    }
    server::StoreChoice choice;
    // The search path makes unqualified table names resolve to this run's schema, for the server
    // here and for the child processes alike. The option is appended in keyword=value form, so the
    // base string must have that form too, not that of a URI.
    choice.pgConninfo = std::string(base) + " options='-csearch_path=" + schema + "'";
    bool clean = Run("postgresql", choice, settings);
    // The call stands before the && so that the second run takes place even when the first had
    // errors.
    clean = RunTwoProcesses(*choice.pgConninfo, settings) && clean;
    admin.value()->RunScript("DROP SCHEMA " + schema + " CASCADE");
    return clean;
}

// Reads options as pairs of name and value; a repeated option takes its last value. Numbers must
// be whole and above zero, seconds included. Settings may be partly changed when it returns false.
bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int at = 1; at + 1 < argc; at += 2) {
        const std::string option = argv[at];
        const std::string value = argv[at + 1];
        const auto number = server::ParseInt32(value);
        if (option == "--players" && number && *number > 0) settings.players = *number;
        else if (option == "--seconds" && number && *number > 0) settings.seconds = *number;
        else if (option == "--connections" && number && *number > 0) settings.connections = *number;
        else if (option == "--threads" && number && *number > 0) settings.threads = *number;
        else if (option == "--endpoint") settings.endpoint = value;
        else if (option == "--store" && (value == "sqlite" || value == "pg" || value == "both")) {
            // Each store is on unless the other was named alone: sqlite turns PostgreSQL off, pg
            // turns SQLite off, and both leaves the two on.
            settings.sqlite = value != "pg";
            settings.postgres = value != "sqlite";
        } else {
            return false;
        }
    }
    // The program name makes argc odd when all options have values. A lone --players gives argc 2,
    // which the loop never looks at and this test rejects.
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArguments(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: server_bench [--players N] [--seconds S] [--connections C] [--threads T] [--store sqlite|pg|both] "
                     "[--endpoint NAME]\n");
        // Bad usage has its own exit code, so a script can tell it from the 1 of a run with
        // errors.
        return 64;
    }
    bool clean = true;
    if (settings.sqlite) clean = RunSqlite(settings) && clean;
    if (settings.postgres) clean = RunPostgres(settings) && clean;
    return clean ? 0 : 1;
}
