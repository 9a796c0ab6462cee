// The log of a failure that repeats: the first line at once, then one per interval with a count,
// and the count still untold said when the log goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/RateLimitedLog.h"

namespace server {
namespace {

using namespace std::chrono_literals;

struct Scene {
    std::vector<std::string> lines;
    RateLimitedLog::Clock::time_point now{};
};

TEST(RateLimitedLogTest, SaysAStormOncePerIntervalWithHowManyTimes) {
    struct Step {
        std::chrono::milliseconds at;  // since the start
        const char* note;
        std::vector<std::string> said;  // the lines this note adds
    };
    const Step steps[] = {
        {0ms, "down: refused", {"down: refused"}},
        {1ms, "down: refused", {}},
        {9'999ms, "down: reset", {}},
        {10'000ms, "down: reset", {"down: reset (3 times since the last such line)"}},
        {10'500ms, "down: refused", {}},
        {30'000ms, "down: refused", {"down: refused (2 times since the last such line)"}},
        {45'000ms, "back: once", {"back: once"}},  // quiet for an interval: a line of its own
    };
    Scene scene;
    const auto start = scene.now;
    {
        RateLimitedLog log(10s, [&scene](std::string_view line) { scene.lines.emplace_back(line); }, [&scene] { return scene.now; });
        for (const Step& step : steps) {
            scene.now = start + step.at;
            const std::size_t before = scene.lines.size();
            log.Note(step.note);
            const std::vector<std::string> added(scene.lines.begin() + static_cast<std::ptrdiff_t>(before), scene.lines.end());
            EXPECT_EQ(added, step.said) << step.at.count() << " ms: " << step.note;
        }
        scene.now = start + 46s;
        log.Note("back: twice");
        EXPECT_EQ(scene.lines.back(), "back: once");
    }
    EXPECT_EQ(scene.lines.back(), "back: twice (1 time since the last such line)") << "told when the log goes";
}

TEST(RateLimitedLogTest, ALogWithNothingUntoldSaysNothingMoreWhenItGoes) {
    Scene scene;
    {
        RateLimitedLog log(10s, [&scene](std::string_view line) { scene.lines.emplace_back(line); }, [&scene] { return scene.now; });
        log.Note("once");
    }
    EXPECT_EQ(scene.lines, std::vector<std::string>{"once"});
}

}  // namespace
}  // namespace server
