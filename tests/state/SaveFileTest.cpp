#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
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
    ~ErrorLog() { std::cerr.rdbuf(m_old); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::string Text() const { return m_log.str(); }

private:
    std::ostringstream m_log;
    std::streambuf* m_old;
};

size_t FilesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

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
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(SaveLocation::Desktop("").strUserDataDir, c.folder);
    }
}

TEST(SaveFile, SavingCreatesTheFolderAndLoadingReadsItBack) {
    const ScratchFolder scratch;
    const SaveSettings settings{Desktop("", (scratch.Path() / "new" / "kestrune").string()), "GameCode"};
    EXPECT_FALSE(SaveData::IsHaveFile(SAVE::FILE, settings.location));
    const SaveData save(GameWeapons(), 10);
    const auto written = SaveData::SaveGameData(save, SAVE::FILE, settings);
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
    const std::string before = ReadBytes(scratch.Path() / "kq.bin");

    SaveData second = first;
    second.GetAccount().SetName("never written");
    std::filesystem::create_directory(scratch.Path() / "taken");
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
        const ErrorLog log;
        const auto written = SaveData::SaveGameData(second, SAVE::FILE, c.settings);
        EXPECT_FALSE(written) << c.name;
        EXPECT_NE(written.error().find(c.why), std::string::npos) << c.name << ": " << written.error();
        EXPECT_NE(log.Text().find("save failed"), std::string::npos) << c.name;
        EXPECT_NE(log.Text().find(c.why), std::string::npos) << c.name;
    }
    // The target is a folder: the rename fails and the temporary file goes.
    const ErrorLog log;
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
    std::ofstream(scratch.Path() / "kq.bin") << "{\"not\": \"a save\"}";
    const auto foreign = SaveData::LoadGameData(SAVE::FILE, location);
    EXPECT_FALSE(foreign);
    EXPECT_NE(foreign.error().find("serialization header"), std::string::npos) << foreign.error();
}

TEST(SaveFile, TextFilesShareTheSavePathRule) {
    const ScratchFolder scratch;
    const SaveLocation location = Desktop(scratch.Path().string(), "");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), std::nullopt);
    ASSERT_TRUE(SaveData::writeStringToFile("first line", "note.txt", location));
    EXPECT_EQ(ReadBytes(scratch.Path() / "note.txt"), "first line\n");
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), "first line");
    ASSERT_TRUE(SaveData::writeStringToFile("two\nlines", "note.txt", location));
    EXPECT_EQ(SaveData::readStringFromFile("note.txt", location), "two");
}

// A process killed at any moment of a save leaves either the old or the new account on disk.
TEST(SaveFile, AKillDuringASaveLoopNeverLeavesAnUnreadableFile) {
    const ScratchFolder scratch;
    const SaveSettings settings{Desktop(scratch.Path().string(), ""), "GameCode"};
    SaveData a(GameWeapons(), 10);
    SaveData b = a;
    b.GetAccount() = RichAccount();
    ASSERT_TRUE(SaveData::SaveGameData(a, SAVE::FILE, settings));

    for (int round = 0; round < 8; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            for (int i = 0;; ++i) {
                if (!SaveData::SaveGameData(i % 2 == 0 ? b : a, SAVE::FILE, settings)) _exit(3);
                if (write(pipeEnds[1], "s", 1) != 1) _exit(4);
            }
        }
        close(pipeEnds[1]);
        char done = 0;
        for (int saves = 0; saves <= round; ++saves) ASSERT_EQ(read(pipeEnds[0], &done, 1), 1);
        kill(child, SIGKILL);  // somewhere inside the next save
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process stopped on its own";

        const auto loaded = SaveData::LoadGameData(SAVE::FILE, settings.location);
        ASSERT_TRUE(loaded) << "round " << round << ": " << loaded.error();
        EXPECT_TRUE(loaded.value() == a || loaded.value() == b) << "round " << round;
    }
}
