/*
 * Carries out one parsed operator command against a Store and writes the outcome as text. RunAdmin
 * vets the argument first, then hands over to the function for the action. That function makes one
 * store call, sends a failure or a missing account through Refuse to err, and otherwise reports to
 * out. The number passed back is the exit status: 0 when done, 1 when refused.
 */
#include "server/AdminCommand.h"

#include <ctime>
#include <iomanip>

#include "server/TextRules.h"

namespace server {

namespace {

constexpr std::size_t kShownReports = 20;

// Splits Unix milliseconds into whole seconds for the calendar part and a remainder for the
// fraction: 1700000000123 gives 1700000000 and 123, printed as 2023-11-14T22:13:20.123Z.
void WriteTime(std::ostream& out, const std::optional<std::int64_t>& ms) {
    if (!ms) {
        out << "never";
        return;
    }
    const std::time_t seconds = static_cast<std::time_t>(*ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The zero fill turns a remainder of 7 into 007. Unlike the width, the fill sticks to the
    // stream, so it is set back to a space for whatever is written next.
    out << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << *ms % 1000 << std::setfill(' ') << 'Z';
}

template <typename T>
void WriteOptional(std::ostream& out, const std::optional<T>& value) {
    if (value) out << *value;
    else out << "(none)";
}

void WriteReport(std::ostream& out, const Report& report) {
    out << "  ";
    WriteTime(out, report.atMs);
    out << ' ' << ReportKindName(report.kind);
    if (report.type) out << " type " << *report.type;
    if (report.value) out << " value " << *report.value;
    if (report.request) out << " req " << *report.request;
    out << '\n';
}

void WriteAccount(std::ostream& out, const AccountView& view) {
    out << "id: " << view.deviceId << "\nname: ";
    WriteOptional(out, view.name);
    out << "\nblocked: " << (view.blocked ? "yes" : "no") << "\nclient version: ";
    WriteOptional(out, view.clientVersion);
    out << "\ncounter: ";
    WriteOptional(out, view.counter);
    out << "\ndevice: ";
    WriteOptional(out, view.deviceKind);
    out << "\nfirst login: ";
    WriteTime(out, view.firstSeenMs);
    out << "\nlast login: ";
    WriteTime(out, view.lastSeenMs);
    out << '\n';
    if (view.rank) {
        const RankRecord& rank = *view.rank;
        out << "best: score " << rank.best.score << ", wave " << rank.best.wave << ", kills " << rank.best.kills << ", head shots "
            << rank.best.headShots << "\ncharacter: " << rank.slot << ", level " << rank.level << "\nname sent with the rank: ";
        WriteOptional(out, rank.submittedName);
        out << "\nrank updated: ";
        WriteTime(out, rank.updatedMs);
        out << '\n';
    } else {
        out << "best: (no rank update yet)\n";
    }
    out << "reports: " << view.reportCount << (view.recentReports.empty() ? "\n" : ", newest first:\n");
    for (const Report& report : view.recentReports) WriteReport(out, report);
}

int Refuse(std::ostream& err, std::string_view why) {
    err << "error: " << why << '\n';
    return 1;
}

int SetBlocked(const AdminArguments& arguments, Store& store, std::ostream& out, std::ostream& err) {
    const bool block = arguments.action == AdminAction::Block;
    const Result<bool> changed = store.SetBlocked(arguments.argument, block);
    if (!changed) return Refuse(err, changed.error());
    // The store's answer has two layers: a call that failed, and one that worked but found no such
    // account. Without this second test a mistyped id would be reported as blocked.
    if (!changed.value()) return Refuse(err, "no account " + arguments.argument);
    out << (block ? "blocked " : "unblocked ") << arguments.argument << '\n';
    return 0;
}

int SetMinimumVersion(const AdminArguments& arguments, Store& store, std::ostream& out, std::ostream& err) {
    const auto version = ClientVersion::Parse(arguments.argument);
    if (!version) return Refuse(err, "the minimum version must be X.Y.Z, three whole numbers");
    const Status stored = store.SetMinimumVersion(*version);
    if (!stored) return Refuse(err, stored.error());
    out << "clients below " << version->Text() << " are now told to update\n";
    return 0;
}

int Show(const AdminArguments& arguments, Store& store, std::ostream& out, std::ostream& err) {
    const Result<std::optional<AccountView>> found = store.FindAccount(arguments.argument, kShownReports);
    if (!found) return Refuse(err, found.error());
    if (!found.value()) return Refuse(err, "no account " + arguments.argument);
    WriteAccount(out, *found.value());
    return 0;
}

}  // namespace

int RunAdmin(const AdminArguments& arguments, Store& store, std::ostream& out, std::ostream& err) {
    // The minimum version is no account id, so it skips this check and is vetted by
    // ClientVersion::Parse in SetMinimumVersion instead.
    if (arguments.action != AdminAction::MinimumVersion && LabelProblem(arguments.argument)) {
        return Refuse(err, "that is not an account id the server would accept");
    }
    switch (arguments.action) {
        case AdminAction::Block:
        case AdminAction::Unblock:
            return SetBlocked(arguments, store, out, err);
        case AdminAction::MinimumVersion:
            return SetMinimumVersion(arguments, store, out, err);
        case AdminAction::Show:
            return Show(arguments, store, out, err);
    }
    // Reached only if action holds a value outside the enumeration; it then counts as refused. The
    // switch has no default, so a compiler can still warn about an unhandled new action.
    return 1;
}

}  // namespace server
