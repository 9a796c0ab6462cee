/*
 * Brings a PostgreSQL database up to the schema this server expects, and holds that schema as an
 * ordered list of SQL scripts. PrepareSchema does the whole job in one transaction: it takes a
 * lock, reads the stored version, runs the scripts the database lacks, and stores the new version
 * before it commits, so a failure on the way leaves the database as it was. One step needs C++:
 * after the script that adds name_key, FillNameKeys computes the keys and copies them in over the
 * same connection. Later scripts alter or drop what earlier ones made, so their order is part of
 * the schema.
 */
#include "server/pg/PgSchema.h"

#include <algorithm>
#include <array>
#include <string>

#include "server/NameKey.h"

namespace server::pg {

namespace {

// Any constant of our own; every Kestrune server migrating this database takes the same lock.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7291130514)";

// Migration i brings the schema from version i to version i + 1. Append; never edit one.
constexpr std::array<const char*, 4> kMigrations = {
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
    // Version 2: a rank in logarithmic time, ties included. Within a board, the players who reach
    // one value are numbered 1, 2, ... in the order they reach it (the *_reached columns), the
    // numbers taken from rank_groups under its row lock, so concurrent writers on any number of
    // processes agree on who came first. Two trees of counts with 16 branches a node answer
    // "how many are ahead": rank_value_counts over the value (inverted, so that better values
    // come first: level k holds (2147483647 - value) >> 4k), and rank_tie_counts over the
    // numbers within one value (level j holds number >> 4j, from level 1 on, and only nodes
    // past 0, so a value reached by fewer than 16 players keeps no rows there).
    R"sql(
DROP TRIGGER ranks_counted ON ranks;
DROP FUNCTION count_rank_change();
DROP TABLE rank_counts;
DROP SEQUENCE rank_reached;
CREATE TABLE rank_groups (
    board smallint NOT NULL,
    value integer NOT NULL,
    arrivals bigint NOT NULL,
    PRIMARY KEY (board, value)
);
CREATE TABLE rank_value_counts (
    board smallint NOT NULL,
    level smallint NOT NULL,
    node bigint NOT NULL,
    players bigint NOT NULL,
    PRIMARY KEY (board, level, node)
);
CREATE TABLE rank_tie_counts (
    board smallint NOT NULL,
    value integer NOT NULL,
    level smallint NOT NULL,
    node bigint NOT NULL,
    players bigint NOT NULL,
    PRIMARY KEY (board, value, level, node)
);
-- Rises, in the same transaction, with every change that can show in a board's top rows (the
-- 49 a reply shows): a server process may keep the rows it read at one version and use them
-- for as long as the database says that version is the current one.
CREATE TABLE board_versions (
    board smallint PRIMARY KEY,
    version bigint NOT NULL
);
INSERT INTO board_versions VALUES (0, 1), (1, 1), (2, 1);
-- Last of every lock a write takes, in board order, so bumping cannot deadlock.
CREATE FUNCTION bump_boards(boards smallint[]) RETURNS void LANGUAGE plpgsql AS $fn$
BEGIN
    IF cardinality(boards) > 0 THEN
        UPDATE board_versions SET version = version + 1 WHERE board = ANY(boards);
    END IF;
END
$fn$;
-- The lowest value among a board's shown top rows; none while fewer players than that have one.
-- Values only rise, so it never falls: a writer that read it a moment ago errs to the safe side.
CREATE FUNCTION shown_threshold(b smallint) RETURNS integer LANGUAGE plpgsql STABLE AS $fn$
BEGIN
    IF b = 0 THEN RETURN (SELECT score FROM ranks ORDER BY score DESC, score_reached, account OFFSET 48 LIMIT 1);
    ELSIF b = 1 THEN RETURN (SELECT wave FROM ranks ORDER BY wave DESC, wave_reached, account OFFSET 48 LIMIT 1);
    END IF;
    RETURN (SELECT kills FROM ranks ORDER BY kills DESC, kills_reached, account OFFSET 48 LIMIT 1);
END
$fn$;
-- Whether a board's shown top rows hold the account, or a row whose submitted name is one of names.
CREATE FUNCTION shown_on(b smallint, account_id bigint, names text[]) RETURNS boolean LANGUAGE plpgsql STABLE AS $fn$
BEGIN
    IF b = 0 THEN
        RETURN EXISTS (SELECT 1 FROM (SELECT account, submitted_name FROM ranks ORDER BY score DESC, score_reached, account LIMIT 49) t
                       WHERE t.account = account_id OR t.submitted_name = ANY(names));
    ELSIF b = 1 THEN
        RETURN EXISTS (SELECT 1 FROM (SELECT account, submitted_name FROM ranks ORDER BY wave DESC, wave_reached, account LIMIT 49) t
                       WHERE t.account = account_id OR t.submitted_name = ANY(names));
    END IF;
    RETURN EXISTS (SELECT 1 FROM (SELECT account, submitted_name FROM ranks ORDER BY kills DESC, kills_reached, account LIMIT 49) t
                   WHERE t.account = account_id OR t.submitted_name = ANY(names));
END
$fn$;
-- A name registration; a name another account holds fails on accounts_name_unique. The boards
-- whose top rows show the account, or a submitted name that the new name now hides or the old
-- one frees, are bumped.
CREATE FUNCTION register_name(p_device text, p_name text, p_at bigint) RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    account_id bigint;
    old_name text;
    touched smallint[] := '{}';
BEGIN
    SELECT id, name INTO account_id, old_name FROM accounts WHERE device_id = p_device FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        INSERT INTO accounts (device_id, name, created) VALUES (p_device, p_name, p_at)
        ON CONFLICT (device_id) DO NOTHING RETURNING id INTO account_id;
        IF account_id IS NULL THEN  -- created by another writer a moment ago
            SELECT id, name INTO account_id, old_name FROM accounts WHERE device_id = p_device FOR NO KEY UPDATE;
        END IF;
    END IF;
    IF old_name IS NOT DISTINCT FROM p_name THEN
        RETURN;
    END IF;
    UPDATE accounts SET name = p_name WHERE id = account_id AND name IS DISTINCT FROM p_name;
    FOR b IN 0..2 LOOP
        IF shown_on(b::smallint, account_id, ARRAY[p_name, old_name]) THEN
            touched := touched || b::smallint;
        END IF;
    END LOOP;
    PERFORM bump_boards(touched);
END
$fn$;
CREATE VIEW rank_entries AS
    SELECT 0::smallint AS board, score AS value, score_reached AS place FROM ranks
    UNION ALL SELECT 1::smallint, wave, wave_reached FROM ranks
    UNION ALL SELECT 2::smallint, kills, kills_reached FROM ranks;
UPDATE ranks r SET score_reached = n.score_place, wave_reached = n.wave_place, kills_reached = n.kills_place
FROM (SELECT account,
             row_number() OVER (PARTITION BY score ORDER BY score_reached, account) AS score_place,
             row_number() OVER (PARTITION BY wave ORDER BY wave_reached, account) AS wave_place,
             row_number() OVER (PARTITION BY kills ORDER BY kills_reached, account) AS kills_place
      FROM ranks) AS n
WHERE n.account = r.account;
-- Both trees again from the ranks, each level from the one below it.
CREATE FUNCTION rebuild_rank_counts() RETURNS void LANGUAGE plpgsql AS $fn$
BEGIN
    TRUNCATE rank_value_counts, rank_tie_counts;
    INSERT INTO rank_groups AS g (board, value, arrivals)
    SELECT board, value, max(place) FROM rank_entries GROUP BY board, value
    ON CONFLICT (board, value) DO UPDATE SET arrivals = greatest(g.arrivals, EXCLUDED.arrivals);
    INSERT INTO rank_value_counts (board, level, node, players)
    SELECT board, 0, 2147483647 - value::bigint, count(*) FROM rank_entries GROUP BY board, value;
    FOR k IN 1..7 LOOP
        INSERT INTO rank_value_counts (board, level, node, players)
        SELECT board, k, node >> 4, sum(players) FROM rank_value_counts WHERE level = k - 1 GROUP BY board, node >> 4;
    END LOOP;
    INSERT INTO rank_tie_counts (board, value, level, node, players)
    SELECT board, value, 1, place >> 4, count(*) FROM rank_entries WHERE place >= 16 GROUP BY board, value, place >> 4;
    FOR j IN 2..7 LOOP
        INSERT INTO rank_tie_counts (board, value, level, node, players)
        SELECT board, value, j, node >> 4, sum(players) FROM rank_tie_counts
        WHERE level = j - 1 AND node >= 16 GROUP BY board, value, node >> 4;
    END LOOP;
END
$fn$;
SELECT rebuild_rank_counts();
-- Adds each delta (+1 for a player who enters, -1 for one who leaves) to every node above it.
-- The rows change in key order, so two writers crossing the same nodes cannot deadlock.
-- In PL/pgSQL, which keeps its plans for the session, where a SQL function is planned at every call.
CREATE FUNCTION count_rank_moves(boards smallint[], vals integer[], places bigint[], deltas integer[])
RETURNS void LANGUAGE plpgsql AS $fn$
BEGIN
    INSERT INTO rank_value_counts AS c (board, level, node, players)
    SELECT m.board, k, (2147483647 - m.value::bigint) >> (4 * k), sum(m.delta)
    FROM unnest(boards, vals, places, deltas) AS m (board, value, place, delta), generate_series(0, 7) AS k
    GROUP BY 1, 2, 3 HAVING sum(m.delta) <> 0 ORDER BY 1, 2, 3
    ON CONFLICT (board, level, node) DO UPDATE SET players = c.players + EXCLUDED.players;
    INSERT INTO rank_tie_counts AS c (board, value, level, node, players)
    SELECT m.board, m.value, j, m.place >> (4 * j), sum(m.delta)
    FROM unnest(boards, vals, places, deltas) AS m (board, value, place, delta), generate_series(1, 7) AS j
    WHERE m.place >> (4 * j) >= 1
    GROUP BY 1, 2, 3, 4 HAVING sum(m.delta) <> 0 ORDER BY 1, 2, 3, 4
    ON CONFLICT (board, value, level, node) DO UPDATE SET players = c.players + EXCLUDED.players;
END
$fn$;
-- A rank update in one transaction: the account row is locked first (one writer per account at a
-- time), then the groups of the values that rise in board order, then the trees in key order.
-- Every best only rises, and its number changes only when it does.
CREATE FUNCTION submit_rank(p_device text, p_at bigint, p_name text, p_slot integer, p_level integer,
                            p_values integer[], p_head integer)
RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    account_id bigint;
    old ranks%ROWTYPE;
    old_values integer[];
    old_places bigint[];
    new_places bigint[] := ARRAY[NULL, NULL, NULL]::bigint[];
    place bigint;
    m_boards smallint[] := '{}';
    m_values integer[] := '{}';
    m_places bigint[] := '{}';
    m_deltas integer[] := '{}';
    touched smallint[] := '{}';
    threshold integer;
BEGIN
    SELECT id INTO account_id FROM accounts WHERE device_id = p_device FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        INSERT INTO accounts (device_id, created) VALUES (p_device, p_at) ON CONFLICT (device_id) DO NOTHING RETURNING id INTO account_id;
        IF account_id IS NULL THEN
            SELECT id INTO account_id FROM accounts WHERE device_id = p_device FOR NO KEY UPDATE;
        END IF;
    END IF;
    SELECT * INTO old FROM ranks WHERE account = account_id;
    IF FOUND THEN
        old_values := ARRAY[old.score, old.wave, old.kills];
        old_places := ARRAY[old.score_reached, old.wave_reached, old.kills_reached];
    END IF;
    FOR b IN 1..3 LOOP
        IF old_values IS NULL OR p_values[b] > old_values[b] THEN
            INSERT INTO rank_groups AS g (board, value, arrivals) VALUES (b - 1, p_values[b], 1)
            ON CONFLICT (board, value) DO UPDATE SET arrivals = g.arrivals + 1 RETURNING arrivals INTO place;
            new_places[b] := place;
            m_boards := m_boards || (b - 1)::smallint;
            m_values := m_values || p_values[b];
            m_places := m_places || place;
            m_deltas := m_deltas || 1;
            IF old_values IS NOT NULL THEN
                m_boards := m_boards || (b - 1)::smallint;
                m_values := m_values || old_values[b];
                m_places := m_places || old_places[b];
                m_deltas := m_deltas || -1;
            END IF;
        ELSE
            new_places[b] := old_places[b];
        END IF;
    END LOOP;
    IF old_values IS NULL THEN
        INSERT INTO ranks (account, submitted_name, slot, level, score, score_reached, wave, wave_reached, kills, kills_reached,
                           head_shots, updated)
        VALUES (account_id, p_name, p_slot, p_level, p_values[1], new_places[1], p_values[2], new_places[2], p_values[3],
                new_places[3], p_head, p_at);
    ELSE
        UPDATE ranks SET submitted_name = p_name, slot = p_slot, level = p_level,
            score = greatest(score, p_values[1]), score_reached = new_places[1],
            wave = greatest(wave, p_values[2]), wave_reached = new_places[2],
            kills = greatest(kills, p_values[3]), kills_reached = new_places[3],
            head_shots = greatest(head_shots, p_head), updated = p_at
        WHERE account = account_id;
    END IF;
    IF cardinality(m_boards) > 0 THEN
        PERFORM count_rank_moves(m_boards, m_values, m_places, m_deltas);
    END IF;
    -- Every shown row holds all of a player's values, so a row at or past a board's threshold
    -- (before this change: it was or now is among the shown rows) changes what that board shows.
    FOR b IN 1..3 LOOP
        threshold := shown_threshold((b - 1)::smallint);
        IF threshold IS NULL OR greatest(p_values[b], old_values[b]) >= threshold THEN
            touched := touched || (b - 1)::smallint;
        END IF;
    END LOOP;
    PERFORM bump_boards(touched);
END
$fn$;
)sql",
    // Version 3: the device's number of a report (Report::request), unique per account. The index
    // holds the numbered reports alone, so a report without a number writes no more than before.
    R"sql(
ALTER TABLE reports ADD COLUMN request bigint CHECK (request > 0);
CREATE UNIQUE INDEX reports_by_request ON reports (account, request) WHERE request IS NOT NULL;
)sql",
    // Version 4: each registered name's NameKey, unique, so no name is registered beside one that
    // looks like it, whichever process registers it. The keys of the names already stored are
    // filled in by FillNameKeys. A registration is version 2's, then the key in the same
    // statement: a key another account holds fails on accounts_name_key_unique and undoes the
    // name too. An account's own name sent again keeps the key it has (none, for a name an older
    // server stored beside one like it). The name stays unique as well, for those without a key.
    R"sql(
