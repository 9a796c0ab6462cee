#include "server/http/HttpServer.h"

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/Log.h"
#include "server/RateLimitedLog.h"
#include "server/ThreadName.h"
#include "server/http/PeerCounts.h"

namespace server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

class Session;

namespace {

// Long enough that a loop without descriptors costs nothing, short enough that a freed one is
// used at once for a waiting client's connection.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

}  // namespace

// Each I/O thread runs an io_context of its own, and a connection stays on the context that
// accepted it: its handlers need no strand and the threads share no reactor lock, which under
// load cost more than the requests themselves.
//
// Members are destroyed bottom-up: the I/O objects go before the contexts, and the contexts (with
// the sessions their pending handlers still hold) before the registry those sessions leave.
struct HttpServer::State {
    State(HttpOptions options, HttpHandler handler)
        : options(std::move(options)),
          handler(std::move(handler)),
          contexts(MakeContexts(std::max(1U, this->options.threads))),
          acceptor(contexts.front()->context),
          acceptPause(contexts.front()->context),
          crowdSweep(contexts.front()->context),
          signals(contexts.front()->context) {}

    // One thread's context, kept running, even with nothing to do, until Stop has seen every session end.
    struct Context {
        net::io_context context{1};
        std::optional<net::executor_work_guard<net::io_context::executor_type>> running{context.get_executor()};
        // Never set: making a timer makes the context's reactor (its epoll descriptors) now. Made
        // at the first connection instead, that could fail once descriptors ran out, and the
        // accept loop would end with the exception.
        net::steady_timer reactorMade{context};
    };
    static std::vector<std::unique_ptr<Context>> MakeContexts(unsigned count) {
        std::vector<std::unique_ptr<Context>> made;
        for (unsigned i = 0; i < count; ++i) made.push_back(std::make_unique<Context>());
        return made;
    }
    net::io_context& NextContext() { return contexts[nextContext++ % contexts.size()]->context; }  // on the acceptor's thread

    const HttpOptions options;
    const HttpHandler handler;
    RateLimitedLog acceptFailures;
    RateLimitedLog refusals;
    RateLimitedLog peerRefusals;

    std::mutex lock;                                            // guards the four below
    std::condition_variable changed;                            // a session ended or a stop was asked for
    std::unordered_map<Session*, std::weak_ptr<Session>> open;  // the live sessions
    PeerCounts peers{options.maxConnectionsPerPeer};            // the live sessions' peers
    bool stopRequested = false;
    // Whether open holds more than 90 % of maxConnections; read without the lock by every request.
    std::atomic<bool> crowded{false};
    void NoteOpenCount() { crowded = open.size() * 10 > options.maxConnections * 9; }  // with lock held

    std::atomic<bool> stopping{false};  // no new requests are read once set
    std::atomic<bool> stopped{false};   // Stop has run
    std::vector<std::unique_ptr<Context>> contexts;
    std::size_t nextContext = 0;
    // The acceptor and the signals live on the first context, so their handlers run on its thread alone.
    tcp::acceptor acceptor;
    net::steady_timer acceptPause;  // the wait after a failed accept
    net::steady_timer crowdSweep;   // while crowded, the wait between two closings of long-idle connections
    bool sweeping = false;          // crowdSweep is running
    net::signal_set signals;
    std::vector<std::thread> threads;
};

namespace {

bool IsParseError(const beast::error_code& error) {
    return error.category() == make_error_code(http::error::bad_target).category();
}

}  // namespace

// One connection: reads a request, answers it, and reads the next while the client keeps it alive.
// Every step runs on the thread of the context that accepted it.
class Session : public std::enable_shared_from_this<Session> {
public:
    // peer is counted already in state.peers; the session leaves it when it ends.
    Session(tcp::socket socket, HttpServer::State& state, const net::ip::address& peer)
        : m_leaves{state, this, peer}, m_fromLoopback(peer.is_loopback()), m_stream(std::move(socket)), m_state(state) {}

