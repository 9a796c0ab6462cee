#pragma once
// A thin owner of libpq handles: one connection with its prepared statements, and query results.
// Values always travel as parameters beside the SQL text, never inside it.

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Result.h"

namespace server::pg {

// One parameter in text form; none is SQL NULL. The constructors are implicit on purpose, so a
// call lists its values plainly: Run("login", {id, atMs, version}).
class Param {
public:
    Param(std::string_view text) : m_text(std::string(text)) {}
    Param(const std::string& text) : m_text(text) {}
    Param(const char* text) : m_text(std::string(text)) {}
    Param(std::int64_t number) : m_text(std::to_string(number)) {}
    Param(std::int32_t number) : m_text(std::to_string(number)) {}
    Param(const std::optional<std::string>& text) : m_text(text) {}
    Param(const std::optional<std::int64_t>& number)
        : m_text(number ? std::optional<std::string>(std::to_string(*number)) : std::nullopt) {}
    Param(const std::optional<std::int32_t>& number) : Param(std::optional<std::int64_t>(number)) {}

    const char* Data() const { return m_text ? m_text->c_str() : nullptr; }

private:
    std::optional<std::string> m_text;
};

class Rows {
public:
    explicit Rows(PGresult* result) : m_result(result) {}

    int Count() const { return PQntuples(m_result.get()); }
    std::int64_t Affected() const;  // rows an INSERT, UPDATE or DELETE touched
    bool IsNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column) != 0; }
    std::string_view Text(int row, int column) const;
    std::optional<std::string> OptionalText(int row, int column) const;
    std::int64_t Int(int row, int column) const;  // 0 for NULL or text that is not a number
    std::optional<std::int64_t> OptionalInt(int row, int column) const;
    std::int32_t Int32(int row, int column) const { return static_cast<std::int32_t>(Int(row, column)); }
    std::optional<std::int32_t> OptionalInt32(int row, int column) const;
    bool Flag(int row, int column) const { return Text(row, column) == "t"; }

private:
    struct Clear {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    std::unique_ptr<PGresult, Clear> m_result;
};

// A failure with its SQLSTATE and, for a constraint, the constraint's name.
struct Failure {
    std::string message;
    std::string sqlState;
    std::string constraint;
};

class Connection {
public:
    using Statements = std::vector<std::pair<std::string, std::string>>;  // name, SQL

    // Connects and prepares the statements; the connection string is never repeated in errors.
    static Result<std::unique_ptr<Connection>> Open(const std::string& conninfo, Statements statements);

    // Reconnects and prepares again when the link was lost; fails when that fails too.
    Status EnsureHealthy();

    Result<Rows> Run(const char* statement, std::initializer_list<Param> params);
    Result<Rows> Execute(const std::string& sql, std::initializer_list<Param> params = {});  // one statement
    Status RunScript(const std::string& sql);  // any number of statements, no parameters
    Status CopyIn(const std::string& copySql, std::string_view data);  // COPY ... FROM STDIN, text format

    const Failure& LastFailure() const { return m_failure; }

private:
    struct Finish {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    Connection(PGconn* connection, Statements statements) : m_connection(connection), m_statements(std::move(statements)) {}
    Status PrepareAll();
    Result<Rows> Check(PGresult* result);

    std::unique_ptr<PGconn, Finish> m_connection;
    Statements m_statements;  // prepared again after a reconnect
    Failure m_failure;        // of the last failed call
};

// Appends one value in COPY's text format, escaping a backslash, tab or line break; none is \N.
void AppendCopyField(std::string& out, std::string_view value);
void AppendCopyFieldOrNull(std::string& out, const std::optional<std::string>& value);

}  // namespace server::pg
