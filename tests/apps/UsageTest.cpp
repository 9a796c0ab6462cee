// Asking kestrune for help is not a mistake: the usage goes to standard output with status 0,
// while a command line it cannot take gets the usage on standard error and status 64.

#include <gtest/gtest.h>

#include <string>

#include "tests/apps/RunCommand.h"

namespace {

const std::string kExe = KESTRUNE_EXE;

TEST(KestruneUsage, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
    for (const char* ask : {" --help", " -h", " play --help", " save -h"}) {
        const CommandResult result = RunCommand(kExe + ask + " 2>/dev/null");
        EXPECT_EQ(result.status, 0) << ask;
        EXPECT_TRUE(result.output.starts_with("usage: kestrune")) << ask << ": " << result.output;
        EXPECT_NE(result.output.find("kestrune play --headless"), std::string::npos) << ask;
    }
}

TEST(KestruneUsage, AnUnknownCommandGetsTheUsageOnStandardError) {
    const CommandResult quiet = RunCommand(kExe + " fly 2>/dev/null");
    EXPECT_EQ(quiet.status, 64);
    EXPECT_EQ(quiet.output, "");
    const CommandResult told = RunCommand(kExe + " fly 2>&1 >/dev/null");
    EXPECT_TRUE(told.output.starts_with("usage: kestrune")) << told.output;
}

}  // namespace
