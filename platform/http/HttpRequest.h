#pragma once
// One HTTP transfer as its caller sees it: started by HttpClient, finished on a later frame.
// A caller keeps the handle while it waits and reads the outcome once IsDone() is true.

#include <optional>
#include <string>

namespace platform {

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}

    const std::string& Url() const { return m_url; }
    bool IsDone() const { return m_done; }

    // Once done: nullopt for a reply with a 2xx status; otherwise why it failed, for an HTTP
    // error its status and reason ("404 Not Found"), for a network failure the transfer's own
    // words ("Failed to connect to ...", "Operation timed out ...").
    const std::optional<std::string>& Error() const { return m_error; }
    // The reply's HTTP status, 0 when no reply came.
    long Status() const { return m_status; }
    // The reply's body as text, also for an HTTP error; empty when no reply came.
    const std::string& Text() const { return m_text; }

private:
    friend class HttpClient;

    std::string m_url;
    bool m_done = false;
    std::optional<std::string> m_error;
    long m_status = 0;
    std::string m_text;
};

}  // namespace platform
