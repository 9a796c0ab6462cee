/*
 * Speaks just enough HTTP/1.1 over one blocking IPv4 socket to send requests and read back their
 * replies. Connect builds the client, Send pushes raw bytes out, and ReadReply pulls bytes through
 * Receive into m_pending until a whole reply is there, then cuts it off the front. Bytes beyond
 * that reply stay buffered, so several requests can be sent first and their replies read in order
 * afterwards. Only replies framed by Content-Length are understood; without that header the body
 * counts as empty.
 */
#include "server/http/LoopbackClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "server/TextRules.h"

namespace server {

namespace {

// Bounds the header block and the body separately. It also keeps the sum of body start and length
// in ReadReply far from overflow.
constexpr std::size_t kMaxReply = 1 << 20;  // far above any reply of ours

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

struct Head {
    int status = 0;
    std::size_t length = 0;
    bool keepAlive = true;
};

// "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n..." up to, not including, the blank line.
Result<Head> ParseHead(std::string_view head) {
    Head parsed;
    const std::size_t firstEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, firstEnd);
    // "HTTP/1.1 200" is exactly 12 characters: 8 of version, a space, then the code at offset 9.
    // Anything shorter has no full status code.
    const auto status = statusLine.size() >= 12 && statusLine.starts_with("HTTP/1.") ? ParseInt32(statusLine.substr(9, 3)) : std::nullopt;
    if (!status) return Result<Head>::Fail("malformed status line");
    parsed.status = *status;
    // The version sets the default, HTTP/1.1 staying open and HTTP/1.0 closing; a Connection
    // header further down overrides it.
    parsed.keepAlive = statusLine.substr(0, 8) == "HTTP/1.1";
    std::string_view rest = firstEnd == std::string_view::npos ? std::string_view{} : head.substr(firstEnd + 2);
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        // The last header line has no line break after it, because the caller cut the head before
        // the blank line, so a missing one ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        const std::string value = Lower(TrimSpaces(line.substr(colon + 1)));
        if (name == "content-length") {
            const auto length = ParseInt32(value);
            if (!length || *length < 0) return Result<Head>::Fail("malformed Content-Length");
            parsed.length = static_cast<std::size_t>(*length);
        }
        // Both sides are lowercased already, so "Close" matches too. Any other value, such as
        // keep-alive, turns the flag on even for HTTP/1.0.
        if (name == "connection") parsed.keepAlive = value != "close";
    }
    return Result<Head>::Ok(parsed);
}

std::optional<sockaddr_in> EndpointOf(std::string_view address, std::uint16_t port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    // inet_pton needs a terminated string, which a string_view does not promise, and returns 1
    // only for a valid address.
    if (::inet_pton(AF_INET, std::string(address).c_str(), &endpoint.sin_addr) != 1) return std::nullopt;
    return endpoint;
}

}  // namespace

Result<LoopbackClient> LoopbackClient::Connect(std::uint16_t port, std::string_view address, std::chrono::milliseconds timeout,
                                               std::string_view from) {
    const std::optional<sockaddr_in> endpoint = EndpointOf(address, port);
    if (!endpoint) return Result<LoopbackClient>::Fail("not an IPv4 address: " + std::string(address));
    const std::optional<sockaddr_in> source = from.empty() ? std::nullopt : EndpointOf(from, 0);
    if (!from.empty() && !source) return Result<LoopbackClient>::Fail("not an IPv4 address: " + std::string(from));
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return Result<LoopbackClient>::Fail(std::string("socket: ") + std::strerror(errno));
    // The client owns the descriptor from here on, so each early return below closes it through
    // the destructor.
    LoopbackClient client(socket);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. A zero
    // timeout means waiting without limit.
    const timeval limit{static_cast<time_t>(timeout.count() / 1000), static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Binding must come before connect, which would otherwise pick the source address itself. Port
    // 0 lets the kernel choose a free port.
    if (source && ::bind(socket, reinterpret_cast<const sockaddr*>(&*source), sizeof *source) != 0) {
        return Result<LoopbackClient>::Fail(std::string("bind: ") + std::strerror(errno));
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint) != 0) {
        return Result<LoopbackClient>::Fail(std::string("connect: ") + std::strerror(errno));
    }
    return Result<LoopbackClient>::Ok(std::move(client));
}

// Leaving -1 behind keeps the moved-from client's destructor from closing the socket that now
// belongs to this one.
LoopbackClient::LoopbackClient(LoopbackClient&& other) noexcept
    : m_socket(std::exchange(other.m_socket, -1)), m_pending(std::move(other.m_pending)) {}

LoopbackClient::~LoopbackClient() {
    if (m_socket >= 0) ::close(m_socket);
}

Result<HttpReply> LoopbackClient::Get(std::string_view target) {
    std::string request = "GET ";
    request += target;
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    return Exchange(request);
}

Result<HttpReply> LoopbackClient::Exchange(std::string_view request) {
    const Status sent = Send(request);
    if (!sent) return Result<HttpReply>::Fail(sent.error());
    return ReadReply();
}

Status LoopbackClient::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the process.
        const ssize_t written = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written <= 0) return Status::Fail(std::string("send: ") + std::strerror(errno));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Success();
}

Result<std::size_t> LoopbackClient::Receive() {
    char chunk[16 * 1024];
    const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, 0);
    if (got < 0) return Result<std::size_t>::Fail(std::string("recv: ") + std::strerror(errno));
    m_pending.append(chunk, static_cast<std::size_t>(got));
    return Result<std::size_t>::Ok(static_cast<std::size_t>(got));
}

Result<HttpReply> LoopbackClient::ReadReply() {
    std::size_t headEnd = 0;
    // Searches the whole buffer each time, so a blank line split across two receives is still
    // found, and a reply already buffered needs no receive at all.
    while ((headEnd = m_pending.find("\r\n\r\n")) == std::string::npos) {
        const Result<std::size_t> got = Receive();
        if (!got) return Result<HttpReply>::Fail(got.error());
        if (got.value() == 0) return Result<HttpReply>::Fail("the server closed the connection");
        if (m_pending.size() > kMaxReply) return Result<HttpReply>::Fail("reply header too large");
    }
    const Result<Head> head = ParseHead(std::string_view(m_pending).substr(0, headEnd));
    if (!head) return Result<HttpReply>::Fail(head.error());
    if (head->length > kMaxReply) return Result<HttpReply>::Fail("reply body too large");
    const std::size_t bodyStart = headEnd + 4;
    while (m_pending.size() < bodyStart + head->length) {
        const Result<std::size_t> got = Receive();
        if (!got) return Result<HttpReply>::Fail(got.error());
        if (got.value() == 0) return Result<HttpReply>::Fail("the server closed the connection inside a reply");
    }
    HttpReply reply{head->status, m_pending.substr(bodyStart, head->length), head->keepAlive};
    // Erases only this reply, after its body was copied out; what follows is the start of the next
    // one.
    m_pending.erase(0, bodyStart + head->length);
    return Result<HttpReply>::Ok(std::move(reply));
}

bool LoopbackClient::ServerClosed() {
    for (;;) {
        char byte = 0;
        // Data that arrives before the close is kept in m_pending for a later ReadReply. A receive
        // timeout ends the wait with false, while a reset counts as closed.
        const ssize_t got = ::recv(m_socket, &byte, 1, 0);
        if (got == 0) return true;
        if (got < 0) return errno == ECONNRESET;
        m_pending += byte;
    }
}

}  // namespace server