    void Start() {
        {
            const std::lock_guard guard(m_state.lock);
            m_state.open.emplace(this, weak_from_this());
            m_state.NoteOpenCount();
        }
        net::dispatch(m_stream.get_executor(), beast::bind_front_handler(&Session::Read, shared_from_this()));
    }

    // From any thread: a connection waiting for a request closes now; one that is answering
    // closes once its reply is out.
    void Stop() {
        net::post(m_stream.get_executor(), [self = shared_from_this()] {
            if (self->m_reading) self->m_stream.cancel();
        });
    }

    // From any thread: a connection that has waited this long for a request, without a byte of
    // it yet, closes now.
    void CloseIfIdleFor(std::chrono::steady_clock::duration idle) {
        net::post(m_stream.get_executor(), [self = shared_from_this(), idle] {
            const bool untouched = self->m_buffer.size() == 0 && self->m_parser && !self->m_parser->got_some();
            if (self->m_reading && untouched && std::chrono::steady_clock::now() - self->m_waitingSince >= idle) self->m_stream.cancel();
        });
    }

private:
    void Read() {
        if (m_state.stopping) return Close();
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_state.options.headerLimit));
        m_parser->body_limit(m_state.options.bodyLimit);
        m_stream.expires_after(m_state.crowded ? std::min(m_state.options.crowdedIdleTimeout, m_state.options.requestTimeout)
                                               : m_state.options.requestTimeout);
        m_reading = true;
        m_waitingSince = std::chrono::steady_clock::now();
        http::async_read(m_stream, m_buffer, *m_parser, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, std::size_t) {
        m_reading = false;
        if (error == http::error::header_limit) return Send(431, "request header too large\n", false, 11);
        if (error == http::error::body_limit) return Send(413, "request body too large\n", false, 11);
        if (error && error != http::error::end_of_stream && IsParseError(error)) return Send(400, "malformed request\n", false, 11);
        if (error) return Close();  // the peer left, the deadline passed, or the server stops

        const http::request<http::string_body> request = m_parser->release();
        const bool keepAlive = request.keep_alive();
        const unsigned version = request.version();
        if (request.method() != http::verb::get) return Send(405, "only GET is served\n", keepAlive && !m_state.stopping, version);
        const auto target = request.target();
        m_state.handler({std::string_view(target.data(), target.size()), m_fromLoopback}, [self = shared_from_this(), keepAlive, version](Response response) {
            // Inline when answered at once on the connection's own thread; queued to it otherwise.
            net::dispatch(self->m_stream.get_executor(), [self, keepAlive, version, response = std::move(response)]() mutable {
                // Asked now: a stop that came while the handler worked closes the connection after this reply.
                self->Send(response.status, std::move(response.body), keepAlive && !self->m_state.stopping, version);
            });
        });
    }

    void Send(int status, std::string body, bool keepAlive, unsigned version) {
        m_response = {};
        m_response.version(version);
        m_response.result(static_cast<unsigned>(status));
        m_response.set(http::field::content_type, "text/plain; charset=utf-8");
        if (status == 405) m_response.set(http::field::allow, "GET");
        m_response.body() = std::move(body);
        m_response.keep_alive(keepAlive);
        m_response.prepare_payload();
        m_stream.expires_after(m_state.options.requestTimeout);
        http::async_write(m_stream, m_response, beast::bind_front_handler(&Session::OnWrite, shared_from_this(), keepAlive));
    }

    void OnWrite(bool keepAlive, beast::error_code error, std::size_t) {
        if (error || !keepAlive) return Close();
        Read();
    }

    void Close() {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    // The session leaves the registry only once its socket is gone: a session whose last owner
    // is a store's reply callback ends on the store's thread, and Stop must not free the I/O
    // context under its socket. Declared first, so destroyed last.
    struct Leaving {
        HttpServer::State& state;
        Session* session;
        net::ip::address peer;
        ~Leaving() {
            // Told under the lock: once Stop sees the registry empty it frees the state.
            const std::lock_guard guard(state.lock);
            state.open.erase(session);
            state.peers.Remove(peer);
            state.NoteOpenCount();
            state.changed.notify_all();
        }
    } m_leaves;
    const bool m_fromLoopback;
    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;  // fresh for every request
    http::response<http::string_body> m_response;                     // alive until written
    bool m_reading = false;                                           // waiting for a request
    std::chrono::steady_clock::time_point m_waitingSince;             // since when, if so
    HttpServer::State& m_state;
};

