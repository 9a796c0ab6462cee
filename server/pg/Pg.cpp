/*
 * Wraps libpq calls so that handles free themselves and errors come back as Result or Status. A
 * Connection sends SQL in one of several ways, and each PGresult passes through Check, which takes
 * ownership, decides success and records the failure for LastFailure. Open prepares the named
 * statements that Run later refers to, and EnsureHealthy prepares them again after a reconnect,
 * since they live only as long as the server session. Rows then reads values out of the result it
 * owns.
 */
#include "server/pg/Pg.h"

#include <charconv>

namespace server::pg {

namespace {

void IgnoreNotice(void*, const char*) {}  // "already exists" and the like are expected

std::string Trimmed(const char* message) {
    // libpq ends its messages with a line break, which would otherwise land in the middle of our
    // longer error texts.
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "postgresql: " + text;
}

std::string Field(const PGresult* result, int field) {
    // libpq returns null for a field the error lacks, and for a null result, so both become an
    // empty string.
    const char* value = PQresultErrorField(result, field);
    return value != nullptr ? value : "";
}

}  // namespace

std::int64_t Rows::Affected() const {
    // The count is empty for commands that have none; from_chars then leaves the 0 in place.
    const std::string_view count = PQcmdTuples(m_result.get());
    std::int64_t value = 0;
    std::from_chars(count.data(), count.data() + count.size(), value);
    return value;
}

std::string_view Rows::Text(int row, int column) const {
    // The view points into the result's own memory, so it must not outlive this Rows.
    return {PQgetvalue(m_result.get(), row, column), static_cast<std::size_t>(PQgetlength(m_result.get(), row, column))};
}

std::optional<std::string> Rows::OptionalText(int row, int column) const {
    // libpq gives an empty string for NULL, so only the null check tells the two apart.
    if (IsNull(row, column)) return std::nullopt;
    return std::string(Text(row, column));
}

std::int64_t Rows::Int(int row, int column) const {
    const std::string_view text = Text(row, column);
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::int64_t> Rows::OptionalInt(int row, int column) const {
    if (IsNull(row, column)) return std::nullopt;
    return Int(row, column);
}

std::optional<std::int32_t> Rows::OptionalInt32(int row, int column) const {
    if (IsNull(row, column)) return std::nullopt;
    return Int32(row, column);
}

Result<std::unique_ptr<Connection>> Connection::Open(const std::string& conninfo, Statements statements) {
    using Opened = Result<std::unique_ptr<Connection>>;
    // Wrapped before any check because even a failed connection is a handle that PQfinish must
    // free.
    std::unique_ptr<Connection> connection(new Connection(PQconnectdb(conninfo.c_str()), std::move(statements)));
    PGconn* handle = connection->m_connection.get();
    if (handle == nullptr) return Opened::Fail("postgresql: out of memory");
    if (PQstatus(handle) != CONNECTION_OK) return Opened::Fail(Trimmed(PQerrorMessage(handle)));
    PQsetNoticeProcessor(handle, IgnoreNotice, nullptr);
    const Status prepared = connection->PrepareAll();
    if (!prepared) return Opened::Fail(prepared.error());
    return Opened::Ok(std::move(connection));
}

Status Connection::PrepareAll() {
    if (m_statements.empty()) return Success();
    // Every prepared statement here looks rows up by key, so one plan serves every value. Left
    // to choose, PostgreSQL plans the board statements afresh at each call, which costs more
    // than running them.
    if (Status generic = RunScript("SET plan_cache_mode = force_generic_plan"); !generic) return generic;
    for (const auto& [name, sql] : m_statements) {
        // No parameter types are given, so the server infers them from the SQL.
        const Result<Rows> prepared = Check(PQprepare(m_connection.get(), name.c_str(), sql.c_str(), 0, nullptr));
        if (!prepared) return Status::Fail("preparing " + name + ": " + prepared.error());
    }
    return Success();
}

Status Connection::EnsureHealthy() {
    if (PQstatus(m_connection.get()) == CONNECTION_OK) return Success();
    // Resets the same handle, so the notice processor stays set, but the new session knows none of
    // the statements or settings of the old one.
    PQreset(m_connection.get());
    if (PQstatus(m_connection.get()) != CONNECTION_OK) return Status::Fail(Trimmed(PQerrorMessage(m_connection.get())));
    return PrepareAll();
}

Result<Rows> Connection::Check(PGresult* result) {
    // Owns the result first, so it is cleared on failure too. A null result reads as a fatal
    // error, and its message then comes from the connection. COPY_IN counts as success because
    // CopyIn starts through here.
    Rows rows(result);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN) return Result<Rows>::Ok(std::move(rows));
    m_failure = {result != nullptr ? Trimmed(PQresultErrorMessage(result)) : Trimmed(PQerrorMessage(m_connection.get())),
                 Field(result, PG_DIAG_SQLSTATE), Field(result, PG_DIAG_CONSTRAINT_NAME)};
    return Result<Rows>::Fail(m_failure.message);
}

Result<Rows> Connection::Run(const char* statement, std::initializer_list<Param> params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // These pointers lead into the caller's Param objects, which live until the call returns; a
    // null pointer sends SQL NULL.
    for (const Param& param : params) values.push_back(param.Data());
    const int count = static_cast<int>(values.size());
    return Check(PQexecPrepared(m_connection.get(), statement, count, values.data(), nullptr, nullptr, 0));
}

Result<Rows> Connection::Execute(const std::string& sql, std::initializer_list<Param> params) {
    std::vector<const char*> values;
    for (const Param& param : params) values.push_back(param.Data());
    const int count = static_cast<int>(values.size());
    return Check(PQexecParams(m_connection.get(), sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0));
}

Status Connection::RunScript(const std::string& sql) {
    // Stops at the first statement that fails and yields only the last result.
    const Result<Rows> done = Check(PQexec(m_connection.get(), sql.c_str()));
    return done ? Success() : Status::Fail(done.error());
}

Status Connection::CopyIn(const std::string& copySql, std::string_view data) {
    const Result<Rows> started = Execute(copySql);
    if (!started) return Status::Fail(started.error());
    PGconn* handle = m_connection.get();
    // 1 MiB pieces keep the size within int. A piece may end in the middle of a row, since COPY
    // reads the data as one stream.
    constexpr std::size_t kChunk = 1 << 20;
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        const std::string_view chunk = data.substr(at, kChunk);
        if (PQputCopyData(handle, chunk.data(), static_cast<int>(chunk.size())) != 1) return Status::Fail(Trimmed(PQerrorMessage(handle)));
    }
    if (PQputCopyEnd(handle, nullptr) != 1) return Status::Fail(Trimmed(PQerrorMessage(handle)));
    Status outcome = Success();
    // Bad rows are reported only here. Reading on until null is required before the connection
    // takes another command; the first error is the one kept.
    while (PGresult* result = PQgetResult(handle)) {
        const Result<Rows> finished = Check(result);
        if (!finished && outcome) outcome = Status::Fail(finished.error());
    }
    return outcome;
}

void AppendCopyField(std::string& out, std::string_view value) {
    for (const char c : value) {
        // Escaping the backslash also keeps a text that reads \N from being taken for NULL.
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
}

void AppendCopyFieldOrNull(std::string& out, const std::optional<std::string>& value) {
    if (value) AppendCopyField(out, *value);
    else out += "\\N";
}

}  // namespace server::pg
