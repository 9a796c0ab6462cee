// The clips a run has beyond the manifest: WAV lengths from their RIFF headers, the voice list
// the build synthesizes, and the game's clips put together, a damaged or missing file making
// its line silent. The last cases hold this build's synthesized voices to the list.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/GameClips.h"
#include "platform/audio/VoiceLines.h"
#include "platform/audio/WavLength.h"
#include "tests/platform/ParseFaults.h"
#include "tests/platform/PlatformSceneFile.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using platform::VoiceLine;

// Writes the lowest byte first, as RIFF stores its numbers, whatever the byte order of the
// machine. For example 44100, which is 0xAC44, becomes the bytes 44 AC 00 00.
std::string Le32(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// The id must be four characters long. The size field counts the body without its padding, and an
// odd body gets one zero byte after it so the next chunk starts at an even place: "abc" is stored
// with size 3 but takes 12 bytes with its header.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(static_cast<uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A PCM format chunk: mono 16-bit at the rate given, so byteRate bytes a second.
std::string Format(uint32_t byteRate) {
    // The lengths given to std::string are needed because the literals hold zero bytes, which
    // would otherwise end them early. A mono 16-bit sample takes 2 bytes, so the sample rate is
    // half the byte rate: 44100 bytes a second is 22050 samples.
    return Chunk("fmt ", std::string("\x01\x00\x01\x00", 4) + Le32(byteRate / 2) + Le32(byteRate) + std::string("\x02\x00\x10\x00", 4));
}

// The size in the header counts what follows it, the four letters of WAVE included, hence the 4
// added to the chunks.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// Replaces a file that is already there, which lets a loop reuse one name. Binary mode keeps
// newline bytes from being translated on Windows. The stream is a temporary, so the file is closed
// before the function returns and can be read at once.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(WavLength, IsTheDataOverTheByteRatePastAnyOtherChunk) {
    ScratchFolder folder;
    // The length is data bytes over byte rate: 22050 / 44100 is 0.5 s and 12000 / 8000 is 1.5 s.
    // In the second file the reader must step over the LIST chunk and its padding byte, or it
    // would look for the next id one byte too early.
    const struct {
        const char* what;
        std::string bytes;
        float seconds;
    } cases[] = {
        {"a plain file", Riff(Format(44100) + Chunk("data", std::string(22050, '\0'))), 0.5f},
        {"a tag list first, odd-sized and padded", Riff(Chunk("LIST", "abc") + Format(8000) + Chunk("data", std::string(12000, '\0'))), 1.5f},
    };
    for (const auto& c : cases) {
        WriteFile(folder.Path() / "clip.wav", c.bytes);
        const auto length = platform::WavLength(folder.Path() / "clip.wav");
        ASSERT_TRUE(length.ok()) << c.what << ": " << length.error();
        EXPECT_FLOAT_EQ(length.value(), c.seconds) << c.what;
    }
}

