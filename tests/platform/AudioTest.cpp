// Audio as the headless game hears it: the clip manifest and its faults, sources playing,
// one-shots, loops and stops as the recording keeps them, silence for a missing clip, and the
// listener's place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/ParseFaults.h"
#include "tests/platform/PlatformSceneFile.h"

namespace {

using engine_test::RunFrames;
using platform::AudioClip;
using platform::Vector3;

constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<clips>
  <!-- voices -->
  <clip path="Sound/Voices/Man/voc_Attack_01" length="0.5"/>
  <clip path="Sound/Steps/walkloop" length="0.8"/>
</clips>
)";

TEST(AudioClipManifest, ListsClipsByPathWithTheirLengths) {
    const auto library = platform::AudioClipLibrary::Parse(kManifest, "clips.xml");
    ASSERT_TRUE(library.ok()) << library.error();
    EXPECT_EQ(library->Size(), 2u);
    EXPECT_EQ(library->Find("Sound/Steps/walkloop"), (AudioClip{"Sound/Steps/walkloop", 0.8f}));
    // A path that is not listed gives an empty optional, which the sources later take as silence.
    EXPECT_EQ(library->Find("Sound/Steps/runloop"), std::nullopt);
}

TEST(AudioClipManifest, RefusesEveryOtherFormWithItsLine) {
    // Each row makes one change to the sound manifest and expects the line of that change. A path
    // listed twice is reported at the second entry. The last two rows expect only the file's name,
    // because there the text is not a complete document and the exact wording is left open.
    ExpectParseFaults({
        {"an unknown element", ReplaceOnce(kManifest, "<!-- voices -->", "<sound/>"), "clips.xml line 3: unexpected element <sound>"},
        {"a clip inside a clip", ReplaceOnce(kManifest, R"(length="0.5"/>)", R"(length="0.5"><clip/></clip>)"),
         "clips.xml line 4: unexpected element <clip>"},
        {"an unknown attribute", ReplaceOnce(kManifest, R"(length="0.8")", R"(lenght="0.8")"),
         "clips.xml line 5: unknown attribute \"lenght\" of <clip>"},
        {"no length", ReplaceOnce(kManifest, R"( length="0.8")", ""), "clips.xml line 5: a <clip> needs a path and a length"},
        {"an empty path", ReplaceOnce(kManifest, "Sound/Steps/walkloop", ""), "clips.xml line 5: a <clip> needs a path and a length"},
        {"a length of zero", ReplaceOnce(kManifest, "0.8", "0"), "clips.xml line 5: length \"0\" is no number of seconds above zero"},
        {"a length not a number", ReplaceOnce(kManifest, "0.8", "long"), "clips.xml line 5: length \"long\""},
        {"a path twice", ReplaceOnce(kManifest, "Sound/Steps/walkloop", "Sound/Voices/Man/voc_Attack_01"),
         "clips.xml line 5: the path \"Sound/Voices/Man/voc_Attack_01\" is listed twice"},
        {"loose text", ReplaceOnce(kManifest, "<!-- voices -->", "voices"), "clips.xml line 3: text outside any attribute"},
        {"another root", ReplaceOnce(ReplaceOnce(kManifest, "<clips>", "<sounds>"), "</clips>", "</sounds>"), "clips.xml line 2: unexpected element <sounds>"},
        {"no root at all", R"(<?xml version="1.0"?><!-- nothing -->)", "clips.xml"},
        {"malformed XML", ReplaceOnce(kManifest, "</clips>", "</clip>"), "clips.xml"},
    }, [](const std::string& text) { return platform::AudioClipLibrary::Parse(text, "clips.xml"); });
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // The clips go in before any source exists, because Clip looks them up by path when a
        // source is made.
        m_engine.GetAudio().SetClips(platform::AudioClipLibrary::Parse(kManifest, "clips.xml").value());
        m_engine.CreateObject("Main Camera").AddComponent<platform::AudioListener>();
        // The listener stands away from the origin with three different coordinates, so a recorded
        // place that was left at its default or had its axes mixed up would show.
        m_engine.Find("Main Camera")->GetTransform().SetPosition({1, 2, 3});
    }

    // The source gets the 0.8 s walk loop but is neither started nor set to loop; each test
    // decides that. The reference belongs to an object in the engine and is good until that object
    // is destroyed.
    platform::AudioSource& MakeSource(Vector3 position) {
        platform::GameObject& object = m_engine.CreateObject("Speaker");
        object.GetTransform().SetPosition(position);
        auto& source = object.AddComponent<platform::AudioSource>();
        source.SetClip(Clip("Sound/Steps/walkloop"));
        return source;
    }
    std::optional<AudioClip> Clip(const char* path) { return m_engine.GetAudio().LoadClip(path); }
    // A reference to the live recording, so it shows later sounds without being fetched again. A
    // reference to one element is another matter: a new sound may make the vector move its
    // elements.
    const std::vector<platform::RecordedSound>& Sounds() { return m_engine.GetAudio().Recording().Sounds(); }
    // The precise clock is a double, which lets the stop times below be compared for equality
    // instead of nearness.
    double Now() const { return m_engine.GetTime().PreciseTimeSinceStart(); }

    platform::Engine m_engine{engine_test::TestSetup()};
};

