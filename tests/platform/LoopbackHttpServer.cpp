/*
 * Accepts connections on one thread and serves a single request per connection on a thread of its
 * own, using blocking reads and writes. AcceptLoop hands each socket to Serve, which waits out
 * Silent, performs any TLS handshake, reads the request, waits out Hold, then records the request
 * and writes its reply. m_mutex guards the routes, recorded requests, behaviour, stop flag and
 * open sockets, and m_changed wakes the waiting threads when the behaviour or the stop flag
 * changes. Teardown must first unblock every thread, then join the acceptor before the
 * connections, and only then release descriptors and the TLS context.
 */
#include "tests/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace {

// Compared before each append, so the buffered data can pass it by one read: at most 65536 + 4096
// bytes. The rest of the body is not limited by it.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

std::string Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// The name must be given in lower case, since only the head is lowered for the search; the value
// keeps its case. A missing header gives an empty string.
std::string HeaderValue(const std::string& head, const std::string& name) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    const size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace

// One accepted socket, read and written plain or through TLS.
class LoopbackHttpServer::Connection {
public:
    Connection(int socket, SSL_CTX* tls) : m_socket(socket) {
        if (tls == nullptr) return;
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, socket);
        if (SSL_accept(m_ssl) != 1) m_broken = true;
    }
    ~Connection() {
        if (m_ssl != nullptr) {
            // After a failed handshake there is no session to close, so the TLS goodbye is
            // skipped.
            if (!m_broken) SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
    }
    bool Usable() const { return !m_broken; }

    // Up to size bytes; 0 at the end of the stream or on an error.
    size_t Read(char* data, size_t size) {
        if (m_ssl != nullptr) {
            const int n = SSL_read(m_ssl, data, static_cast<int>(size));
            return n > 0 ? static_cast<size_t>(n) : 0;
        }
        const ssize_t n = recv(m_socket, data, size, 0);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    void Write(const std::string& text) {
        size_t sent = 0;
        // One call may take only part of the text, so the rest is sent from where it stopped; an
        // error drops what is left.
        while (sent < text.size()) {
            const long n = m_ssl != nullptr ? SSL_write(m_ssl, text.data() + sent, static_cast<int>(text.size() - sent))
                                            : send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

private:
    int m_socket;
    SSL* m_ssl = nullptr;
    bool m_broken = false;
};

LoopbackHttpServer::LoopbackHttpServer(std::optional<Tls> tls) : m_tlsWanted(tls.has_value()) {
    signal(SIGPIPE, SIG_IGN);  // TLS writes to a peer that hung up must fail, not end the test
    if (tls) {
        m_tls = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_chain_file(m_tls, tls->certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_tls, tls->key.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(m_tls);
            m_tls = nullptr;
            // m_tlsWanted stays set while m_tls is null, which makes Ready() false. The error
            // queue is emptied so that later OpenSSL calls on this thread don't see these errors.
            ERR_clear_error();
        }
    }
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(m_wakePipe) != 0) {
        if (m_listener >= 0) close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Wakes threads blocked in a read. The descriptors stay open here because each Serve
        // closes its own.
        for (const int socket : m_openSockets) shutdown(socket, SHUT_RDWR);
    }
    m_changed.notify_all();
    if (m_acceptor.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = write(m_wakePipe[1], &stop, 1);
        m_acceptor.join();
    }
    // With the acceptor joined, this list can no longer grow. The lock must not be held here, as
    // Serve takes it to finish.
    for (std::thread& connection : m_connections) connection.join();
    for (const int fd : {m_listener, m_wakePipe[0], m_wakePipe[1]}) {
        if (fd >= 0) close(fd);
    }
    if (m_tls != nullptr) SSL_CTX_free(m_tls);
}

// Replaces an earlier reply for the same path. The lookup happens when a request is answered, so a
// route added while replies are held still applies to them.
void LoopbackHttpServer::Route(const std::string& path, Reply reply) {
    const std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(reply);
}

void LoopbackHttpServer::SetBehaviour(Behaviour behaviour) {
    {
        const std::lock_guard lock(m_mutex);
        m_behaviour = behaviour;
    }
    m_changed.notify_all();
}

void LoopbackHttpServer::Release() { SetBehaviour(Behaviour::Answer); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return std::string(m_tlsWanted ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::AcceptLoop() {
    pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    while (poll(watched, 2, -1) >= 0 && (watched[1].revents & POLLIN) == 0) {
        if ((watched[0].revents & POLLIN) == 0) continue;
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        const std::lock_guard lock(m_mutex);
        // A socket accepted after the destructor went through the open ones would never be shut
        // down, and its thread could block the join.
        if (m_stopping) {
            close(socket);
            break;
        }
        m_openSockets.push_back(socket);
        m_connections.emplace_back([this, socket] { Serve(socket); });
    }
}

bool LoopbackHttpServer::WaitToAnswer() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopping || m_behaviour == Behaviour::Answer; });
    return !m_stopping;
}

void LoopbackHttpServer::Serve(int socket) {
    {
        std::unique_lock lock(m_mutex);
        // Waiting before the Connection is built keeps even the TLS handshake unanswered while
        // silent.
        m_changed.wait(lock, [&] { return m_stopping || m_behaviour != Behaviour::Silent; });
    }
    {
        // This scope ends the Connection before the socket is closed below, because its destructor
        // may still write to it.
        Connection connection(socket, m_tls);
        const std::optional<Received> request = connection.Usable() ? ReadRequest(connection) : std::nullopt;
        if (request && WaitToAnswer()) {
            Reply reply{404, "no route", {}};
            {
                const std::lock_guard lock(m_mutex);
                // Recorded before the reply is written, so a client that has its answer finds its
                // request in Requests(). A request still held is not listed yet.
                m_requests.push_back(*request);
                // The whole target's route, else its path's, whatever the query.
                auto route = m_routes.find(request->target);
                if (route == m_routes.end()) route = m_routes.find(request->target.substr(0, request->target.find('?')));
                if (route != m_routes.end()) reply = route->second;
            }
            std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
            if (!reply.location.empty()) text += "Location: " + reply.location + "\r\n";
            text += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + reply.body;
            connection.Write(text);
        }
    }
    const std::lock_guard lock(m_mutex);
    // Removed and closed under one lock, so the destructor can't shut down a descriptor number
    // that has since been reused.
    std::erase(m_openSockets, socket);
    close(socket);
}

std::optional<LoopbackHttpServer::Received> LoopbackHttpServer::ReadRequest(Connection& connection) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const size_t n = connection.Read(buffer, sizeof buffer);
        if (n == 0 || data.size() > kMaxHeaderBytes) return std::nullopt;
        data.append(buffer, n);
    }
    // Keeps the last header's line end, which HeaderValue needs to find where a value stops. For
    // "GET /a HTTP/1.1" with no headers, headEnd is 15, the head is 17 bytes and the body starts
    // at 19.
    const std::string head = data.substr(0, headEnd + 2);
    std::string body = data.substr(headEnd + 4);
    // Without a content-length the text is empty and converts to 0, so no more body is read.
    const size_t wanted = std::strtoul(HeaderValue(head, "content-length").c_str(), nullptr, 10);
    while (body.size() < wanted) {
        const size_t n = connection.Read(buffer, sizeof buffer);
        if (n == 0) return std::nullopt;
        body.append(buffer, n);
    }
    const size_t space = head.find(' ');
    const size_t secondSpace = head.find(' ', space + 1);
    if (space == std::string::npos || secondSpace == std::string::npos) return std::nullopt;
    return Received{head.substr(0, space), head.substr(space + 1, secondSpace - space - 1),
                    HeaderValue(head, "content-type"), body};
}