TEST(WavLength, RefusesADamagedFileWithWhy) {
    ScratchFolder folder;
    // The damaged variants start from a file that is sound. Dropping its last 100 bytes leaves the
    // headers whole but 4310 of the 4410 data bytes they declare, so the fault found is the
    // missing data and not a broken header.
    const std::string good = Riff(Format(44100) + Chunk("data", std::string(4410, '\0')));
    // The last row declares a LIST size near the 32-bit limit. Its body starts at byte 44, and 44
    // + 0xfffffff0 in 32-bit arithmetic would wrap round to 28, back inside the file. The reader
    // has to stop there and report that it found no data chunk.
    const struct {
        const char* what;
        std::string bytes;
        std::string why;
    } cases[] = {
        {"an empty file", "", "not a RIFF WAVE file"},
        {"another format", "RIFF" + Le32(4) + "AVI ", "not a RIFF WAVE file"},
        {"cut short", good.substr(0, good.size() - 100), "cut short"},
        {"no data chunk", Riff(Format(44100)), "no data chunk"},
        {"data before the format", Riff(Chunk("data", std::string(100, '\0')) + Format(44100)), "a data chunk before any format chunk"},
        {"a byte rate of zero", Riff(Format(0) + Chunk("data", std::string(100, '\0'))), "a byte rate of zero"},
        {"a format chunk too short", Riff(Chunk("fmt ", "abcd") + Chunk("data", std::string(100, '\0'))), "a format chunk too short"},
        {"no samples", Riff(Format(44100) + Chunk("data", "")), "no samples"},
        {"a chunk claiming more than the file", Riff(Format(44100) + "LIST" + Le32(0xfffffff0u)), "no data chunk"},
    };
    for (const auto& c : cases) {
        WriteFile(folder.Path() / "clip.wav", c.bytes);
        const auto length = platform::WavLength(folder.Path() / "clip.wav");
        ASSERT_FALSE(length.ok()) << c.what;
        // The reason may stand anywhere in the message, so text around it is free to change.
        EXPECT_NE(length.error().find(c.why), std::string::npos) << c.what << ": " << length.error();
    }
    // A file that does not exist is an ordinary error result, like the damaged ones.
    EXPECT_FALSE(platform::WavLength(folder.Path() / "none.wav").ok());
}

constexpr const char* kVoices = R"(<?xml version="1.0" encoding="utf-8"?>
<voices>
  <!-- the male set -->
  <voice path="Sound/Voices/Man/voc_Attack_01" speaker="en-us+m3" line="Covering fire!"/>
  <voice path="Sound/Voices/Girl/voc_Attack_01" speaker="en-us+f3" line="Engaging!"/>
</voices>
)";

TEST(VoiceLines, ListPathSpeakerAndWordsInOrder) {
    const auto voices = platform::ParseVoiceLines(kVoices, "voices.xml");
    ASSERT_TRUE(voices.ok()) << voices.error();
    // Comparing the whole vector checks the order and the absence of extra entries along with the
    // fields.
    EXPECT_EQ(voices.value(), (std::vector<VoiceLine>{{"Sound/Voices/Man/voc_Attack_01", "en-us+m3", "Covering fire!"},
                                                      {"Sound/Voices/Girl/voc_Attack_01", "en-us+f3", "Engaging!"}}));
}

TEST(VoiceLines, RefuseEveryOtherFormWithItsLine) {
    ExpectParseFaults({
        {"an unknown attribute", ReplaceOnce(kVoices, "line=\"Engaging!\"", "text=\"Engaging!\""), "voices.xml line 5: unknown attribute \"text\" of <voice>"},
        {"no speaker", ReplaceOnce(kVoices, " speaker=\"en-us+f3\"", ""), "voices.xml line 5: a <voice> needs a path, a speaker and a line"},
        {"empty words", ReplaceOnce(kVoices, "Engaging!", ""), "voices.xml line 5: a <voice> needs a path, a speaker and a line"},
        {"a path twice", ReplaceOnce(kVoices, "Girl/voc_Attack_01", "Man/voc_Attack_01"),
         "voices.xml line 5: the path \"Sound/Voices/Man/voc_Attack_01\" is listed twice"},
        {"a clip among the voices", ReplaceOnce(kVoices, "<!-- the male set -->", "<clip/>"), "voices.xml line 3: unexpected element <clip>"},
        {"the clips' root", ReplaceOnce(ReplaceOnce(kVoices, "<voices>", "<clips>"), "</voices>", "</clips>"), "voices.xml line 2: unexpected element <clips>"},
    }, [](const std::string& text) { return platform::ParseVoiceLines(text, "voices.xml"); });
}

