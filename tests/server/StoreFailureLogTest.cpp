// A store that fails every request (its tables gone, as during a PostgreSQL restart) costs the
// log one line at once and the count of the rest, not a line per request.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/pg/Pg.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

// Standard error into a file while it lives; Text() reads what came.
class CapturedStandardError {
public:
    CapturedStandardError() : m_path(std::filesystem::temp_directory_path() / ("kestrune-stderr-" + std::to_string(::getpid()))) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int file = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedStandardError() {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::filesystem::remove(m_path);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string Text() const {
        std::fflush(stderr);
        std::ifstream in(m_path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
    int m_saved = -1;
};

std::size_t Lines(const std::string& text, std::string_view marker) {
    std::size_t count = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++count;
    return count;
}

using StoreFailureLogTest = ServerTest;

TEST_P(StoreFailureLogTest, EveryFailedRequestIsCountedButTheLogSaysItOnce) {
    constexpr int kRequests = 120;
    ASSERT_EQ(Login("before"), "0|0");
    auto admin = pg::Connection::Open(*m_place->choice().pgConninfo, {});
    ASSERT_TRUE(admin) << admin.error();
    ASSERT_TRUE(admin.value()->RunScript("DO $$ BEGIN EXECUTE 'DROP SCHEMA ' || quote_ident(current_schema()) || ' CASCADE'; END $$"));

    const CapturedStandardError log;
    for (int i = 0; i < kRequests; ++i) {
        const HttpReply reply = Get("/kestrune/loginAccount.php?id=p" + std::to_string(i) + "&ver=1.0.0&count=1&device=android");
        EXPECT_EQ(reply.status, 500) << reply.body;
    }
    EXPECT_EQ(Lines(log.Text(), "store failed (login)"), 1U) << log.Text();
    StopServer();
    const std::string text = log.Text();
    EXPECT_EQ(Lines(text, "store failed (login)"), 2U) << text;
    EXPECT_NE(text.find("(" + std::to_string(kRequests - 1) + " times since the last such line)"), std::string::npos) << text;
}

// PostgreSQL is the store whose failures come in storms, while it restarts.
INSTANTIATE_TEST_SUITE_P(Stores, StoreFailureLogTest, ::testing::Values(StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