ALTER TABLE accounts ADD COLUMN name_key text CONSTRAINT accounts_name_key_unique UNIQUE;
ALTER FUNCTION register_name(text, text, bigint) RENAME TO register_name_alone;
CREATE FUNCTION register_name(p_device text, p_name text, p_key text, p_at bigint) RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    old_name text;
BEGIN
    SELECT name INTO old_name FROM accounts WHERE device_id = p_device FOR NO KEY UPDATE;
    PERFORM register_name_alone(p_device, p_name, p_at);
    IF old_name IS DISTINCT FROM p_name THEN
        UPDATE accounts SET name_key = p_key WHERE device_id = p_device;
    END IF;
END
$fn$;
)sql",
};
// The version reached once kMigrations[3] has run, and so the moment when accounts.name_key exists
// but is NULL in every row. It stays 4 when more migrations are appended. UNIQUE accepts any
// number of NULLs, so the constraint can stand before the keys are filled. Names registered later
// get their key from register_name, which reads the old name before register_name_alone overwrites
// it; read afterwards, old and new would always match and no key would be stored.
constexpr std::int64_t kNameKeyVersion = 4;

// Keys the names an older server stored. Of two names that share a key, the account that came
// first keeps it and the other none: both stay registered as they were.
Status FillNameKeys(Connection& connection) {
    // The ALTER TABLE that added the column holds its exclusive lock on accounts until the
    // transaction ends, so no name can be registered or changed between this read and the UPDATE
    // below. Accounts without a name are left out and keep a NULL key.
    const Result<Rows> names = connection.Execute("SELECT id, name FROM accounts WHERE name IS NOT NULL");
    if (!names) return Status::Fail(names.error());
    // Input for COPY, one line per account: the id, a tab, the key and a line break. Account 17
    // with the key abc gives 17, a tab, abc and a line break. When no account has a name this
    // stays empty, and the COPY and the UPDATE both succeed without touching a row.
    std::string data;
    for (int row = 0; row < names->Count(); ++row) {
        // The key is computed in C++, which is why the names travel out of the database and the
        // keys back in. A single name that yields no key fails the migration, and PrepareSchema
        // then rolls all of it back.
        const Result<std::string> key = NameKey(names->Text(row, 1));
        if (!key) return Status::Fail(key.error());
        // A bigint prints as digits, and perhaps a sign, so it needs no escaping. The key does: a
        // tab inside it would read as a third column and a line break as a new row.
        data += names->Text(row, 0);
        data += '\t';
        AppendCopyField(data, key.value());
        data += '\n';
    }
    // ON COMMIT DROP relies on the transaction PrepareSchema has open. Run on its own, this
    // statement would commit at once and the table would be gone before the COPY could fill it.
    // Staging the keys takes one COPY and one UPDATE however many accounts there are, instead of a
    // statement for each.
    const Status staged = connection.RunScript("CREATE TEMP TABLE name_keys (id bigint NOT NULL, name_key text NOT NULL) ON COMMIT DROP");
    if (!staged) return staged;
    if (Status copied = connection.CopyIn("COPY name_keys FROM STDIN", data); !copied) return copied;
    // DISTINCT ON keeps the first row of each key, and the order by id makes that the lowest id,
    // the account created first. If accounts 3 and 8 share a key, 3 gets it and 8 keeps NULL.
    // Without this choice the UPDATE would give both the same key, break accounts_name_key_unique
    // and fail the migration.
    return connection.RunScript(
        "UPDATE accounts a SET name_key = k.name_key "
        "FROM (SELECT DISTINCT ON (name_key) id, name_key FROM name_keys ORDER BY name_key, id) k WHERE a.id = k.id");
}

