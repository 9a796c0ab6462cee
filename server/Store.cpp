/*
 * Translates report kinds to their stored names and back through one table, so the two directions
 * cannot disagree.
 */
#include "server/Store.h"

#include <array>
#include <utility>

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
    // Reached only for a value the table lacks; the caller gets an empty view.
    return {};
}

std::optional<ReportKind> ParseReportKind(std::string_view name) {
    for (const auto& [kind, each] : kReportKindNames) {
        if (each == name) return kind;
    }
    // Matching is exact: "Money" gives nothing.
    return std::nullopt;
}

}  // namespace server
