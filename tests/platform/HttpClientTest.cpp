/*
 * Exercises HttpClient against a loopback server and checks what a request handle reports: its
 * status, text and error. The HttpClientOverScheme tests run twice, over plain HTTP and over TLS
 * with a throwaway certificate authority, while the plain tests cover cases tied to one setup. A
 * test sets the server's routes and behaviour, sends requests, and then keeps calling the client
 * until they are done. Failures arrive as an error on the handle, so both outcomes are read in the
 * same way.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/TestCertificates.h"
#include "tests/support/ClosedLoopbackPort.h"

using namespace platform;
using namespace std::chrono_literals;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

// Waits on the network, never on a timer: each round ends as soon as a socket has news.
void PumpUntilDone(HttpClient& client, const HttpRequest& request) {
    // At most 400 rounds of 25 ms, about 10 s, so a request that never ends fails the test instead
    // of hanging it.
    for (int round = 0; round < 400 && !request.IsDone(); ++round) client.WaitForActivity(25ms);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(request.IsDone()) << request.Url();
}

// A missing text contains nothing, so a request without an error fails the checks that use this.
bool Contains(const std::optional<std::string>& text, std::string_view part) {
    return text && text->find(part) != std::string::npos;
}

enum class Scheme { Http, Https };

// A loopback server, over TLS with a certificate made for this test when asked.
class ServerFixture {
public:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a setup failure is kept for
    // Problem() to report. The early return leaves m_server empty.
    explicit ServerFixture(Scheme scheme) {
        if (scheme == Scheme::Https) {
            m_certificates = MakeTestCertificates(m_scratch.Path());
            if (!m_certificates->ok()) return;
            const TestCertificates& files = m_certificates->value();
            m_server.emplace(LoopbackHttpServer::Tls{files.certificate, files.key});
            // The client must trust the authority that signed the certificate, or the handshake is
            // refused.
            m_trusting.caFile = files.authority;
        } else {
            m_server.emplace();
        }
    }
    // Why the server could not be set up; empty when it is ready.
    std::string Problem() const {
        // Certificate trouble is told first, since in that case no server was ever created.
        if (m_certificates && !m_certificates->ok()) return m_certificates->error();
        return m_server && m_server->Ready() ? "" : "loopback server did not start";
    }
    // Call only after Problem() came back empty: without a server there is nothing to dereference.
    LoopbackHttpServer& Server() { return *m_server; }
    // Options that trust the test authority (the system's for plain HTTP).
    HttpOptions Trusting() const { return m_trusting; }

private:
    // Declared first and so destroyed last, after the server whose certificate files were made in
    // this folder.
    ScratchFolder m_scratch{"kestrune-http"};
    // Stays empty for plain HTTP, which Problem() must tell apart from a failed attempt.
    std::optional<platform::Result<TestCertificates>> m_certificates;
    std::optional<LoopbackHttpServer> m_server;
    HttpOptions m_trusting;
};

class HttpClientOverScheme : public testing::TestWithParam<Scheme> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies may use Server()
    // without checking.
    void SetUp() override { ASSERT_EQ(m_fixture.Problem(), ""); }
    LoopbackHttpServer& Server() { return m_fixture.Server(); }
    HttpOptions Options() const { return m_fixture.Trusting(); }

    ServerFixture m_fixture{GetParam()};
};

}  // namespace

// An error status sets the error but keeps the reply's text. A redirect is followed, so "/moved"
// reports the status and text of "/ok", with no trace of the 302.
TEST_P(HttpClientOverScheme, RepliesBecomeBodiesOrErrorsWithTheirStatus) {
    Server().Route("/ok", {200, "1001|1!Kim!0!3!900!2!4!1\n", {}});
    Server().Route("/broken", {500, "oops", {}});
    Server().Route("/moved", {302, "", "/ok"});
    struct Case {
        const char* path;
        std::optional<std::string> error;
        long status;
        const char* text;
    };
    const Case cases[] = {
        {"/ok", std::nullopt, 200, "1001|1!Kim!0!3!900!2!4!1\n"},
        {"/missing", "404 Not Found", 404, "no route"},
        {"/broken", "500 Internal Server Error", 500, "oops"},
        {"/moved", std::nullopt, 200, "1001|1!Kim!0!3!900!2!4!1\n"},
    };
    HttpClient client(Options());
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (const Case& c : cases) requests.push_back(client.Get(Server().Url(c.path)));  // all in flight at once
    // Counted before anything is pumped: a request is pending from the moment it is made.
    EXPECT_EQ(client.Pending(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        PumpUntilDone(client, *requests[i]);
        EXPECT_EQ(requests[i]->Error(), cases[i].error) << cases[i].path;
        EXPECT_EQ(requests[i]->Status(), cases[i].status) << cases[i].path;
        EXPECT_EQ(requests[i]->Text(), cases[i].text) << cases[i].path;
    }
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_P(HttpClientOverScheme, FormPostSendsEncodedFieldsInOrder) {
    Server().Route("/form", {200, "1002", {}});
    HttpClient client(Options());
    // Covers the characters that would break a form body: a space becomes %20 rather than a plus,
    // the two UTF-8 bytes of one letter become %C3%BC, and a literal plus becomes %2B. An empty
    // name with an empty value still yields "&=".
    const auto request = client.PostForm(Server().Url("/form"), {{"id", "Guest_ab 12"}, {"note", "a&b=c/\xC3\xBC+"}, {"", ""}});
    PumpUntilDone(client, *request);
    EXPECT_EQ(request->Error(), std::nullopt);
    EXPECT_EQ(request->Text(), "1002");
    const std::vector<LoopbackHttpServer::Received> received = Server().Requests();
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].body, "id=Guest_ab%2012&note=a%26b%3Dc%2F%C3%BC%2B&=");
}

TEST_P(HttpClientOverScheme, PumpingNeverWaitsForTheServer) {
    Server().Route("/slow", {200, "done", {}});
    Server().SetBehaviour(Behaviour::Hold);
    HttpClient client(Options());
    const auto request = client.Get(Server().Url("/slow"));
    // The server answers nothing until released: a Pump that waited for it would never return.
    for (int frame = 0; frame < 300; ++frame) {
        client.Pump();
        ASSERT_FALSE(request->IsDone()) << "frame " << frame;
    }
    // The same request then completes, which shows that it was under way and not merely ignored.
    Server().Release();
    PumpUntilDone(client, *request);
    EXPECT_EQ(request->Error(), std::nullopt);
    EXPECT_EQ(request->Text(), "done");
}

TEST_P(HttpClientOverScheme, RequestsToOneServerArriveInTheOrderTheyWereMade) {
    Server().SetBehaviour(Behaviour::Hold);  // all of them are made before the server answers one
    HttpClient client(Options());
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(client.Get(Server().Url("/report-" + std::to_string(i))));
    client.Pump();
    Server().Release();
    // No routes are set, so the replies are 404s; these finish a request too, and only the order
    // of arrival matters here.
    for (const auto& request : requests) PumpUntilDone(client, *request);
    const std::vector<LoopbackHttpServer::Received> received = Server().Requests();
    ASSERT_EQ(received.size(), requests.size());
    for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i].target, "/report-" + std::to_string(i));
}

TEST_P(HttpClientOverScheme, AnUnansweredRequestEndsAtTheTotalTimeout) {
    Server().SetBehaviour(Behaviour::Hold);
    HttpOptions options = Options();
    // Far below the 10 s that PumpUntilDone allows, so the client's own limit is what ends the
    // request.
    options.totalTimeout = 300ms;
    HttpClient client(options);
    const auto request = client.Get(Server().Url("/never"));
    PumpUntilDone(client, *request);
    EXPECT_TRUE(Contains(request->Error(), "timed out")) << request->Error().value_or("no error");
    // With no reply received, the status stays 0.
    EXPECT_EQ(request->Status(), 0);
}

TEST_P(HttpClientOverScheme, ATooLargeReplyIsAnError) {
    Server().Route("/big", {200, std::string(5000, 'x'), {}});
    HttpOptions options = Options();
    options.maxReplyBytes = 1000;
    HttpClient client(options);
    const auto request = client.Get(Server().Url("/big"));
    PumpUntilDone(client, *request);
    EXPECT_EQ(request->Error(), "reply larger than 1000 bytes");
    // The text is empty, not the first 1000 of the 5000 bytes.
    EXPECT_EQ(request->Text(), "");
}

TEST_P(HttpClientOverScheme, ADroppedHandleStillReachesTheServer) {
    Server().Route("/report", {200, "1|", {}});
    HttpClient client(Options());
    std::shared_ptr<const HttpRequest> request = client.Get(Server().Url("/report?id=abc"));
    // Watches the request without keeping it alive, to show below that the client lets go of it
    // once it has finished.
    const std::weak_ptr<const HttpRequest> watch = request;
    request.reset();  // the scene that sent it is gone
    // Waits on the client's count, as the handle PumpUntilDone needs has been given up.
    for (int round = 0; round < 400 && client.Pending() > 0; ++round) client.WaitForActivity(25ms);
    EXPECT_EQ(client.Pending(), 0u);
    ASSERT_EQ(Server().Requests().size(), 1u);
    EXPECT_EQ(Server().Requests()[0].target, "/report?id=abc");
    EXPECT_TRUE(watch.expired());
}

// The scheme's name becomes the end of each test's name, so a failure shows whether it came from
// Http or Https.
INSTANTIATE_TEST_SUITE_P(Schemes, HttpClientOverScheme, testing::Values(Scheme::Http, Scheme::Https),
                         [](const testing::TestParamInfo<Scheme>& info) {
                             return info.param == Scheme::Http ? "Http" : "Https";
                         });

TEST(HttpClient, ARefusedConnectionIsAnError) {
    HttpClient client;
    const auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
    PumpUntilDone(client, *request);
    // Leaves out the first letter so that both "Connection" and "connect" match.
    EXPECT_TRUE(Contains(request->Error(), "onnect")) << request->Error().value_or("no error");
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Text(), "");
}

TEST(HttpClient, AHandshakeThatNeverEndsHitsTheConnectTimeout) {
    ServerFixture fixture(Scheme::Https);
    ASSERT_EQ(fixture.Problem(), "");
    fixture.Server().SetBehaviour(Behaviour::Silent);
    HttpOptions options = fixture.Trusting();
    options.connectTimeout = 300ms;
    // Longer than PumpUntilDone waits, so only the connect timeout can end the request in time.
    // That limit therefore has to cover the TLS handshake as well as the TCP connection.
    options.totalTimeout = 60s;
    HttpClient client(options);
    const auto request = client.Get(fixture.Server().Url("/"));
    PumpUntilDone(client, *request);
    EXPECT_TRUE(Contains(request->Error(), "timeout") || Contains(request->Error(), "timed out"))
        << request->Error().value_or("no error");
}

TEST(HttpClient, AServerCertificateFromAnUnknownAuthorityIsRefused) {
    ServerFixture fixture(Scheme::Https);
    ASSERT_EQ(fixture.Problem(), "");
    fixture.Server().Route("/", {200, "secret", {}});
    HttpClient client;  // trusts the system's authorities only
    const auto request = client.Get(fixture.Server().Url("/"));
    PumpUntilDone(client, *request);
    EXPECT_TRUE(Contains(request->Error(), "certificate")) << request->Error().value_or("no error");
    EXPECT_EQ(request->Text(), "");
    // The handshake fails before the request is sent, so the server never gets to see it.
    EXPECT_TRUE(fixture.Server().Requests().empty());
}

// Even text that is no URL gives back a handle, which ends with an error and no text.
TEST(HttpClient, OnlyWebAddressesAreFetched) {
    HttpClient client;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url"}) {
        const auto request = client.Get(url);
        PumpUntilDone(client, *request);
        EXPECT_TRUE(request->Error().has_value()) << url;
        EXPECT_EQ(request->Text(), "") << url;
    }
}

TEST(HttpClient, ClosingTheClientEndsUnfinishedRequests) {
    LoopbackHttpServer server;
    server.SetBehaviour(Behaviour::Hold);
    std::shared_ptr<const HttpRequest> request;
    {
        // The inner scope destroys the client while the server still holds its reply; the handle
        // outside lives on and must read as done, not pending for ever.
        HttpClient client;
        request = client.Get(server.Url("/"));
        client.Pump();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(Contains(request->Error(), "cancelled"));
}
