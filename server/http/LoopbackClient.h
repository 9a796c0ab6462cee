#pragma once
// A small blocking HTTP/1.1 client for one keep-alive connection: what the tests and the load
// benchmark need to talk to a server over loopback, and nothing more.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/Result.h"

namespace server {

struct HttpReply {
    int status = 0;
    std::string body;
    bool keepAlive = true;  // false when the server said it closes the connection
};

class LoopbackClient {
public:
    // From the IPv4 address `from` when one is given (any of 127.0.0.0/8 on Linux, to be a second peer).
    static Result<LoopbackClient> Connect(std::uint16_t port, std::string_view address = "127.0.0.1",
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5), std::string_view from = {});
    LoopbackClient(LoopbackClient&& other) noexcept;
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;
    LoopbackClient& operator=(LoopbackClient&&) = delete;
    ~LoopbackClient();

    Result<HttpReply> Get(std::string_view target);
    Result<HttpReply> Exchange(std::string_view request);  // sends raw bytes, reads one reply
    Status Send(std::string_view bytes);
    Result<HttpReply> ReadReply();  // the next reply on the connection
    bool ServerClosed();  // true once the server has closed its side (waits up to the timeout)

private:
    explicit LoopbackClient(int socket) : m_socket(socket) {}
    Result<std::size_t> Receive();  // appends to m_pending; 0 when the server closed

    int m_socket;           // -1 once moved from
    std::string m_pending;  // received bytes not yet consumed
};

}  // namespace server
