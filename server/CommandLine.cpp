/*
 * Turns the program's arguments into one of three results: settings for serving, an operator
 * command, or a request for help. ParseCommandLine picks the parser by the first word, and both
 * parsers offer each argument to TakeStoreOption before trying their own. They share an index that
 * steps over an option's value as it is consumed. The first error or help option ends the parse,
 * and settings gathered up to then are dropped. Nothing is opened or contacted here; the results
 * only describe what to do.
 */
#include "server/CommandLine.h"

#include <array>
#include <utility>

#include "server/ConnectionLimit.h"
#include "server/TextRules.h"

namespace server {

namespace {

// Reads a "--db" or "--pg" option at args[at]; answers whether it was one.
Result<bool> TakeStoreOption(const std::vector<std::string>& args, std::size_t& at, StoreChoice& store, bool& chosen) {
    const std::string& option = args[at];
    // Ok(false) means the argument is something else and at has not moved, so the caller goes on
    // to its own options. A failure means it was a store option, but wrongly used.
    if (option != "--db" && option != "--pg") return Result<bool>::Ok(false);
    if (at + 1 >= args.size()) return Result<bool>::Fail(option + " needs a value");
    // One flag covers both options, so "--db a.db --pg x" is refused at --pg, and so is a second
    // --db.
    if (chosen) return Result<bool>::Fail("give either --db or --pg, once");
    chosen = true;
    // Leaves at on the value, so the ++at of the caller's loop lands on the next option. The
    // reference option still names the earlier element.
    const std::string& value = args[++at];
    if (option == "--db") store.sqlitePath = value;
    else store.pgConninfo = value;
    return Result<bool>::Ok(true);
}

Result<ListenAddress> ParseListen(std::string_view text, std::string_view option) {
    const std::string usage = std::string(option) + " takes ADDRESS:PORT";
    // The last colon is the separator, because an IPv6 address has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080", and the brackets are then stripped to leave "::1".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return Result<ListenAddress>::Fail(usage);
    std::string_view address = text.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
    const auto port = ParseInt32(text.substr(colon + 1));
    // Port 0 is accepted, while ":8080" is refused for its empty address. The range check must
    // come before the cast to 16 bits, which would turn 65536 into 0.
    if (address.empty() || !port || *port < 0 || *port > 65535) return Result<ListenAddress>::Fail(usage + " with a port from 0 to 65535");
    return Result<ListenAddress>::Ok({std::string(address), static_cast<std::uint16_t>(*port)});
}

// Both bounds are inclusive. On failure out keeps the value it had, and the message names the
// option and its range.
Status ParseWhole(std::string_view text, std::string_view option, std::int32_t lowest, std::int32_t highest, std::int32_t& out) {
    const auto number = ParseInt32(text);
    if (!number || *number < lowest || *number > highest) {
        return Status::Fail(std::string(option) + " takes a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    out = *number;
    return Success();
}

bool IsServeValueOption(std::string_view option) {
    return option == "--listen" || option == "--metrics-listen" || option == "--threads" || option == "--max-connections" ||
           option == "--max-connections-per-peer";
}

// Reads the value of one of the options above.
Status TakeServeValue(std::string_view option, std::string_view value, ServeArguments& serve) {
    if (option == "--listen" || option == "--metrics-listen") {
        Result<ListenAddress> listen = ParseListen(value, option);
        if (!listen) return Status::Fail(listen.error());
        if (option == "--metrics-listen") {
            serve.metrics = std::move(listen).value();
        } else {
            serve.address = listen->address;
            serve.port = listen->port;
        }
        return Success();
    }
    // Stays 0 when ParseWhole refuses the value, and that 0 is still stored in serve below. This
    // does no harm as long as the caller drops serve on a failed Status, as ParseServe does.
    std::int32_t number = 0;
    if (option == "--threads") {
        const Status read = ParseWhole(value, option, 1, 256, number);
        serve.threads = static_cast<unsigned>(number);
        return read;
    }
    // Only the limit per peer may be 0, which stands for no limit; the total must be at least 1.
    // Both stop at kMostConnections. Leaving an option out is different from giving 0: the
    // optional then stays empty and a default applies.
    const bool perPeer = option == "--max-connections-per-peer";
    const Status read = ParseWhole(value, option, perPeer ? 0 : 1, static_cast<std::int32_t>(kMostConnections), number);
    (perPeer ? serve.maxConnectionsPerPeer : serve.maxConnections) = static_cast<std::size_t>(number);
    return read;
}

bool IsHelp(std::string_view option) { return option == "--help" || option == "-h"; }

Result<CommandLine> ParseServe(const std::vector<std::string>& args) {
    ServeArguments serve;
    bool storeChosen = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const Result<bool> store = TakeStoreOption(args, at, serve.store, storeChosen);
        if (!store) return Result<CommandLine>::Fail(store.error());
        if (store.value()) continue;
        const std::string& option = args[at];
        // Help wins over whatever follows it, but an error in an earlier argument has already
        // ended the parse.
        if (IsHelp(option)) return Result<CommandLine>::Ok(HelpRequest{});
        if (!IsServeValueOption(option)) {
            return Result<CommandLine>::Fail("unknown option " + option);
        }
        if (at + 1 >= args.size()) return Result<CommandLine>::Fail(option + " needs a value");
        // The option is a reference to its own element, so advancing at inside the call does not
        // change which option is passed.
        if (Status taken = TakeServeValue(option, args[++at], serve); !taken) return Result<CommandLine>::Fail(taken.error());
    }
    return Result<CommandLine>::Ok(std::move(serve));
}

Result<CommandLine> ParseAdmin(const std::vector<std::string>& args) {
    static constexpr std::array<std::pair<std::string_view, AdminAction>, 4> kActions{{
        {"block", AdminAction::Block},
        {"unblock", AdminAction::Unblock},
        {"min-version", AdminAction::MinimumVersion},
        {"show", AdminAction::Show},
    }};
    AdminArguments admin;
    bool storeChosen = false;
    std::vector<std::string> words;
    // Starts at 1 because args[0] is the word "admin". Store options may stand before, between or
    // after the two words: "admin --db x.db show abc" leaves "show" and "abc".
    for (std::size_t at = 1; at < args.size(); ++at) {
        const Result<bool> store = TakeStoreOption(args, at, admin.store, storeChosen);
        if (!store) return Result<CommandLine>::Fail(store.error());
        if (store.value()) continue;
        if (IsHelp(args[at])) return Result<CommandLine>::Ok(HelpRequest{});
        words.push_back(args[at]);
    }
    // An option unknown here lands among the words too, so "admin --threads 4 show abc" has four
    // and is refused. The second word is taken as it stands; RunAdmin checks it.
    if (words.size() != 2) return Result<CommandLine>::Fail("admin takes one action and its value");
    for (const auto& [name, action] : kActions) {
        if (words[0] != name) continue;
        admin.action = action;
        admin.argument = words[1];
        return Result<CommandLine>::Ok(std::move(admin));
    }
    return Result<CommandLine>::Fail("unknown admin action " + words[0]);
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
    // The word counts only in first place: after "--db x.db" it reaches ParseServe and is refused
    // as an unknown option. With no arguments at all, ParseServe returns the defaults.
    if (!args.empty() && args[0] == "admin") return ParseAdmin(args);
    return ParseServe(args);
}

// The text repeats defaults set elsewhere: address, port, file and threads in CommandLine.h, and
// the quarter and the 64 in DefaultMaxConnectionsPerPeer. Change them together. The view points at
// a literal, so it stays valid for the whole run.
std::string_view Usage() {
    return "usage: kestrune-server [--listen ADDRESS:PORT] [--metrics-listen ADDRESS:PORT] [--db FILE | --pg CONNINFO] [--threads N]\n"
           "                      [--max-connections N] [--max-connections-per-peer N]\n"
           "       kestrune-server admin [--db FILE | --pg CONNINFO] block ID | unblock ID | min-version X.Y.Z | show ID\n"
           "Serves the game on 127.0.0.1:8080 from the SQLite file kestrune.db unless told otherwise, with 4 I/O threads\n"
           "and as many open connections as the descriptor limit leaves room for; connections beyond\n"
           "--max-connections are closed as soon as they are accepted, as are those of a peer address that holds\n"
           "--max-connections-per-peer already (by default a quarter of --max-connections but at least 64; 0: no limit).\n"
           "Above 90% of --max-connections, an idle connection is closed after 1 s instead of 10 s.\n"
           "GET /healthz (200 while the store answers, else 503) and GET /metrics (Prometheus text) are served to\n"
           "loopback peers on the game's listener, or to anyone on their own listener at --metrics-listen.\n"
           "Several servers may share one PostgreSQL database; a SQLite file takes one.\n"
           "--pg takes a libpq connection string (\"host=... dbname=...\"); keep its password in ~/.pgpass or PGPASSWORD.\n";
}

}  // namespace server