namespace {

void Accept(HttpServer::State& state);

// Any failure to accept pauses the loop: the ones that repeat (no descriptor or no memory left)
// would otherwise fail again at once, as fast as the loop can turn.
void PauseAccepting(HttpServer::State& state, const beast::error_code& error) {
    state.acceptFailures.Note("accept failed, pausing " + std::to_string(kAcceptPause.count()) + " ms: " + error.message());
    state.acceptPause.expires_after(kAcceptPause);
    state.acceptPause.async_wait([&state](beast::error_code waited) {
        if (!waited && state.acceptor.is_open()) Accept(state);
    });
}

enum class Admission { Admitted, ServerFull, PeerFull };

// Counts the peer's new connection when admitted: only this thread adds sessions, so the places
// seen free here are still free when the session registers itself.
Admission Admit(HttpServer::State& state, const net::ip::address& peer) {
    const std::lock_guard guard(state.lock);
    if (state.open.size() >= state.options.maxConnections) return Admission::ServerFull;
    return state.peers.TryAdd(peer) ? Admission::Admitted : Admission::PeerFull;
}

// Closed at once, before reading anything: a refusal holds no descriptor and no time, and a
// client that sends slowly cannot keep it. The client sees its connection closed.
void Refuse(HttpServer::State& state, tcp::socket& socket, Admission refusal, const net::ip::address& peer) {
    beast::error_code ignored;
    socket.close(ignored);
    if (refusal == Admission::ServerFull) {
        state.refusals.Note("refused a connection: " + std::to_string(state.options.maxConnections) + " are open, the most allowed");
    } else {
        state.peerRefusals.Note("refused a connection from " + peer.to_string() + ": it holds " +
                                std::to_string(state.options.maxConnectionsPerPeer) + ", the most allowed for one address");
    }
}

std::vector<std::shared_ptr<Session>> LiveSessions(HttpServer::State& state) {
    std::vector<std::shared_ptr<Session>> sessions;
    const std::lock_guard guard(state.lock);
    for (const auto& [raw, weak] : state.open) {
        if (auto session = weak.lock()) sessions.push_back(std::move(session));
    }
    return sessions;
}

// A connection that went idle before the server was crowded waits the usual time for its next
// request; while crowded, each interval closes those idle longer than crowdedIdleTimeout.
void SweepWhileCrowded(HttpServer::State& state) {
    state.sweeping = state.crowded && state.acceptor.is_open();
    if (!state.sweeping) return;
    for (const auto& session : LiveSessions(state)) session->CloseIfIdleFor(state.options.crowdedIdleTimeout);
    state.crowdSweep.expires_after(state.options.crowdedIdleTimeout);
    state.crowdSweep.async_wait([&state](beast::error_code waited) {
        if (waited) state.sweeping = false;
        else SweepWhileCrowded(state);
    });
}

void Serve(HttpServer::State& state, tcp::socket socket) {
    beast::error_code error;
    const net::ip::address peer = PeerAddress(socket.remote_endpoint(error).address());
    if (error) return;  // the peer has gone already; the socket closes here
    const Admission admission = Admit(state, peer);
    if (admission != Admission::Admitted) return Refuse(state, socket, admission, peer);
    socket.set_option(tcp::no_delay(true), error);
    std::make_shared<Session>(std::move(socket), state, peer)->Start();
    if (state.crowded && !state.sweeping) SweepWhileCrowded(state);
}

void Accept(HttpServer::State& state) {
    state.acceptor.async_accept(state.NextContext(), [&state](beast::error_code error, tcp::socket socket) {
        if (!state.acceptor.is_open()) return;
        if (error) return PauseAccepting(state, error);
        Serve(state, std::move(socket));
        Accept(state);
    });
}

// A handler that throws (nothing but an allocation failure should) costs its connection, not the server.
void RunIo(net::io_context& io) {
    NameThisThread("kestrune-io");
    for (;;) {
        try {
            io.run();
            return;
        } catch (const std::exception& failure) {
            LogLine(std::string("request handling failed: ") + failure.what());
        }
    }
}

void AskToStop(HttpServer::State& state) {
    {
        const std::lock_guard guard(state.lock);
        state.stopRequested = true;
    }
    state.changed.notify_all();
}

Status Listen(tcp::acceptor& acceptor, const HttpOptions& options) {
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(options.address, error);
    if (error) return Status::Fail("not an IP address: " + options.address);
    const tcp::endpoint endpoint(address, options.port);
    const auto failed = [&](std::string_view step) {
        return Status::Fail(std::string(step) + ' ' + options.address + ':' + std::to_string(options.port) + ": " + error.message());
    };
    if (acceptor.open(endpoint.protocol(), error)) return failed("cannot open");
    if (acceptor.set_option(net::socket_base::reuse_address(true), error)) return failed("cannot reuse");
    if (acceptor.bind(endpoint, error)) return failed("cannot listen on");
    if (acceptor.listen(net::socket_base::max_listen_connections, error)) return failed("cannot listen on");
    return Success();
}

}  // namespace

