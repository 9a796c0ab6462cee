/*
 * Loads the game's data tables from text resources and prints either one table's rows as JSON
 * lines or a row count for each table. ShowTable picks the table class by name and PrintRows
 * writes its rows, with ForEachField passing each field to RowFields, which turns it into JSON by
 * its type. Both ways test IsLoaded before using a table and put its load error on err.
 */
#include "apps/kestrune/TablesCommand.h"

#include <iostream>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "platform/text/Json.h"
#include "platform/text/JsonLine.h"
#include "tables/ItemData.h"
#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tables/WeaponData.h"

namespace {

constexpr int kLoadFailed = 2;
constexpr int kUsageError = 64;

// Writes one row's fields, each as the JSON its type calls for.
class RowFields {
public:
    // Keeps a reference only, so the line must outlive this object.
    explicit RowFields(platform::JsonLine& line) : m_line(line) {}

    template <typename Value>
    void operator()(std::string_view key, const Value& value) {
        m_line.Field(key, Format(value));
    }

private:
    template <typename Value>
    static std::string Format(const Value& value) {
        // The type is settled at compile time. An absent string becomes null, which keeps it apart
        // from an empty one.
        if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
            return value ? platform::JsonQuote(*value) : "null";
        } else if constexpr (std::is_same_v<Value, bool>) {
            // Without this branch std::to_string would print true as 1.
            return value ? "true" : "false";
        } else if constexpr (std::is_same_v<Value, float>) {
            return platform::JsonNumber(value);
        } else if constexpr (std::is_enum_v<Value>) {
            // An enum is printed as its number, not its name.
            return std::to_string(static_cast<std::underlying_type_t<Value>>(value));
        } else {
            // What remains must be a type std::to_string takes; a plain std::string field would
            // not compile.
            return std::to_string(value);
        }
    }

    platform::JsonLine& m_line;
};

template <typename Table>
int PrintRows(const Table& table, std::ostream& out, std::ostream& err) {
    if (!table.IsLoaded()) {
        err << "error: " << table.GetLoadError() << '\n';
        return kLoadFailed;
    }
    for (const auto& row : table.GetRows()) {
        // Made anew inside the loop, so each row gets a line of its own.
        platform::JsonLine line(out);
        ForEachField(row, RowFields(line));
    }
    return 0;
}

template <typename Table>
bool Summarise(const Table& table, std::string_view name, std::ostream& out, std::ostream& err) {
    if (!table.IsLoaded()) {
        err << "error: " << table.GetLoadError() << '\n';
        return false;
    }
    out << name << ": " << table.GetItemCount() << " rows\n";
    return true;
}

}  // namespace

int ShowTable(const std::string& name, const platform::TextResources& resources, std::ostream& out, std::ostream& err) {
    // A table is built only once its name matches, so a fault in another table does not stop this
    // one from being shown.
    if (name == "weapon_data") return PrintRows(WeaponData(resources), out, err);
    if (name == "item_data") return PrintRows(ItemData(resources), out, err);
    if (name == "player_data") return PrintRows(PlayerData(resources), out, err);
    if (name == "text_data") return PrintRows(TextData(resources), out, err);
    err << "error: unknown table \"" << name << "\" (weapon_data, item_data, player_data, text_data)\n";
    return kLoadFailed;
}

// The && chain stops at the first table that fails: if weapon_data does not load, the text_data
// count is already out, one error follows, and the last two tables are not built.
int SummariseTables(const platform::TextResources& resources, std::ostream& out, std::ostream& err) {
    // The order the state root builds them in.
    const bool loaded = Summarise(TextData(resources), "text_data", out, err) &&
                        Summarise(WeaponData(resources), "weapon_data", out, err) &&
                        Summarise(ItemData(resources), "item_data", out, err) &&
                        Summarise(PlayerData(resources), "player_data", out, err);
    return loaded ? 0 : kLoadFailed;
}

int RunTablesCommand(const std::vector<std::string>& args) {
    const bool withDir = args.size() == 4 && args[2] == "--dir";
    // Either the table name stands alone or exactly "--dir" and a directory follow it; any other
    // shape is a usage error.
    if (args.empty() || args[0] != "show" || (args.size() != 2 && !withDir)) return kUsageError;
    const platform::TextResources resources =
        withDir ? platform::TextResources(args[3]) : platform::TextResources::Default();
    return ShowTable(args[1], resources, std::cout, std::cerr);
}