TEST_F(AudioTest, AOneShotIsRecordedWithItsTimeVolumeAndPlace) {
    auto& source = MakeSource({10, 0, -4});
    source.SetVolume(0.8f);
    source.SetSpatialBlend(0.5f);
    // Half a second passes first, so the recorded time differs from zero and a start time that was
    // not filled in would be noticed.
    RunFrames(m_engine, 30);

    source.PlayOneShot(Clip("Sound/Voices/Man/voc_Attack_01"), 0.5f);
    ASSERT_EQ(Sounds().size(), 1u);
    const platform::SoundStart& played = Sounds()[0].start;
    EXPECT_EQ(played.clip, "Sound/Voices/Man/voc_Attack_01");
    EXPECT_DOUBLE_EQ(played.time, Now());
    EXPECT_NEAR(played.time, 0.5, 1e-6);
    // The source's volume and the one-shot's own scale multiply: 0.8 * 0.5 is 0.4.
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.spatialBlend, 0.5f);
    EXPECT_EQ(played.position, (Vector3{10, 0, -4}));
    EXPECT_EQ(played.listener, (Vector3{1, 2, 3}));

    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 30 frames, so the source still plays after 29 and is done after one more.
    RunFrames(m_engine, 29);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(m_engine, 1);
    EXPECT_FALSE(source.IsPlaying()) << "the half-second clip is over";
    // A stop time is recorded when a sound is cut. One that plays to its end keeps the field
    // empty, and that is how the two are told apart.
    EXPECT_EQ(Sounds()[0].stoppedAt, std::nullopt) << "it ran its length";
}

TEST_F(AudioTest, AMissingClipPlaysSilence) {
    auto& source = MakeSource({});
    EXPECT_EQ(Clip("Sound/Voices/Man/voc_Missing_01"), std::nullopt);
    // Replaces the walk loop from MakeSource with an empty clip. Play then has nothing to start,
    // and neither does a one-shot with an unlisted path; both leave the recording untouched.
    source.SetClip(Clip("Sound/Voices/Man/voc_Missing_01"));
    source.Play();
    source.PlayOneShot(Clip("Sound/Voices/Girl/voc_Attack_01"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Sounds().empty());
    // Stopping a source that plays nothing must not add to the recording either.
    source.Stop();
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(AudioTest, ALoopingSourcePlaysOnUntilStoppedAndAnotherPlayCutsTheFirst) {
    auto& source = MakeSource({});
    source.SetLoop(true);
    source.Play();
    // 600 frames are 10 s, or 12.5 rounds of the clip. The recording still holds one sound,
    // because a loop is a single start and not a new one for each round.
    RunFrames(m_engine, 600);
    EXPECT_TRUE(source.IsPlaying()) << "ten seconds of a 0.8-second loop";
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(Sounds()[0].start.loop);

    // Playing again replaces the source's main sound: the old one gets a stop time and a second
    // record begins. No frame runs between the call and the check, so the stop time equals Now
    // exactly.
    source.Play();
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0].stoppedAt, Now()) << "the first sound was cut off";
    RunFrames(m_engine, 6);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Sounds()[1].stoppedAt, Now());
}

TEST_F(AudioTest, APausedSourceIsSilentUntilUnpausedAndGoesOnFromItsPlace) {
    auto& source = MakeSource({});
    source.Play();  // 0.8 s
    RunFrames(m_engine, 30);
    // A one-shot runs beside the source's clip and does not cut it, so there are two sounds to
    // pause. By then the clip has played 36 frames, or 0.6 s, and the one-shot 6, or 0.1 s.
    source.PlayOneShot(Clip("Sound/Voices/Man/voc_Attack_01"));  // 0.5 s
    RunFrames(m_engine, 6);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0].stoppedAt, Now());
    EXPECT_EQ(Sounds()[1].stoppedAt, Now());
    // The two seconds are longer than either clip, so sounds that kept ageing while paused would
    // be over by now.
    RunFrames(m_engine, 120);
    EXPECT_FALSE(source.IsPlaying()) << "paused sounds do not run out";

    // Pausing closed the two records with a stop time, and resuming opens two new ones instead of
    // reviving them. Each new start carries the offset reached before the pause and remembers
    // whether it was a one-shot.
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Sounds().size(), 4u);
    EXPECT_EQ(Sounds()[2].start.clip, "Sound/Steps/walkloop");
    EXPECT_NEAR(Sounds()[2].start.offset, 0.6f, 1e-4);
    EXPECT_FALSE(Sounds()[2].start.oneShot);
    EXPECT_EQ(Sounds()[3].start.clip, "Sound/Voices/Man/voc_Attack_01");
    EXPECT_NEAR(Sounds()[3].start.offset, 0.1f, 1e-4);
    EXPECT_TRUE(Sounds()[3].start.oneShot);
    // The clip has 0.2 s left, or 12 frames, and the one-shot 0.4 s, or 24. The source counts as
    // playing as long as either sounds, so the one-shot decides the end.
    RunFrames(m_engine, 23);
    EXPECT_TRUE(source.IsPlaying()) << "0.4 s of the one-shot were left";
    RunFrames(m_engine, 1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Sounds()[2].stoppedAt, std::nullopt) << "the clip's last 0.2 s ran out";
}

