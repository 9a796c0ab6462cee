/*
 * Holds what does not depend on the database behind a Store: the names of report kinds, and the
 * checks and keys for a bulk import. One table serves both directions of the kind names, so they
 * cannot disagree. The import step works on the whole list before returning and touches no store.
 */
#include "server/Store.h"

#include <array>
#include <utility>

#include "server/NameKey.h"
#include "server/TextRules.h"

namespace server {

namespace {

constexpr std::array<std::pair<ReportKind, std::string_view>, 5> kReportKindNames{{
    {ReportKind::Money, "money"},
    {ReportKind::Attendance, "attendance"},
    {ReportKind::Ads, "ads"},
    {ReportKind::InterstitialAds, "interads"},
    {ReportKind::Play, "play"},
}};

}  // namespace

std::string_view ReportKindName(ReportKind kind) {
    for (const auto& [each, name] : kReportKindNames) {
        if (each == kind) return name;
    }
    // Reached only for a kind the table lacks, so a new ReportKind needs its row there.
    return {};
}

std::optional<ReportKind> ParseReportKind(std::string_view name) {
    for (const auto& [kind, each] : kReportKindNames) {
        if (each == name) return kind;
    }
    return std::nullopt;
}

// The first bad player or failed key ends the work with no keys at all. Equal keys are not looked
// for here: "Ann", no name and "ANN" give "ann", none and "ann".
Result<std::vector<std::optional<std::string>>> ImportedNameKeys(const std::vector<ImportedPlayer>& players) {
    using Keys = Result<std::vector<std::optional<std::string>>>;
    std::vector<std::optional<std::string>> keys;
    keys.reserve(players.size());
    for (const ImportedPlayer& player : players) {
        if (LabelProblem(player.deviceId) || (player.name && NameProblem(*player.name))) {
            return Keys::Fail("an imported player has an id or a name that the server would refuse");
        }
        if (!player.name) {
            // The empty entry keeps keys[i] belonging to players[i].
            keys.emplace_back();
            continue;
        }
        Result<std::string> key = NameKey(*player.name);
        if (!key) return Keys::Fail(key.error());
        keys.emplace_back(std::move(key).value());
    }
    return Keys::Ok(std::move(keys));
}

}  // namespace server
