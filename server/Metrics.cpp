/*
 * Counts answered requests in atomics and prints them as Prometheus text. CountRequest files a
 * request under its endpoint's slot, and Render walks the same slots in the same order. Updates
 * take no lock, so a Render that runs alongside them may see a request in one counter and not yet
 * in another. Endpoint names are reduced to the list in kEndpoints, which keeps the number of
 * series fixed whatever paths clients ask for.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace server {

namespace {

constexpr std::string_view kGamePrefix = "/kestrune/";

std::size_t IndexOf(std::string_view endpoint) {
    for (std::size_t i = 0; i < Metrics::kEndpoints.size(); ++i) {
        if (Metrics::kEndpoints[i] == endpoint) return i;
    }
    // Unlisted names share the last slot, so "other" must stay the last entry of kEndpoints.
    return Metrics::kEndpoints.size() - 1;  // "other"
}

void AppendNumber(std::string& out, double value) {
    char text[32];
    // Nine significant digits print a value such as 0.1 as 0.1, without the tail of its binary
    // form.
    std::snprintf(text, sizeof text, "%.9g", value);
    out += text;
}

void Line(std::string& out, std::string_view name, std::string_view labels, double value) {
    out += name;
    if (!labels.empty()) {
        out += '{';
        out += labels;
        out += '}';
    }
    out += ' ';
    AppendNumber(out, value);
    out += '\n';
}

void Header(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out += "# HELP ";
    out += name;
    out += ' ';
    out += help;
    out += "\n# TYPE ";
    out += name;
    out += ' ';
    out += type;
    out += '\n';
}

std::string EndpointLabel(std::string_view endpoint) { return "endpoint=\"" + std::string(endpoint) + '"'; }

}  // namespace

void Histogram::Add(std::chrono::nanoseconds took) {
    const double seconds = std::chrono::duration<double>(took).count();
    // Finds the first bound not below the time, so a time equal to a bound counts under it. With
    // bounds 0.1 and 0.5, for example, 0.3 s would go to index 1 and 2 s to index 2, the extra
    // slot past the last bound.
    std::size_t bucket = 0;
    while (bucket < kBounds.size() && seconds > kBounds[bucket]) ++bucket;
    m_counts[bucket].fetch_add(1, std::memory_order_relaxed);
    m_sumNs.fetch_add(static_cast<std::uint64_t>(took.count()), std::memory_order_relaxed);
}

void Histogram::Render(std::string& out, std::string_view name, std::string_view labels) const {
    const std::string prefix = labels.empty() ? std::string() : std::string(labels) + ',';
    std::uint64_t seen = 0;  // Prometheus buckets are cumulative
    for (std::size_t i = 0; i <= kBounds.size(); ++i) {
        // Slot counts of 2, 3 and 1 come out as 2, 5 and 6.
        seen += m_counts[i].load(std::memory_order_relaxed);
        std::string bound;
        if (i < kBounds.size()) AppendNumber(bound, kBounds[i]);
        else bound = "+Inf";
        Line(out, std::string(name) + "_bucket", prefix + "le=\"" + bound + '"', static_cast<double>(seen));
    }
    Line(out, std::string(name) + "_sum", labels, static_cast<double>(m_sumNs.load(std::memory_order_relaxed)) / 1e9);
    // Reuses the running total instead of a counter of its own, so it equals the +Inf bucket even
    // if requests are added meanwhile.
    Line(out, std::string(name) + "_count", labels, static_cast<double>(seen));
}

// Returns a name from the fixed list or a literal, not a piece of path, so the result outlives the
// request. The path must come without its query: "/healthz?x" would count as "other".
std::string_view Metrics::EndpointOf(std::string_view path) {
    if (path.starts_with(kGamePrefix)) return kEndpoints[IndexOf(path.substr(kGamePrefix.size()))];
    if (path == "/healthz" || path == "/metrics") return kEndpoints[IndexOf(path.substr(1))];
    return "other";
}

void Metrics::CountRequest(std::string_view endpoint, int status, std::chrono::nanoseconds took) {
    PerEndpoint& counted = m_endpoints[IndexOf(endpoint)];
    counted.requests.fetch_add(1, std::memory_order_relaxed);
    // The higher range is tested first, since a 503 is also at least 400.
    if (status >= 500) counted.serverErrors.fetch_add(1, std::memory_order_relaxed);
    else if (status >= 400) counted.clientErrors.fetch_add(1, std::memory_order_relaxed);
    counted.latency.Add(took);
}

std::string Metrics::Render(std::size_t openConnections) const {
    std::string out;
    Header(out, "kestrune_requests_total", "counter", "Requests answered, by endpoint.");
    // Endpoints with no requests yet are printed too, as 0, so each series exists from the first
    // scrape.
    for (std::size_t i = 0; i < kEndpoints.size(); ++i) {
        Line(out, "kestrune_requests_total", EndpointLabel(kEndpoints[i]), static_cast<double>(m_endpoints[i].requests.load()));
    }
    Header(out, "kestrune_request_errors_total", "counter", "Requests answered with an error: class client (4xx) or server (5xx).");
    for (std::size_t i = 0; i < kEndpoints.size(); ++i) {
        const std::string label = EndpointLabel(kEndpoints[i]);
        Line(out, "kestrune_request_errors_total", label + ",class=\"client\"", static_cast<double>(m_endpoints[i].clientErrors.load()));
        Line(out, "kestrune_request_errors_total", label + ",class=\"server\"", static_cast<double>(m_endpoints[i].serverErrors.load()));
    }
    Header(out, "kestrune_request_duration_seconds", "histogram", "Time from reading a request to handing over its reply.");
    for (std::size_t i = 0; i < kEndpoints.size(); ++i) {
        m_endpoints[i].latency.Render(out, "kestrune_request_duration_seconds", EndpointLabel(kEndpoints[i]));
    }
    Header(out, "kestrune_store_commit_duration_seconds", "histogram", "Time the store took to commit game writes.");
    m_commits.Render(out, "kestrune_store_commit_duration_seconds", {});
    Header(out, "kestrune_open_connections", "gauge", "Game connections open now.");
    // A gauge taken from the caller's argument, so it is as fresh as the number passed in.
    Line(out, "kestrune_open_connections", {}, static_cast<double>(openConnections));
    return out;
}

}  // namespace server
