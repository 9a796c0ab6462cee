#pragma once
// HTTP GET and form POST that never hold up a frame. Transfers run on libcurl's multi
// interface: starting one only queues it, and the frame calls Pump() once (after its tasks), which
// moves every transfer on as far as it can without waiting and completes the finished ones.
// A task waiting for a request polls its handle's IsDone().
//
// Only http:// and https:// are spoken, redirects among them are followed (at most 5), TLS
// peers and host names are always verified. The engine context owns the one client; dropping a
// handle does not cancel its transfer (the request still reaches the server, its reply is dropped).

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace platform {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};  // reaching the server, TLS handshake included
    // The whole transfer: longer than the game's 30-second no-answer watch, whose late replies still count.
    std::chrono::milliseconds totalTimeout{60'000};
    std::optional<std::filesystem::path> caFile;       // trust only these PEM authorities; the system's when unset
    size_t maxReplyBytes = 16 << 20;                   // a larger reply is an error, not a memory blow-up
};

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();  // unfinished requests end with an error
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<const HttpRequest> Get(std::string url);
    // Sent as application/x-www-form-urlencoded, every name and value percent-encoded.
    std::shared_ptr<const HttpRequest> PostForm(std::string url, const HttpForm& fields);

    // The per-frame hook: never waits for the network.
    void Pump();
    // Transfers started and not yet completed by a Pump.
    size_t Pending() const { return m_transfers.size(); }
    // For a runner or a test that has nothing else to do: waits at most `limit` for network
    // activity, then pumps. Never called from a frame.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    struct Transfer;

    std::shared_ptr<const HttpRequest> Start(std::string url, std::optional<std::string> formBody);
    // Hands the transfer to libcurl, or ends it with the reason it could not start.
    void Begin(void* easy);
    void Finish(void* easy, int code);
    // Ends a transfer, then begins the next one waiting for the same server.
    void Complete(void* easy);

    const HttpOptions m_options;
    void* m_multi;                                                   // CURLM*, kept out of this header
    std::unordered_map<void*, std::unique_ptr<Transfer>> m_transfers;  // by their CURL* handle
    // Per server ("https://host:port"), its transfers in the order they were made; only the
    // first is under way, so a server gets one request after another, in that order: the game
    // server logs the wallet changes in the order the game made them.
    std::unordered_map<std::string, std::deque<void*>> m_queues;
};

}  // namespace platform
