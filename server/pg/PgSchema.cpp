#include "server/pg/PgSchema.h"

#include <array>
#include <string>

namespace server::pg {

namespace {

// Any constant of our own; every Kestrune server migrating this database takes the same lock.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7291130514)";

// Migration i brings the schema from version i to version i + 1. Append; never edit one.
constexpr std::array<const char*, 1> kMigrations = {
    R"sql(
CREATE TABLE accounts (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    device_id text NOT NULL CONSTRAINT accounts_device_unique UNIQUE,
    name text CONSTRAINT accounts_name_unique UNIQUE,
    blocked boolean NOT NULL DEFAULT false,
    client_version text,
    client_counter integer,
    device_kind text,
    first_seen bigint,
    last_seen bigint,
    created bigint NOT NULL
);
CREATE TABLE ranks (
    account bigint PRIMARY KEY REFERENCES accounts (id),
    submitted_name text,
    slot integer NOT NULL,
    level integer NOT NULL,
    score integer NOT NULL,
    score_reached bigint NOT NULL,
    wave integer NOT NULL,
    wave_reached bigint NOT NULL,
    kills integer NOT NULL,
    kills_reached bigint NOT NULL,
    head_shots integer NOT NULL,
    updated bigint NOT NULL
);
CREATE INDEX ranks_by_score ON ranks (score DESC, score_reached, account);
CREATE INDEX ranks_by_wave ON ranks (wave DESC, wave_reached, account);
CREATE INDEX ranks_by_kills ON ranks (kills DESC, kills_reached, account);
CREATE SEQUENCE rank_reached;
-- Players per value on each board, exactly (level 0) and per 1024 values (level 1), kept by the
-- trigger below: a rank is two short sums and a count of the ties, not a count of everyone ahead.
CREATE TABLE rank_counts (
    board smallint NOT NULL,
    level smallint NOT NULL,
    bucket integer NOT NULL,
    players bigint NOT NULL,
    PRIMARY KEY (board, level, bucket)
);
-- Rows change in key order within each statement, so two moves between the same buckets in
-- opposite directions cannot deadlock.
CREATE FUNCTION count_rank_change() RETURNS trigger LANGUAGE plpgsql AS $fn$
BEGIN
    INSERT INTO rank_counts AS c (board, level, bucket, players)
    SELECT d.board, d.level, d.bucket, sum(d.delta)
    FROM (
        SELECT m.board, 0 AS level, m.value AS bucket, m.delta FROM (
            VALUES (0, NEW.score, 1), (1, NEW.wave, 1), (2, NEW.kills, 1),
                   (0, OLD.score, -1), (1, OLD.wave, -1), (2, OLD.kills, -1)) AS m (board, value, delta)
        WHERE m.delta = 1 OR TG_OP = 'UPDATE'
        UNION ALL
        SELECT m.board, 1, m.value >> 10, m.delta FROM (
            VALUES (0, NEW.score, 1), (1, NEW.wave, 1), (2, NEW.kills, 1),
                   (0, OLD.score, -1), (1, OLD.wave, -1), (2, OLD.kills, -1)) AS m (board, value, delta)
        WHERE m.delta = 1 OR TG_OP = 'UPDATE'
    ) AS d
    GROUP BY d.board, d.level, d.bucket
    HAVING sum(d.delta) <> 0
    ORDER BY d.board, d.level, d.bucket
    ON CONFLICT (board, level, bucket) DO UPDATE SET players = c.players + EXCLUDED.players;
    RETURN NULL;
END
$fn$;
CREATE TRIGGER ranks_counted AFTER INSERT OR UPDATE OF score, wave, kills ON ranks
    FOR EACH ROW EXECUTE FUNCTION count_rank_change();
CREATE TABLE reports (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    account bigint NOT NULL REFERENCES accounts (id),
    at bigint NOT NULL,
    kind text NOT NULL CHECK (kind IN ('money', 'attendance', 'ads', 'interads', 'play')),
    type integer,
    value integer
);
CREATE INDEX reports_by_account ON reports (account, id);
CREATE TABLE settings (
    name text PRIMARY KEY,
    value text NOT NULL
);
)sql",
};

}  // namespace

Status PrepareSchema(Connection& connection) {
    const auto run = [&connection](const std::string& sql) { return connection.RunScript(sql); };
    if (Status begun = run("BEGIN"); !begun) return begun;
    // Whatever fails below ends the transaction before the error goes up.
    const auto failed = [&run](const std::string& error) {
        run("ROLLBACK");
        return Status::Fail(error);
    };
    if (Status locked = run(kMigrationLock); !locked) return failed(locked.error());
    if (Status table = run("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)"); !table) return failed(table.error());
    const Result<Rows> stored = connection.Execute("SELECT max(version) FROM schema_version");
    if (!stored) return failed(stored.error());
    const std::int64_t version = stored->Int(0, 0);
    const auto latest = static_cast<std::int64_t>(kMigrations.size());
    if (version > latest) {
        return failed("the database has schema version " + std::to_string(version) + ", newer than this server's " + std::to_string(latest));
    }
    for (auto next = version; next < latest; ++next) {
        const Status migrated = run(kMigrations[static_cast<std::size_t>(next)]);
        if (!migrated) return failed("migration to schema version " + std::to_string(next + 1) + ": " + migrated.error());
    }
    if (version < latest) {
        if (Status cleared = run("DELETE FROM schema_version"); !cleared) return failed(cleared.error());
        const Result<Rows> stamped = connection.Execute("INSERT INTO schema_version VALUES ($1)", {latest});
        if (!stamped) return failed(stamped.error());
    }
    return run("COMMIT");
}

}  // namespace server::pg
