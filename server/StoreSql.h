#pragma once
// SQL that both stores share word for word: both keep the same tables, named alike.

#include <string>
#include <string_view>

namespace server {

// The name a board shows for accounts a and their ranks r: the registered name, else the name
// of the last rank update unless another account has registered it since.
inline constexpr std::string_view kShownNameSql =
    "coalesce(a.name, CASE WHEN NOT EXISTS (SELECT 1 FROM accounts other WHERE other.name = r.submitted_name) "
    "THEN r.submitted_name END)";

// The columns of a board row after the name, as BoardRow holds them.
inline constexpr std::string_view kBoardColumnsSql = "r.slot, r.level, r.score, r.wave, r.kills, r.head_shots";

// Each board's value and reached columns, in Board order.
inline constexpr std::string_view kBoardValueColumns[] = {"score", "wave", "kills"};

inline std::string Sql(std::initializer_list<std::string_view> parts) {
    std::string sql;
    for (std::string_view part : parts) sql += part;
    return sql;
}

}  // namespace server