// A content folder of the test's own: the manifest, the voice list and the voices' files.
class GameClipsTest : public ::testing::Test {
protected:
    // Writes both lists but no voice files, so a test starts with every listed voice missing and
    // adds the files it needs through WriteVoice.
    GameClipsTest() {
        WriteFile(m_folder.Path() / "content/audio/clips.xml", R"(<clips><clip path="Sound/Steps/walkloop" length="0.8"/></clips>)");
        WriteFile(m_folder.Path() / "content/audio/voices.xml", kVoices);
    }
    // The lists name clips without an extension, and the file on disk has .wav added to that path.
    void WriteVoice(const std::string& path, const std::string& bytes) { WriteFile(Folders().voices / (path + ".wav"), bytes); }
    // The lists and the synthesized files live in separate folders, so the loader has to look for
    // a voice under the second one and not beside its list.
    platform::ClipFolders Folders() const { return {m_folder.Path() / "content", m_folder.Path() / "voices"}; }

    ScratchFolder m_folder;
};

TEST_F(GameClipsTest, HoldTheManifestAndEachVoiceAsLongAsItsFile) {
    // One second of data here, and a quarter of a second below (11025 / 44100). Different lengths
    // show that each voice is measured from its own file.
    WriteVoice("Sound/Voices/Man/voc_Attack_01", Riff(Format(44100) + Chunk("data", std::string(44100, '\0'))));
    WriteVoice("Sound/Voices/Girl/voc_Attack_01", Riff(Format(44100) + Chunk("data", std::string(11025, '\0'))));
    const auto game = platform::LoadGameClips(Folders());
    ASSERT_TRUE(game.ok()) << game.error();
    // One clip from the manifest and two from the voice list.
    EXPECT_EQ(game->clips.Size(), 3u);
    EXPECT_EQ(game->clips.Find("Sound/Steps/walkloop"), (platform::AudioClip{"Sound/Steps/walkloop", 0.8f}));
    EXPECT_EQ(game->clips.Find("Sound/Voices/Man/voc_Attack_01"), (platform::AudioClip{"Sound/Voices/Man/voc_Attack_01", 1.0f}));
    EXPECT_EQ(game->clips.Find("Sound/Voices/Girl/voc_Attack_01"), (platform::AudioClip{"Sound/Voices/Girl/voc_Attack_01", 0.25f}));
    EXPECT_TRUE(game->silent.empty());
}

TEST_F(GameClipsTest, ADamagedOrMissingVoiceFileLeavesThatLineSilentAndSaysWhy) {
    // The first 2000 bytes hold the complete headers and part of the declared data, which makes
    // the file cut short. The Girl file is not written at all, so one load meets both kinds of
    // failure.
    WriteVoice("Sound/Voices/Man/voc_Attack_01", Riff(Format(44100) + Chunk("data", std::string(44100, '\0'))).substr(0, 2000));
    const auto game = platform::LoadGameClips(Folders());
    // A voice that cannot be used does not fail the load. It is left out of the clips and
    // explained in the silent list, in the order of the voice list.
    ASSERT_TRUE(game.ok()) << game.error();
    EXPECT_EQ(game->clips.Paths(), std::vector<std::string>{"Sound/Steps/walkloop"});
    ASSERT_EQ(game->silent.size(), 2u);
    EXPECT_NE(game->silent[0].find("Sound/Voices/Man/voc_Attack_01 is silent: "), std::string::npos) << game->silent[0];
    EXPECT_NE(game->silent[0].find("cut short"), std::string::npos) << game->silent[0];
    EXPECT_EQ(game->silent[1].find("Sound/Voices/Girl/voc_Attack_01 is silent: "), 0u) << game->silent[1];
}

