/*
 * Checks what the program learns about the machine it runs on: the language number, the stored
 * identifier, the folders and the screen, and the parsing of platform and screen-size words.
 * Environment variables are changed through ScopedEnv and files go into a ScratchFolder, so the
 * tests do not depend on the settings of the machine. The identifier tests come before those of
 * Device::FromDesktop, which takes its identifier from the same file and fails when that file's
 * folder cannot be made.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/device/DeviceIdentifier.h"
#include "platform/device/LocaleLanguage.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/ScratchFolder.h"

using namespace platform;

namespace {

// Opens in binary mode so that line ends and zero bytes arrive exactly as stored. A file that
// cannot be opened gives an empty text, which then fails the caller's comparison.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A freshly made identifier is 32 lower-case hex digits. regex_match has to cover the whole text,
// so a trailing line end would fail.
bool IsNewIdentifier(const std::string& text) { return std::regex_match(text, std::regex("[0-9a-f]{32}")); }

}  // namespace

struct LocaleCase {
    const char* locale;
    int number;
};

class LocaleLanguage : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, GivesTheLanguageNumber) {
    EXPECT_EQ(LanguageNumberFromLocale(GetParam().locale), GetParam().number) << GetParam().locale;
}

// Letter case, encoding and, for most languages, region do not matter: EN_gb and en_US.UTF-8 both
// give 10. Chinese is the exception, where the region or the @Hant modifier selects the script and
// a bare zh stays general. The whole language part must match, so "english" is unknown although it
// begins with en.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    testing::Values(LocaleCase{"af_ZA.UTF-8", 0}, LocaleCase{"ar_EG", 1}, LocaleCase{"en_US.UTF-8", 10},
                    LocaleCase{"EN_gb", 10}, LocaleCase{"de", 15}, LocaleCase{"ko_KR.eucKR", 23},
                    LocaleCase{"ja_JP.UTF-8", 22}, LocaleCase{"pt_BR", 28}, LocaleCase{"vi_VN", 39},
                    LocaleCase{"nb_NO.UTF-8", 26}, LocaleCase{"sr_RS@latin", 31}, LocaleCase{"iw_IL", 17},
                    LocaleCase{"zh", kLanguageChinese}, LocaleCase{"zh_CN.UTF-8", kLanguageSimplifiedChinese},
                    LocaleCase{"zh_SG", kLanguageSimplifiedChinese}, LocaleCase{"zh_TW.Big5", kLanguageTraditionalChinese},
                    LocaleCase{"zh_HK", kLanguageTraditionalChinese}, LocaleCase{"zh@Hant", kLanguageTraditionalChinese},
                    LocaleCase{"C", kLanguageUnknown}, LocaleCase{"POSIX", kLanguageUnknown},
                    LocaleCase{"C.UTF-8", kLanguageUnknown}, LocaleCase{"", kLanguageUnknown},
                    LocaleCase{"xx_YY", kLanguageUnknown}, LocaleCase{"english", kLanguageUnknown}));

TEST(LocaleLanguage, EnvironmentTakesTheFirstSetOfLcAllLcMessagesAndLang) {
    // A null value removes the variable, so nothing set on the machine can outrank LANG here.
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    EXPECT_EQ(LanguageNumberFromEnvironment(), 14);
    {
        // LC_MESSAGES outranks LANG (23 instead of 14), and LC_ALL then outranks both (30). The
        // end of the block puts back the earlier state; were LC_MESSAGES still set, the check with
        // the empty LC_ALL below would give 23.
        ScopedEnv set("LC_MESSAGES", "ko_KR.UTF-8");
        EXPECT_EQ(LanguageNumberFromEnvironment(), 23);
        ScopedEnv over("LC_ALL", "ru_RU.UTF-8");
        EXPECT_EQ(LanguageNumberFromEnvironment(), 30);
    }
    ScopedEnv empty("LC_ALL", "");  // an empty variable counts as unset
    EXPECT_EQ(LanguageNumberFromEnvironment(), 14);
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(LanguageNumberFromEnvironment(), kLanguageUnknown);
}

TEST(DeviceIdentifier, IsMadeOnceAndKeptInTheFolder) {
    ScratchFolder scratch;
    // Neither folder level exists yet, so the call must make both before it can write the file.
    const std::filesystem::path folder = scratch.Path() / "nested" / "data";
    const Result<std::string> first = LoadOrCreateDeviceIdentifier(folder);
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(IsNewIdentifier(first.value())) << first.value();
    EXPECT_EQ(FileText(folder / kDeviceIdentifierFile), first.value() + "\n");

    const Result<std::string> again = LoadOrCreateDeviceIdentifier(folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), first.value());

    // A second folder on the same machine gets a different identifier, so it cannot be derived
    // from the machine alone.
    ScratchFolder otherDevice;
    const Result<std::string> other = LoadOrCreateDeviceIdentifier(otherDevice.Path());
    ASSERT_TRUE(other);
    EXPECT_NE(other.value(), first.value());
}

TEST(DeviceIdentifier, StoredTextIsReadBackAsWritten) {
    struct Case {
        const char* stored;
        const char* identifier;
    };
    // Stored identifiers need not look like new ones: capitals, hyphens and underscores are kept.
    // Just the line end is dropped, be it \n or \r\n.
    const Case cases[] = {{"ABC-123_x\n", "ABC-123_x"}, {"windows-line\r\n", "windows-line"}, {"no-line-end", "no-line-end"}};
    for (const Case& c : cases) {
        ScratchFolder scratch;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(scratch.Path() / kDeviceIdentifierFile, std::ios::binary) << c.stored;
        const Result<std::string> identifier = LoadOrCreateDeviceIdentifier(scratch.Path());
        ASSERT_TRUE(identifier) << identifier.error();
        EXPECT_EQ(identifier.value(), c.identifier);
    }
}

TEST(DeviceIdentifier, UnusableStoredTextIsReplacedByANewIdentifier) {
    // The explicit length of 10 keeps the zero byte and what follows it; without it the text would
    // stop after two bytes. The 200 letters are refused for their length, not their characters.
    const std::string cases[] = {"", "\n", "two words\n", std::string("\x01\xff\x00garbage", 10), std::string(200, 'a')};
    for (const std::string& stored : cases) {
        ScratchFolder scratch;
        std::ofstream(scratch.Path() / kDeviceIdentifierFile, std::ios::binary) << stored;
        const Result<std::string> identifier = LoadOrCreateDeviceIdentifier(scratch.Path());
        ASSERT_TRUE(identifier) << identifier.error();
        EXPECT_TRUE(IsNewIdentifier(identifier.value())) << identifier.value();
        // The replacement must also have been written to the file, or this second load would make
        // yet another one.
        EXPECT_EQ(LoadOrCreateDeviceIdentifier(scratch.Path()).value(), identifier.value());
    }
}

TEST(DeviceIdentifier, AFolderThatCannotBeMadeIsAnError) {
    ScratchFolder scratch;
    // A plain file stands where a folder is needed, so making the folder fails whatever rights the
    // test runs with.
    std::ofstream(scratch.Path() / "file") << "x";
    const Result<std::string> identifier = LoadOrCreateDeviceIdentifier(scratch.Path() / "file" / "data");
    ASSERT_FALSE(identifier);
    EXPECT_NE(identifier.error().find("cannot make"), std::string::npos) << identifier.error();
    EXPECT_FALSE(Device::FromDesktop(scratch.Path() / "file" / "data"));
}

TEST(Device, FromDesktopReadsThisMachine) {
    ScratchFolder scratch;
    // LC_ALL has the highest rank, so the machine's own language settings cannot change the
    // expected 23.
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    const Result<Device> device = Device::FromDesktop(scratch.Path());
    ASSERT_TRUE(device) << device.error();
    // The file ends with a line feed that is not part of the identifier; the first 32 characters
    // leave it out.
    EXPECT_EQ(device->UniqueIdentifier(), FileText(scratch.Path() / kDeviceIdentifierFile).substr(0, 32));
    EXPECT_EQ(device->SystemLanguage(), 23);
    EXPECT_EQ(device->Platform(), DevicePlatform::Other);
    EXPECT_FALSE(device->ApplicationVersion().empty());
    EXPECT_EQ(device->DataPath(), std::filesystem::path(KESTRUNE_CONTENT_DIR));
    EXPECT_EQ(device->PersistentDataPath(), scratch.Path());
    EXPECT_EQ(device->Screen(), Device::kDefaultScreen);

    const Result<Device> restarted = Device::FromDesktop(scratch.Path());
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->UniqueIdentifier(), device->UniqueIdentifier());
}

TEST(Device, DefaultPersistentFolderFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        // An absolute XDG_DATA_HOME wins even though HOME is set, and the program's own folder
        // name is appended to it.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Device::DefaultPersistentDataPath(), std::filesystem::path("/data/xdg/kestrune"));
    }
    ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as XDG says
    EXPECT_EQ(Device::DefaultPersistentDataPath(), std::filesystem::path("/home/player/.local/share/kestrune"));
}

TEST(Device, SettersKeepOnlyWhatADeviceCanReport) {
    Device device;
    EXPECT_EQ(device.SystemLanguage(), kLanguageUnknown);
    for (const int number : {0, 23, 42}) {
        device.SetSystemLanguage(number);
        EXPECT_EQ(device.SystemLanguage(), number);
    }
    // The first refused number arrives while 42 is stored, so the check shows that a bad number
    // resets the language to unknown instead of leaving the old one.
    for (const int number : {-1, 43, 1000}) {
        device.SetSystemLanguage(number);
        EXPECT_EQ(device.SystemLanguage(), kLanguageUnknown) << number;
    }

    device.SetResolution(1280, 720, true);
    // A refused size changes nothing at all. Both bad calls pass false for full screen, yet the
    // flag set with 1280x720 stays true.
    device.SetResolution(0, 720, false);
    device.SetResolution(800, -1, false);
    EXPECT_EQ(device.Screen(), (ScreenSize{1280, 720}));
    EXPECT_TRUE(device.IsFullScreen());

    EXPECT_FALSE(device.NeverSleep());
    device.SetNeverSleep(true);
    EXPECT_TRUE(device.NeverSleep());
    device.SetQualityLevel(6);
    EXPECT_EQ(device.QualityLevel(), 6);
    EXPECT_FALSE(device.QuitRequested());
    // Quit records a request and returns; ending the program is left to whoever reads
    // QuitRequested.
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
}

TEST(Device, RunnerWordsParse) {
    // Each name must parse back to its own platform. The words are matched by exact case: ios is
    // known, Android with a capital is not.
    for (const DevicePlatform platform : {DevicePlatform::Android, DevicePlatform::IOS, DevicePlatform::Other}) {
        EXPECT_EQ(ParseDevicePlatform(DevicePlatformName(platform)), platform);
    }
    EXPECT_EQ(ParseDevicePlatform("ios"), DevicePlatform::IOS);
    EXPECT_EQ(ParseDevicePlatform("Android"), std::nullopt);
    EXPECT_EQ(ParseDevicePlatform(""), std::nullopt);

    EXPECT_EQ(ParseScreenSize("1920x1080"), (ScreenSize{1920, 1080}));
    EXPECT_EQ(ParseScreenSize("1x1"), (ScreenSize{1, 1}));
    // Both sides of the x must be whole numbers of at least 1. 99999999999 has only digits but
    // does not fit a 32-bit int, so it must be refused and not wrapped round.
    for (const char* bad : {"", "1920", "x1080", "1920x", "0x720", "1280x-720", "1280*720", "axb", "99999999999x1"}) {
        EXPECT_EQ(ParseScreenSize(bad), std::nullopt) << bad;
    }
}
