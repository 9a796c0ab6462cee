// The window's speakers under SDL's dummy sound driver (no sound card needed): a started
// voice line plays its WAV until stopped or over, resumes from where it was held, and a clip
// without a file stays silent; and how loud each ear hears a placed sound.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/GameClips.h"
#include "platform/audio/VoiceLines.h"
#include "platform/render/MixerOutput.h"
#include "platform/render/SoundPlace.h"

namespace {

// Checks when a voice sounds and how loud each ear gets it. SetUp opens the output and takes the
// first voice line's path as a clip that should have a file; the playback tests hand it through
// Sound to Start, then ask IsSounding by voice id. A failed ASSERT in SetUp keeps the test body
// from running, so the tests use m_output without checking it. The gain test stands outside the
// fixture and calls SoundPlace with no device open.
class Speakers : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL reads the driver name when its audio starts; the 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = platform::MixerOutput::Open(platform::DefaultSoundFolders());
        ASSERT_TRUE(opened) << opened.error();
        m_output = std::move(opened).value();
        const auto lines = platform::LoadVoiceLines(platform::ClipFolders::Default().content / "audio" / "voices.xml");
        ASSERT_TRUE(lines) << lines.error();
        ASSERT_FALSE(lines.value().empty());
        m_voice = lines.value().front().path;
    }

    platform::SoundStart Sound(platform::VoiceId voice, std::string clip, float offset = 0) const {
        platform::SoundStart sound;
        sound.voice = voice;
        sound.clip = std::move(clip);
        sound.length = 1;
        sound.offset = offset;
        return sound;
    }

    std::unique_ptr<platform::MixerOutput> m_output;
    std::string m_voice;
};

TEST_F(Speakers, AVoiceLinePlaysItsFileUntilStopped) {
    m_output->Start(Sound(1, m_voice));
    EXPECT_TRUE(m_output->IsSounding(1));
    m_output->Stop(1, 0);
    EXPECT_FALSE(m_output->IsSounding(1));
}

TEST_F(Speakers, AResumedVoicePlaysFromWhereItWasHeldAndNotPastItsEnd) {
    m_output->Start(Sound(1, m_voice, 0.2f));
    EXPECT_TRUE(m_output->IsSounding(1));
    // Offset 600 is past the end of the clip, so this start leaves nothing sounding, while the
    // same clip from 0.2 plays.
    m_output->Start(Sound(2, m_voice, 600));
    EXPECT_FALSE(m_output->IsSounding(2));
    // Stopping one voice leaves the other playing.
    m_output->Start(Sound(3, m_voice));
    m_output->Stop(1, 0);
    EXPECT_TRUE(m_output->IsSounding(3));
}

TEST_F(Speakers, AClipWithoutAFileStaysSilent) {
    m_output->Start(Sound(1, "Sound/Weapons/no_such_clip"));
    EXPECT_FALSE(m_output->IsSounding(1));
    m_output->Stop(1, 0);  // a voice never heard stops quietly
}

TEST(SoundPlace, EachEarHearsBySideDistanceAndBlend) {
    const platform::Quaternion facingEast = platform::Quaternion::Euler(0, 90, 0);
    struct Case {
        const char* what;
        platform::Vector3 position;
        platform::Quaternion listenerTurn;
        float blend;
        float volume;
        float left;
        float right;
    };
    // The expected gains fit volume times a distance factor times a side factor, each moved from 1
    // by the blend. Half blended at 2 m on the right, distance 1/2 becomes 0.75 and the left ear's
    // 0 becomes 0.5: left is 0.75 * 0.5 = 0.375, right 0.75 * 1. Adding a flat half to a placed
    // half would give left 0.5 instead.
    const Case cases[] = {
        {"flat, anywhere", {40, 0, 0}, platform::Quaternion::Identity(), 0, 0.5f, 0.5f, 0.5f},
        {"ahead, near", {0, 0, 1}, platform::Quaternion::Identity(), 1, 1, 1, 1},
        {"on the right", {1, 0, 0}, platform::Quaternion::Identity(), 1, 1, 0, 1},
        {"on the left, 4 m", {-4, 0, 0}, platform::Quaternion::Identity(), 1, 1, 0.25f, 0},
        {"half blended, right, 2 m", {2, 0, 0}, platform::Quaternion::Identity(), 0.5f, 1, 0.375f, 0.75f},
        {"north of a listener facing east is on its left", {0, 0, 1}, facingEast, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        platform::SoundStart sound;
        sound.volume = c.volume;
        sound.spatialBlend = c.blend;
        sound.position = c.position;
        sound.listenerRotation = c.listenerTurn;
        const platform::EarGains gains = platform::SoundPlace(sound);
        EXPECT_NEAR(gains.left, c.left, 1e-4) << c.what;
        EXPECT_NEAR(gains.right, c.right, 1e-4) << c.what;
    }
}

}  // namespace

namespace {

// ALSA's library prints its own errors to stderr while SDL looks for a sound card; where there is
// none, only the game's one line may say so.
TEST(SpeakersWithoutASoundCard, OpeningThemPrintsNothingOfTheSoundLibrariesOwn) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf", 1);  // no card and no configuration: ALSA complains
    FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    const auto opened = platform::MixerOutput::Open(platform::DefaultSoundFolders());
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    unsetenv("ALSA_CONFIG_PATH");
    std::rewind(captured);
    std::string printed;
    for (int c; (c = std::fgetc(captured)) != EOF;) printed += static_cast<char>(c);
    std::fclose(captured);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    if (!opened) {
        EXPECT_NE(opened.error().find("no sound device"), std::string::npos) << opened.error();
    }
}

}  // namespace
