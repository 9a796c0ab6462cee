/*
 * Checks where a save lands, how one file replaces another on disk, and what loads and text reads
 * give back, mostly with real files in a scratch folder of the test's own. Device and Desktop
 * build the locations handed to the path rule; joined with a library name, a Desktop location
 * becomes the settings of a save. The tests then judge the result by reloading it, comparing bytes
 * or listing the folder. Some steps touch the whole process (the buffer of std::cerr, environment
 * variables, the umask), so their order matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "state/SAVE.h"
#include "state/SaveData.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/state/StateTestSupport.h"

namespace {

SaveLocation Device(DevicePlatform platform, std::string data, std::string persistent) {
    SaveLocation location;
    location.ePlatform = platform;
    location.strDataPath = std::move(data);
    location.strPersistentDataPath = std::move(persistent);
    return location;
}

// Leaves ePlatform at its default, so the desktop cases depend on that default selecting the
// desktop rule.
SaveLocation Desktop(std::string saveDir, std::string userDir) {
    SaveLocation location;
    location.strSaveDir = std::move(saveDir);
    location.strUserDataDir = std::move(userDir);
    return location;
}

// Captures standard error, where a failed save says why.
class ErrorLog {
public:
    ErrorLog() : m_old(std::cerr.rdbuf(m_log.rdbuf())) {}
    // Runs before m_log is destroyed, so std::cerr never points at a dead buffer. Nested logs must
    // end in reverse order, as scopes do.
    ~ErrorLog() { std::cerr.rdbuf(m_old); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::string Text() const { return m_log.str(); }

private:
    // Must stay declared before m_old: members are built in this order, and m_old's initializer
    // hands out this stream's buffer.
    std::ostringstream m_log;
    std::streambuf* m_old;
};

std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Counts folders and links as well as files, without descending. The {} becomes a
// default-constructed iterator, which marks the end of a listing.
size_t FilesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

// On iOS the expected path is the data path less its last 5 characters ("/Data") and then less its
// last component: ".../ABC/Kestrune.app/Data" gives ".../ABC", to which "/Documents" is added.
// Android drops what follows the last slash, so "files", which has none, leaves an empty parent
// and "/kq.bin". On the desktop save.dir wins over the user data folder, and with neither the bare
// file name is relative to the working directory.
TEST(SavePath, FollowsThePlatformsRules) {
    const struct {
        const char* name;
        SaveLocation location;
        const char* path;
    } cases[] = {
        {"iOS: Documents beside the application",
         Device(DevicePlatform::IPhonePlayer, "/var/mobile/Containers/Bundle/ABC/Kestrune.app/Data", ""),
         "/var/mobile/Containers/Bundle/ABC/Documents/kq.bin"},
        {"iOS: a data folder shorter than 5 characters", Device(DevicePlatform::IPhonePlayer, "Data", ""), "/Documents/kq.bin"},
        {"Android: the parent of the persistent folder",
         Device(DevicePlatform::Android, "", "/storage/emulated/0/Android/data/com.kestrune/files"),
         "/storage/emulated/0/Android/data/com.kestrune/kq.bin"},
        {"Android: a folder without a slash", Device(DevicePlatform::Android, "", "files"), "/kq.bin"},
        {"desktop: the save.dir setting", Desktop("/srv/saves", "/home/p/.local/share/kestrune"), "/srv/saves/kq.bin"},
        {"desktop: the user data folder", Desktop("", "/home/p/.local/share/kestrune"), "/home/p/.local/share/kestrune/kq.bin"},
        {"desktop: nothing known", Desktop("", ""), "kq.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveData::pathForDocumentsFile(SAVE::FILE, c.location), c.path) << c.name;
}

TEST(SavePath, UserDataFolderFollowsXdgThenHome) {
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/kestrune"},
        {"relative/data", "/home/p", "/home/p/.local/share/kestrune"},  // a relative XDG folder is ignored
        {"", "/home/p", "/home/p/.local/share/kestrune"},
        {nullptr, "/home/p", "/home/p/.local/share/kestrune"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both variables are set for each case, since the machine running the tests has values of
        // its own. A null stands for an unset variable, as opposed to an empty one.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
        // The desktop location must take its user folder from the same rule. With neither variable
        // known it is empty, which is the "nothing known" case of the path test.
        EXPECT_EQ(SaveLocation::Desktop("").strUserDataDir, c.folder);
    }
}

TEST(SaveFile, SavingCreatesTheFolderAndLoadingReadsItBack) {
    const ScratchFolder scratch;
    // The empty save.dir makes the user data folder count, and two levels of it do not exist yet,
    // so the save has to create both.
    const SaveSettings settings{Desktop("", (scratch.Path() / "new" / "kestrune").string()), "GameCode"};
    EXPECT_FALSE(SaveData::IsHaveFile(SAVE::FILE, settings.location));
    const SaveData save(GameWeapons(), 10);
    const auto written = SaveData::SaveGameData(save, SAVE::FILE, settings);
    // ASSERT rather than EXPECT, because the next line takes value(), which a failed save does not
    // have.
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written.value(), scratch.Path() / "new" / "kestrune" / "kq.bin");
    EXPECT_TRUE(SaveData::IsHaveFile(SAVE::FILE, settings.location));
    const auto loaded = SaveData::LoadGameData(SAVE::FILE, settings.location);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value(), save);
    EXPECT_EQ(FilesIn(scratch.Path() / "new" / "kestrune"), 1u);  // no temporary file left behind
}

TEST(SaveFile, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
    const ScratchFolder scratch;
    const SaveSettings good{Desktop(scratch.Path().string(), ""), "GameCode"};
    const SaveData first(GameWeapons(), 10);
    ASSERT_TRUE(SaveData::SaveGameData(first, SAVE::FILE, good));
    // The bytes are taken before any failing save, to be compared once all of them have run.
    const std::string before = ReadBytes(scratch.Path() / "kq.bin");

    // Differs from the first save, so a failing save that still wrote something would show up in
    // the bytes.
    SaveData second = first;
    second.GetAccount().SetName("never written");
    std::filesystem::create_directory(scratch.Path() / "taken");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // cases use it. As a plain file it cannot hold the folder "sub".
    std::ofstream(scratch.Path() / "file") << "x";
    const struct {
        const char* name;
        SaveSettings settings;
        const char* why;
    } cases[] = {
        {"no library name", SaveSettings{good.location, ""}, "no library name"},
        {"the folder is a file", SaveSettings{Desktop((scratch.Path() / "file" / "sub").string(), ""), "GameCode"}, "cannot create the folder"},
    };
    for (const auto& c : cases) {
        // A new log for each case, so that a message from the case before cannot satisfy the
        // checks.
        const ErrorLog log;
        const auto written = SaveData::SaveGameData(second, SAVE::FILE, c.settings);
        EXPECT_FALSE(written) << c.name;
        EXPECT_NE(written.error().find(c.why), std::string::npos) << c.name << ": " << written.error();
        EXPECT_NE(log.Text().find("save failed"), std::string::npos) << c.name;
        EXPECT_NE(log.Text().find(c.why), std::string::npos) << c.name;
    }
    // The target is a folder: the rename fails and the temporary file goes.
    const ErrorLog log;
    // The settings are good and only the name is bad: a regular file cannot be renamed over a
    // folder, so this save fails at its last step, after the temporary file exists.
    const auto overFolder = SaveData::SaveGameData(second, "taken", good);
    EXPECT_FALSE(overFolder);
    EXPECT_NE(overFolder.error().find("cannot replace"), std::string::npos) << overFolder.error();
    EXPECT_EQ(ReadBytes(scratch.Path() / "kq.bin"), before);
    EXPECT_EQ(FilesIn(scratch.Path()), 3u);  // kq.bin, taken, file
}

TEST(SaveFile, LoadingAMissingOrForeignFileFails) {
    const ScratchFolder scratch;
    const SaveLocation location = Desktop(scratch.Path().string(), "");
    const auto missing = SaveData::LoadGameData(SAVE::FILE, location);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
    // Now the file opens, so the failure has to come from decoding its content instead.
    std::ofstream(scratch.Path() / "kq.bin") << "{\"not\": \"a save\"}";
    const auto foreign = SaveData::LoadGameData(SAVE::FILE, location);
    EXPECT_FALSE(foreign);
    EXPECT_NE(foreign.error().find("serialization header"), std::string::npos) << foreign.error();
}

TEST(SaveFile, TextFilesShareTheSavePathRule) {
    const ScratchFolder scratch;
    const SaveLocation location = Desktop(scratch.Path().string(), "");
    // A missing file gives nullopt, which callers can tell from the empty string of an empty file.
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), std::nullopt);
    ASSERT_TRUE(SaveData::writeStringToFile("first line", "note.txt", location));
    EXPECT_EQ(ReadBytes(scratch.Path() / "note.txt"), "first line\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), "first line");
    // The second write replaces the first instead of appending, or the read would still give
    // "first line". Only "two" comes back, since reading stops at the first line end.
    ASSERT_TRUE(SaveData::writeStringToFile("two\nlines", "note.txt", location));
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), "two");
}

TEST(SaveFile, ReadingTextGivesTheFirstLineWithoutItsLineEndAndReadsABoundedPart) {
    const ScratchFolder scratch;
    const SaveLocation location = Desktop(scratch.Path().string(), "");
    // 100 bytes past the bound, so the expected result is exactly kMaxTextLineBytes long.
    const std::string longLine(SaveData::kMaxTextLineBytes + 100, 'x');
    const struct {
        const char* name;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a Windows line end", "first\r\nsecond\r\n", "first"},
        {"a carriage return inside the line", "a\rb\n", "a\rb"},
        {"only a line end", "\r\n", ""},
        {"no line end", "last", "last"},
        {"an empty file", "", ""},
        {"a line longer than the bound", longLine + "\n", longLine.substr(0, SaveData::kMaxTextLineBytes)},
    };
    for (const auto& c : cases) {
        std::ofstream(scratch.Path() / "note.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        const std::optional<std::string> line = SaveData::readStringFromFile("note.txt", location);
        // Even the empty file must give a value here; nullopt is kept for files that cannot be
        // read.
        ASSERT_TRUE(line) << c.name;
        // EXPECT_TRUE with a short excerpt, because EXPECT_EQ would print the over-long line
        // whole. In the Windows case the line up to the line feed is "first\r" and loses its final
        // carriage return; in "a\rb" the return is not last and stays.
        EXPECT_TRUE(*line == c.line) << c.name << ": " << line->substr(0, 40) << " (" << line->size() << " characters)";
    }
    std::filesystem::create_directory(scratch.Path() / "folder");
    EXPECT_EQ(SaveData::readStringFromFile("folder", location), std::nullopt) << "a folder has no lines";
}

// A process killed at any moment of a save leaves either the old or the new account on disk.
TEST(SaveFile, AKillDuringASaveLoopNeverLeavesAnUnreadableFile) {
    const ScratchFolder scratch;
    const SaveSettings settings{Desktop(scratch.Path().string(), ""), "GameCode"};
    SaveData a(GameWeapons(), 10);
    SaveData b = a;
    b.GetAccount() = RichAccount();
    // Saved before the first fork, so that a kill at any point finds a complete file to fall back
    // on.
    ASSERT_TRUE(SaveData::SaveGameData(a, SAVE::FILE, settings));

    // Round 0 kills after one reported save and round 7 after eight, so the kill meets the loop at
    // different points.
    for (int round = 0; round < 8; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child saves until it is killed and reports each finished save with one byte. It
        // leaves only by _exit, which skips the cleanup it inherited from the test process; codes
        // 3 and 4 tell a failed save from a failed report.
        if (child == 0) {
            close(pipeEnds[0]);
            for (int i = 0;; ++i) {
                // Starts with b, because a is already on disk, and alternates so that each save
                // changes the content.
                if (!SaveData::SaveGameData(i % 2 == 0 ? b : a, SAVE::FILE, settings)) _exit(3);
                if (write(pipeEnds[1], "s", 1) != 1) _exit(4);
            }
        }
        // Without this the parent would hold a write end itself, and read would block forever
        // instead of returning 0 if the child died early.
        close(pipeEnds[1]);
        char done = 0;
        for (int saves = 0; saves <= round; ++saves) ASSERT_EQ(read(pipeEnds[0], &done, 1), 1);
        kill(child, SIGKILL);  // somewhere inside the next save
        int status = 0;
        // The signal takes effect asynchronously, so the child must be reaped before its files are
        // examined.
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process stopped on its own";

        const auto loaded = SaveData::LoadGameData(SAVE::FILE, settings.location);
        ASSERT_TRUE(loaded) << "round " << round << ": " << loaded.error();
        EXPECT_TRUE(loaded.value() == a || loaded.value() == b) << "round " << round;
        // Listed after the load on purpose: a save cut short can leave its temporary file until
        // then.
        EXPECT_EQ(FileNames(scratch.Path()), std::set<std::string>{"kq.bin"}) << "round " << round << ": the load cleans up";
    }
}

// Of the files named like a save's temporary file, a save removes those no writer holds.
TEST(SaveFile, ASaveRemovesOnlyItsOwnStaleTemporaryFiles) {
    const ScratchFolder scratch;
    const SaveSettings settings{Desktop(scratch.Path().string(), ""), "GameCode"};
    // Serves twice: as the list of entries to create and as the exact listing expected after the
    // save.
    const std::set<std::string> kept = {
        "kq.bin",
        "kq.bin.tmp-Held01",     // a writer has it open and locked
        "kq.bin.tmp-abc",        // not the pattern: too short
        "kq.bin.tmp-abcdefg",    // too long
        "kq.bin.tmp-ab_def",     // not letters and digits
        "kq.bin.tmp-abcdef.bak",
        "other.bin.tmp-abcdef",  // another file's
        "xkq.bin.tmp-abcdef",
        "kq.bin.tmp-Link01",     // a link, not a file of ours
        "kq.bin.tmp-Dir001",     // a folder
    };
    for (const std::string& name : kept) {
        // These two names are made below as a link and a folder, so no plain file may take them
        // first.
        if (name.find("Link") == std::string::npos && name.find("Dir") == std::string::npos) {
            std::ofstream(scratch.Path() / name) << "x";
        }
    }
    std::filesystem::create_symlink(scratch.Path() / "kq.bin", scratch.Path() / "kq.bin.tmp-Link01");
    std::filesystem::create_directory(scratch.Path() / "kq.bin.tmp-Dir001");
    // Each has exactly six letters or digits after ".tmp-" and no lock, which is what makes it
    // removable.
    for (const char* stale : {"kq.bin.tmp-abcdef", "kq.bin.tmp-ZZ9x0Q", "kq.bin.tmp-000000"}) {
        std::ofstream(scratch.Path() / stale) << "left by a killed save";
    }
    // A flock belongs to the open file description, so the save, opening the file anew, meets this
    // lock even within the same process. The descriptor has to stay open until the save returns,
    // as closing it drops the lock.
    const int held = open((scratch.Path() / "kq.bin.tmp-Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_TRUE(SaveData::SaveGameData(SaveData(GameWeapons(), 10), SAVE::FILE, settings));
    close(held);
    // Compared before the load below, since a load cleans up too and Held01 is no longer locked.
    EXPECT_EQ(FileNames(scratch.Path()), kept);
    EXPECT_TRUE(SaveData::LoadGameData(SAVE::FILE, settings.location)) << "the link to kq.bin still reads";
}

// The save keeps the file's permissions, and a new file has what any program's new file has.
TEST(SaveFile, TheSaveFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const struct {
        const char* name;
        mode_t umask;
        std::optional<std::filesystem::perms> before;
        std::filesystem::perms after;
    } cases[] = {
        {"new, umask 022", 022, std::nullopt, std::filesystem::perms(0644)},
        {"new, umask 027", 027, std::nullopt, std::filesystem::perms(0640)},
        {"new, umask 0", 0, std::nullopt, std::filesystem::perms(0666)},
        {"existing 0600", 022, std::filesystem::perms(0600), std::filesystem::perms(0600)},
        {"existing 0664 under umask 077", 077, std::filesystem::perms(0664), std::filesystem::perms(0664)},
    };
    for (const auto& c : cases) {
        const ScratchFolder scratch;
        const SaveSettings settings{Desktop(scratch.Path().string(), ""), "GameCode"};
        const std::filesystem::path file = scratch.Path() / "kq.bin";
        if (c.before) {
            std::ofstream(file) << "older";
            // Set explicitly, because the mode the file was created with depends on the umask of
            // whoever runs the tests.
            std::filesystem::permissions(file, *c.before);
        }
        const mode_t previous = umask(c.umask);
        const auto written = SaveData::SaveGameData(SaveData(GameWeapons(), 10), SAVE::FILE, settings);
        // Restored before the ASSERT, which returns from the test on failure and would leave the
        // changed umask to later tests.
        umask(previous);
        ASSERT_TRUE(written) << c.name << ": " << written.error();
        EXPECT_EQ(std::filesystem::status(file).permissions(), c.after) << c.name;
    }
}
