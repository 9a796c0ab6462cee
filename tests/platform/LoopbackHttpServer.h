#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests, plain or over TLS. It answers
// each request with the reply routed to its path (404 for any other path), and can hold its
// replies back until the test releases them, or stay silent, accepting connections and saying
// nothing. Every connection runs on its own thread; the destructor stops them all.

#include <openssl/ssl.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Tls {
        std::filesystem::path certificate;  // PEM chain the server presents
        std::filesystem::path key;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  // a Location header when not empty
    };
    struct Received {
        std::string method;
        std::string target;
        std::string contentType;
        std::string body;
    };
    enum class Behaviour { Answer, Hold, Silent };

    explicit LoopbackHttpServer(std::optional<Tls> tls = std::nullopt);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // A reply for a whole target ("/a?b=1"), or for a path whatever its query ("/a").
    void Route(const std::string& path, Reply reply);
    void SetBehaviour(Behaviour behaviour);
    // Held replies go out; later requests are answered at once.
    void Release();

    // "http://127.0.0.1:PORT" + path, or https for a TLS server.
    std::string Url(const std::string& path) const;
    uint16_t Port() const { return m_port; }
    std::vector<Received> Requests() const;
    // Whether the server is ready: listening, and its TLS set-up (if any) accepted.
    bool Ready() const { return m_listener >= 0 && (!m_tlsWanted || m_tls != nullptr); }

private:
    class Connection;

    void AcceptLoop();
    void Serve(int socket);
    std::optional<Received> ReadRequest(Connection& connection);
    // Blocks while replies are held or the server is silent; false when the server stops.
    bool WaitToAnswer();

    bool m_tlsWanted = false;
    SSL_CTX* m_tls = nullptr;
    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};  // written once to stop the accept loop
    uint16_t m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    Behaviour m_behaviour = Behaviour::Answer;
    std::map<std::string, Reply> m_routes;
    std::vector<Received> m_requests;
    std::vector<int> m_openSockets;  // shut down on stop, to wake their threads
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