TEST_F(GameClipsTest, FailWhenAListDoesNotLoadOrBothNameOnePath) {
    // The manifest now claims a path the voice list also has. Two sources for one clip would leave
    // its length in doubt, so the load fails outright instead of making the line silent.
    WriteFile(m_folder.Path() / "content/audio/clips.xml", R"(<clips><clip path="Sound/Voices/Girl/voc_Attack_01" length="1"/></clips>)");
    const auto both = platform::LoadGameClips(Folders());
    ASSERT_FALSE(both.ok());
    EXPECT_EQ(both.error(), "the voice line \"Sound/Voices/Girl/voc_Attack_01\" is in clips.xml too");

    WriteFile(m_folder.Path() / "content/audio/voices.xml", ReplaceOnce(kVoices, "</voices>", ""));
    EXPECT_FALSE(platform::LoadGameClips(Folders()).ok());
    std::filesystem::remove(m_folder.Path() / "content/audio/clips.xml");
    EXPECT_FALSE(platform::LoadGameClips(Folders()).ok());
}

// Every voice line the game plays, as the voice tables and the battle's start and complete
// tables name them, for both sets.
std::vector<std::string> GameVoicePaths() {
    // The counts must match the lines the game asks for. They add up to 28 for a set, so 56 paths
    // for the two.
    const struct {
        const char* name;
        int count;
    } lines[] = {{"Attack", 4}, {"Damage", 4}, {"Move", 4}, {"Reload", 3}, {"EnemyDown", 3}, {"Start", 7}, {"Complete", 3}};
    std::vector<std::string> paths;
    for (const char* set : {"Man", "Girl"}) {
        for (const auto& line : lines) {
            // The number is written as a 0 and one digit, as in Sound/Voices/Man/voc_Attack_01,
            // which fits counts up to 9.
            for (int i = 1; i <= line.count; ++i) paths.push_back(std::string("Sound/Voices/") + set + "/voc_" + line.name + "_0" + std::to_string(i));
        }
    }
    return paths;
}

TEST(GameVoices, EveryLineTheGamePlaysHasASynthesizedClipAsLongAsItsFile) {
    // These are the build's own folders, not a scratch one, so the voices must have been
    // synthesized before this test can pass.
    const platform::ClipFolders folders = platform::ClipFolders::Default();
    const auto game = platform::LoadGameClips(folders);
    ASSERT_TRUE(game.ok()) << game.error();
    // Compared with an empty vector instead of asking for empty(), so a failure prints the lines
    // that are silent and why.
    EXPECT_EQ(game->silent, std::vector<std::string>{});
    for (const std::string& path : GameVoicePaths()) {
        const std::optional<platform::AudioClip> clip = game->clips.Find(path);
        ASSERT_TRUE(clip.has_value()) << path;
        // The lower bound catches a file that parses but holds next to no speech.
        EXPECT_GT(clip->length, 0.2f) << path << ": a spoken line takes a moment";
        EXPECT_FLOAT_EQ(clip->length, platform::WavLength(folders.voices / (path + ".wav")).value()) << path;
    }
}

TEST(GameVoices, TheManSetIsSpokenByAMaleVoiceAndTheGirlSetByAFemaleOne) {
    const auto voices = platform::LoadVoiceLines(platform::ClipFolders::Default().content / "audio" / "voices.xml");
    ASSERT_TRUE(voices.ok()) << voices.error();
    // The synthesizer's voice variants: "+m<n>" speak as men, "+f<n>" as women.
    const auto variant = [](const std::string& speaker) { return speaker.substr(speaker.find('+') + 1, 1); };
    int sets[2] = {0, 0};
    for (const VoiceLine& voice : voices.value()) {
        const bool man = voice.path.starts_with("Sound/Voices/Man/");
        // Any other folder stops the test here, so below this line a voice that is not Man's is
        // Girl's.
        ASSERT_TRUE(man || voice.path.starts_with("Sound/Voices/Girl/")) << voice.path;
        EXPECT_EQ(variant(voice.speaker), man ? "m" : "f") << voice.path << " spoken by " << voice.speaker;
        ++sets[man ? 0 : 1];
    }
    // Equal counts show that neither set has more lines than the other.
    EXPECT_EQ(sets[0], sets[1]) << "each line in both sets";
}

}  // namespace