HttpServer::HttpServer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

HttpServer::~HttpServer() { Stop(); }

Result<std::unique_ptr<HttpServer>> HttpServer::Start(const HttpOptions& options, HttpHandler handler) {
    auto state = std::make_unique<State>(options, std::move(handler));
    const Status listening = Listen(state->acceptor, options);
    if (!listening) return Result<std::unique_ptr<HttpServer>>::Fail(listening.error());
    Accept(*state);
    for (const auto& context : state->contexts) state->threads.emplace_back(RunIo, std::ref(context->context));
    return Result<std::unique_ptr<HttpServer>>::Ok(std::unique_ptr<HttpServer>(new HttpServer(std::move(state))));
}

std::uint16_t HttpServer::Port() const {
    beast::error_code error;
    return m_state->acceptor.local_endpoint(error).port();
}

std::size_t HttpServer::OpenConnections() const {
    const std::lock_guard guard(m_state->lock);
    return m_state->open.size();
}

void HttpServer::StopOnSignals() {
    State& state = *m_state;
    // Added here, so a signal from now on is caught (and queued until the wait below is posted).
    beast::error_code ignored;
    state.signals.add(SIGINT, ignored);
    state.signals.add(SIGTERM, ignored);
    net::post(state.acceptor.get_executor(), [&state] {
        state.signals.async_wait([&state](beast::error_code error, int) {
            if (!error) AskToStop(state);
        });
    });
}

void HttpServer::RequestStop() { AskToStop(*m_state); }

void HttpServer::Wait() {
    {
        std::unique_lock lock(m_state->lock);
        m_state->changed.wait(lock, [this] { return m_state->stopRequested; });
    }
    Stop();
}

void HttpServer::Stop() {
    State& state = *m_state;
    if (state.stopped.exchange(true)) return;
    state.stopping = true;
    // Closed on their thread, and waited for: once Stop goes on, nothing is accepted any more.
    std::promise<void> closed;
    net::post(state.acceptor.get_executor(), [&state, &closed] {
        beast::error_code ignored;
        state.acceptor.close(ignored);
        state.acceptPause.cancel();
        state.crowdSweep.cancel();
        state.signals.cancel(ignored);
        closed.set_value();
    });
    closed.get_future().wait();
    for (const auto& session : LiveSessions(state)) session->Stop();
    {
        // Every session ends by itself now: each wait it can be in has a deadline or a reply coming.
        std::unique_lock lock(state.lock);
        state.changed.wait(lock, [&state] { return state.open.empty(); });
    }
    for (const auto& context : state.contexts) {
        context->running.reset();
        context->context.stop();
    }
    for (std::thread& thread : state.threads) thread.join();
    state.threads.clear();
}

}  // namespace server