// The part of a migration that SQL alone cannot do, run right after it.
Status AfterMigration(Connection& connection, std::int64_t version) {
    // Takes the version just reached, not the one being left. A new database passes through here
    // as well: it has no accounts yet, so the fill finds no names and changes nothing.
    return version == kNameKeyVersion ? FillNameKeys(connection) : Success();
}

}  // namespace

// The full list leaves submit_rank in place, which keeps the count trees in step with ranks. Say a
// player whose best score is 1000, as number 2 there, submits 1005, a score nobody has reached.
// rank_groups hands out number 1 for 1005, and count_rank_moves gets +1 for the new place and -1
// for the old. On level 0 the nodes 2147482642 and 2147482647 change; from level 1 up both fall
// into the same node (134217665 on level 1), so the deltas cancel and nothing is written. Number 2
// at 1000 is not handed out again.
Status PrepareSchema(Connection& connection) { return PrepareSchema(connection, kMigrations.size()); }

// Stops at version upTo, so a database can be brought to an earlier schema and taken further by a
// later call. It only moves forward: a database already past upTo is refused. Statements that name
// these tables can be prepared only once the tables exist, so on a new database this has to run
// before a Connection is opened with such statements.
Status PrepareSchema(Connection& connection, std::size_t upTo) {
    const auto run = [&connection](const std::string& sql) { return connection.RunScript(sql); };
    // If BEGIN fails there is no transaction to end, so this one error goes straight up without
    // the rollback.
    if (Status begun = run("BEGIN"); !begun) return begun;
    // Whatever fails below ends the transaction before the error goes up.
    const auto failed = [&run](const std::string& error) {
        // After an error PostgreSQL rejects every further command in the transaction until it is
        // ended, so without this the connection would be of no use to the caller. The result of
        // the rollback is dropped in favour of the error that led here. LastFailure keeps that
        // error too when it came from the database, since a rollback that succeeds does not
        // overwrite it.
        run("ROLLBACK");
        return Status::Fail(error);
    };
    // Taken before anything is read or created. When two servers start together, the second waits
    // here until the first commits or rolls back, which releases the lock, and then reads the
    // version the first one stored. Reading the version before locking would let both run the same
    // script. The lock also covers the CREATE TABLE below, because two sessions creating the same
    // table at once can collide even with IF NOT EXISTS.
    if (Status locked = run(kMigrationLock); !locked) return failed(locked.error());
    if (Status table = run("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)"); !table) return failed(table.error());
    // An aggregate without GROUP BY returns one row even for an empty table, so row 0 is there to
    // read. On a new database its value is NULL, which Int turns into 0, the version before the
    // first script.
    const Result<Rows> stored = connection.Execute("SELECT max(version) FROM schema_version");
    if (!stored) return failed(stored.error());
    const std::int64_t version = stored->Int(0, 0);
    // Clamped so the loop cannot run past the list. Appending a migration raises the limit by
    // itself, but the array's declared length must grow with it: a length larger than the number
    // of scripts leaves null pointers at the end, which cannot be turned into the std::string that
    // run takes.
    const auto latest = static_cast<std::int64_t>(std::min(upTo, kMigrations.size()));
    // There are no scripts to go back, and an unknown later schema may lack what this code relies
    // on, so the database is left untouched.
    if (version > latest) {
        return failed("the database has schema version " + std::to_string(version) + ", newer than this server's " + std::to_string(latest));
    }
    // The index of a script is the version it starts from. With version 2 stored and 4 as the
    // latest, this runs kMigrations[2] to reach 3, then kMigrations[3] to reach 4, and fills the
    // name keys after that one. With the latest version already stored it runs nothing.
    for (auto next = version; next < latest; ++next) {
        // Order matters inside a script as well. Version 2 first renumbers the players who share a
        // value and only then calls rebuild_rank_counts, which takes the highest number as the
        // count of arrivals. Three accounts at score 500 with score_reached 41, 57 and 90 become
        // 1, 2 and 3, arrivals becomes 3, and the next player to reach 500 gets 4. Rebuilding
        // first would put the old, larger numbers into both the arrivals and the tie tree.
        const Status migrated = run(kMigrations[static_cast<std::size_t>(next)]);
        // The C++ step runs only if the script succeeded; otherwise the script's own error is
        // carried on. Either way the message below names the version that could not be reached,
        // and the scripts that did succeed before it are rolled back too.
        const Status completed = migrated ? AfterMigration(connection, next + 1) : migrated;
        if (!completed) return failed("migration to schema version " + std::to_string(next + 1) + ": " + completed.error());
    }
    // Skipped when nothing ran, so a start on a current database writes no version row. The old
    // row is deleted first to keep the table at a single row, and because this shares the
    // transaction with the scripts, the stored version cannot disagree with the schema.
    if (version < latest) {
        if (Status cleared = run("DELETE FROM schema_version"); !cleared) return failed(cleared.error());
        const Result<Rows> stamped = connection.Execute("INSERT INTO schema_version VALUES ($1)", {latest});
        if (!stamped) return failed(stamped.error());
    }
    // PostgreSQL answers COMMIT in a failed transaction with a rollback that still reports
    // success. That cannot pass for a finished migration here, because each failed step above has
    // already returned. Committing also releases the advisory lock and drops the temporary key
    // table.
    return run("COMMIT");
}

}  // namespace server::pg
