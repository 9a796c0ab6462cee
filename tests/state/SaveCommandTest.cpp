/*
 * These tests run the built program's save command as a separate process and judge it by exit
 * status and printed text alone. Status 0 means success, 2 that the work failed with one line of
 * error, and 64 that the command line itself was wrong. Files that the commands write go to a
 * scratch folder, and results are read back with a further show or compared with the fixture's
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/RunCommand.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/state/StateTestSupport.h"

namespace {

const std::string kExe = KESTRUNE_EXE;

// Error output is merged into standard output, so the tests see messages from both in one string.
CommandResult Save(const std::string& args) { return RunCommand(kExe + " save " + args + " 2>&1"); }

std::string Fixture(const char* name) { return SaveFixture(name).string(); }

}  // namespace

TEST(SaveCommand, ShowPrintsEveryFixtureAsItsJson) {
    for (const char* name : {"new", "rich", "shared-strings", "new.arrays-full"}) {
        const CommandResult shown = Save("show " + Fixture((std::string(name) + ".bin").c_str()));
        EXPECT_EQ(shown.status, 0) << name;
        EXPECT_TRUE(SameText(shown.output, ComparedPart(ReadBytes(SaveFixture(std::string(name) + ".json"))))) << name;
    }
}

TEST(SaveCommand, NewWritesABrandNewAccountInTheDevicesLanguage) {
    const ScratchFolder scratch;
    const std::string file = (scratch.Path() / "kq.bin").string();
    ASSERT_EQ(Save("new " + file).status, 0);
    const std::string english = Save("show " + file).output;
    EXPECT_NE(english.find("\"m_eLanguageOption\": 10,"), std::string::npos);
    // A new account's name is an empty string while its device identifier is null; the dump keeps
    // the two apart.
    EXPECT_NE(english.find("\"m_strName\": \"\","), std::string::npos);
    EXPECT_NE(english.find("\"m_strdeviceUniqueIdentifier\": null,"), std::string::npos);
    EXPECT_NE(english.find("\"libraries\": [\"GameCode\"]"), std::string::npos);
    // Writes to the same path again: new replaces a file that is already there.
    ASSERT_EQ(Save("new " + file + " --language 23").status, 0);
    EXPECT_NE(Save("show " + file).output.find("\"m_eLanguageOption\": 23,"), std::string::npos);
}

TEST(SaveCommand, ConvertKeepsTheLibraryUnlessToldOtherwise) {
    const ScratchFolder scratch;
    const std::string out = (scratch.Path() / "out.bin").string();
    ASSERT_EQ(Save("convert " + Fixture("rich.bin") + " " + out).status, 0);
    // Without --library the input's own library name is kept, so the result equals the input byte
    // for byte.
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(SaveFixture("rich.bin")));
    ASSERT_EQ(Save("convert " + Fixture("rich.bin") + " " + out + " --library Kestrune.Game").status, 0);
    const std::string shown = Save("show " + out).output;
    EXPECT_NE(shown.find("\"libraries\": [\"Kestrune.Game\"]"), std::string::npos) << shown.substr(0, 80);
}

TEST(SaveCommand, CheckSaysOkOrTheErrorInOneLine) {
    const ScratchFolder scratch;
    const CommandResult ok = Save("check " + Fixture("shared-strings.bin"));
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.output, "ok\n");
    const struct {
        std::string args;
        std::string message;
    } failures[] = {
        {"check " + Fixture("README.md"), "error: " + Fixture("README.md") + ": at byte 0: the data does not start"},
        {"check " + (scratch.Path() / "absent.bin").string(), "error: cannot open "},
        {"show " + (scratch.Path() / "absent.bin").string(), "error: cannot open "},
        {"convert " + Fixture("README.md") + " " + (scratch.Path() / "x.bin").string(), "error: "},
        {"new " + (scratch.Path() / "x.bin").string() + " --language 43", "error: --language takes a language number"},
        {"new " + (scratch.Path() / "x.bin").string() + " --language ten", "error: --language takes a language number"},
    };
    for (const auto& f : failures) {
        const CommandResult result = Save(f.args);
        EXPECT_EQ(result.status, 2) << f.args;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.output.rfind(f.message, 0), 0u) << f.args << ": " << result.output;
        // The first line break must also be the last character, which means exactly one line.
        EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << f.args << ": " << result.output;
    }
    // A missing file, a missing output path and an unknown option are usage errors, kept apart
    // from the failures above.
    EXPECT_EQ(Save("show").status, 64);
    EXPECT_EQ(Save("convert a").status, 64);
    EXPECT_EQ(Save("new a --lang 3").status, 64);
}