TEST_F(AudioTest, PlayAfterAPauseStartsTheClipAfreshAndStopDropsWhatWasPaused) {
    auto& source = MakeSource({});
    source.Play();
    RunFrames(m_engine, 12);
    source.Pause();
    // Play drops the sound held by the pause and starts from offset 0. An UnPause would have gone
    // on from 0.2 s.
    source.Play();
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_FLOAT_EQ(Sounds()[1].start.offset, 0);
    // Stop also forgets what Pause was holding, so the UnPause after it finds nothing and the
    // count of sounds stays at 2.
    source.Pause();
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Sounds().size(), 2u);

    source.UnPause();  // nothing paused: nothing starts
    source.Pause();    // nothing playing: nothing to hold
    source.UnPause();
    EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(AudioTest, PlaybackKeepsTheDevicesPaceWhateverTheTimeScaleAndPitch) {
    auto& source = MakeSource({});
    // At this scale the game's clock hardly moves. Playback that followed scaled time would still
    // be running long after the frames counted below.
    m_engine.GetTime().SetTimeScale(0.001f);
    source.SetPitch(2);
    source.Play();  // 0.8 s at double pitch: 0.4 s
    // 0.8 s at double pitch is 0.4 s of real time, or 24 frames: still playing after 23, over
    // after one more.
    RunFrames(m_engine, 23);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(m_engine, 1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(Sounds()[0].start.pitch, 2);
}

TEST_F(AudioTest, OnlyAnActiveEnabledSourcePlaysAndARemovedOneFallsSilent) {
    auto& disabled = MakeSource({});
    // Two ways of being switched off are covered: a disabled component here and an inactive object
    // below. Both Play and PlayOneShot are ignored then, and nothing reaches the recording.
    disabled.SetEnabled(false);
    disabled.Play();
    auto& hidden = MakeSource({});
    hidden.GetGameObject().SetActive(false);
    hidden.PlayOneShot(Clip("Sound/Steps/walkloop"));
    EXPECT_TRUE(Sounds().empty());

    auto& playing = MakeSource({});
    // Looping rules out a natural end, so the stop time checked below can come only from the
    // removal.
    playing.SetLoop(true);
    playing.Play();
    m_engine.Destroy(playing.GetGameObject());
    // The check comes after a frame has run on the destroyed object, and the stop time is compared
    // with the clock as it stands after that frame.
    RunFrames(m_engine, 1);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].stoppedAt, Now());
}

TEST_F(AudioTest, ADeviceOutputHearsWhatTheRecordingKeeps) {
    auto device = std::make_unique<platform::AudioRecording>();
    // The reference is taken before the pointer is moved away. It stays usable because the move
    // hands over ownership without moving the recording itself, but only as long as the audio
    // system keeps the output.
    const platform::AudioRecording& heard = *device;
    m_engine.GetAudio().SetDeviceOutput(std::move(device));
    auto& source = MakeSource({});
    source.Play();
    source.Stop();
    ASSERT_EQ(heard.Sounds().size(), 1u);
    // Equal voice numbers show that the device got the same start as the built-in recording, which
    // goes on being filled after an output is attached.
    EXPECT_EQ(heard.Sounds()[0].start.voice, Sounds()[0].start.voice);
    EXPECT_EQ(heard.Sounds()[0].stoppedAt, Sounds()[0].stoppedAt);
}

TEST(AudioContent, ASceneFileSourceFindsItsClipAndPlaysAsItWakes) {
    platform::Engine engine(engine_test::TestSetup());
    engine.GetAudio().SetClips(platform::AudioClipLibrary::Parse(kManifest, "clips.xml").value());
    PlatformSceneFile file;
    file.StartIn(engine, R"(<scene>
  <object name="Steps" position="0 1 0"><AudioSource clip="Sound/Steps/walkloop" loop="true" volume="0.25"/></object>
  <object name="Quiet"><AudioSource clip="Sound/Voices/Man/voc_Attack_01" playOnAwake="false"/></object>
  <object name="Main Camera"><AudioListener/></object>
</scene>
)");
    const auto& sounds = engine.GetAudio().Recording().Sounds();
    // Of the two sources only Steps sounds, with no call to Play: it leaves playOnAwake out, and
    // playing is the default. Quiet turns it off.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].start.clip, "Sound/Steps/walkloop");
    EXPECT_TRUE(sounds[0].start.loop);
    EXPECT_FLOAT_EQ(sounds[0].start.volume, 0.25f);
    EXPECT_EQ(sounds[0].start.position, (Vector3{0, 1, 0}));
    // Quiet did find its clip, so its silence comes from the playOnAwake setting and not from a
    // path that failed to load.
    EXPECT_TRUE(engine.Find("Quiet")->GetComponent<platform::AudioSource>()->GetClip().has_value());
}

}  // namespace
