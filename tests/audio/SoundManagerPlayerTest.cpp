// The manager itself: made on first use on its own scene object, gone with its scene and made
// afresh in the next one, its clips by path, and the generic players with their settings.

#include <functional>
#include <string>
#include <vector>

#include "tests/audio/SoundManagerFixture.h"

namespace {

using SoundManagerPlayers = SoundManagerFixture;

// The order matters: Manager() creates the object when there is none, so its absence has to be
// checked before the first call.
TEST_F(SoundManagerPlayers, TheFirstUseMakesTheManagerOnItsOwnObjectAndLaterUsesFindIt) {
    EXPECT_EQ(m_engine.Find("SoundManager"), nullptr);
    SoundManager& manager = Manager();
    EXPECT_EQ(SoundManager::s_Instance, &manager);
    EXPECT_EQ(&manager.GetGameObject(), m_engine.Find("SoundManager"));
    EXPECT_EQ(&Manager(), &manager);
    EXPECT_EQ(m_engine.FindAllNamed("SoundManager").size(), 1u);
}

// The checks after the scene change read s_Instance and Find directly, because calling Manager()
// there would make a new manager and hide whether the old one had gone.
TEST_F(SoundManagerPlayers, TheManagerGoesWithItsSceneAndTheNextSceneMakesAFreshOneWithFreshPlayers) {
    Manager().PlayKillSound(0, 0);
    m_engine.LoadScene(platform::SceneName("Lobby"));
    // The scene change is looked for only after a frame has run, not straight after LoadScene.
    RunFrames(1);
    EXPECT_EQ(SoundManager::s_Instance, nullptr);
    EXPECT_EQ(m_engine.Find("SoundManager"), nullptr);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(Sounds()[0].stoppedAt.has_value()) << "its line was cut off with its scene";

    // Sixty frames of 1/60 s let one second pass in the new scene before the next line is asked
    // for.
    RunFrames(60);
    Manager().PlayKillSound(0, 0);
    // The recording belongs to the engine, not the scene, so the first sound is still at index 0
    // and the new one lands at index 1.
    ASSERT_EQ(Sounds().size(), 2u) << "the cached player of the earlier scene is gone and made again";
    EXPECT_EQ(Sounds()[1].start.clip, "Sound/Voices/Man/voc_EnemyDown_01");
    EXPECT_EQ(Players().size(), 1u);
}

// A path that is not in the library, the empty one included, gives an empty optional, so callers
// must test the clip before reading it.
TEST_F(SoundManagerPlayers, LoadAudioClipFindsAClipByPathAndNothingForAMissingOne) {
    const SoundManager::Clip start = Manager().LoadAudioClip("Sound/Voices/Girl/voc_Start_07");
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->path, "Sound/Voices/Girl/voc_Start_07");
    EXPECT_GT(start->length, 0);
    EXPECT_EQ(Manager().LoadAudioClip("Sound/Voices/Girl/voc_Start_08"), std::nullopt);
    EXPECT_EQ(Manager().LoadAudioClip(""), std::nullopt);
}

// The literal types pick the overload: (clip, 0.25f, false) is volume then loop, while (clip,
// true, 0.75f) is loop then volume. Passing an int for either could choose another overload or be
// ambiguous. The pan argument is expected back as the player's spatial blend, and the operations
// without one leave it at 0.5.
TEST_F(SoundManagerPlayers, EachGenericPlayIsANewPlayerSetUpAsItsOperationSays) {
    const SoundManager::Clip clip = Manager().LoadAudioClip("Sound/Voices/Man/voc_Complete_01");
    const struct {
        const char* operation;
        std::function<void(SoundManager&)> play;
        bool loop;
        bool awake;
        float blend;
        float volume;
    } cases[] = {
        {"PlayAudioClip(clip, loop)", [&clip](SoundManager& m) { m.PlayAudioClip(clip, true); }, true, false, 0.5f, 1},
        {"PlayAudioClip(clip, volume, loop)", [&clip](SoundManager& m) { m.PlayAudioClip(clip, 0.25f, false); }, false, false, 0.5f, 0.25f},
        {"PlayAudioClip(clip, loop, volume)", [&clip](SoundManager& m) { m.PlayAudioClip(clip, true, 0.75f); }, true, false, 0.5f, 0.75f},
        {"PlayAudioClip(clip, loop, awake, pan, volume)", [&clip](SoundManager& m) { m.PlayAudioClip(clip, false, true, 0.9f, 0.4f); },
         false, true, 0.9f, 0.4f},
        {"PlayAudioClipBGM(clip, volume)", [&clip](SoundManager& m) { m.PlayAudioClipBGM(clip, 0.3f); }, true, false, 0.5f, 0.3f},
        {"PlayDefaultSound(clip, loop)", [&clip](SoundManager& m) { m.PlayDefaultSound(clip, false); }, false, false, 0.5f, 1},
    };
    for (const auto& c : cases) {
        // Players pile up over the cases, since no play reuses an earlier one. With one sound
        // recorded per play, both counts stay equal: the third case starts with 2 players and must
        // end with 3 players and 3 sounds.
        const size_t players = Players().size();
        c.play(Manager());
        ASSERT_EQ(Players().size(), players + 1) << c.operation;
        // The list returned by Players() is a temporary, but it holds pointers to components, so
        // the reference stays good after the list is gone.
        const platform::AudioSource& player = *Players().back();
        EXPECT_EQ(player.GetLoop(), c.loop) << c.operation;
        EXPECT_EQ(player.GetPlayOnAwake(), c.awake) << c.operation;
        EXPECT_FLOAT_EQ(player.GetSpatialBlend(), c.blend) << c.operation;
        EXPECT_FLOAT_EQ(player.GetVolume(), c.volume) << c.operation;
        ASSERT_EQ(Sounds().size(), players + 1) << c.operation;
        EXPECT_EQ(Sounds().back().start.clip, "Sound/Voices/Man/voc_Complete_01") << c.operation;
        EXPECT_EQ(Sounds().back().start.loop, c.loop) << c.operation;
        EXPECT_FLOAT_EQ(Sounds().back().start.volume, c.volume) << c.operation;
    }
    EXPECT_FALSE(Manager().m_bInstancePlay) << "generic plays never take the voice lock";
}

TEST_F(SoundManagerPlayers, AGenericPlayOfAMissingClipIsSilent) {
    // The failed lookup's empty result goes straight into the play call; the next line passes an
    // empty clip by hand to the music variant.
    Manager().PlayAudioClip(Manager().LoadAudioClip("Sound/Voices/Man/voc_Start_99"), false);
    Manager().PlayAudioClipBGM(std::nullopt, 1);
    EXPECT_TRUE(Sounds().empty());
    // Whether a player is made for a missing clip is left open: the loop passes with no players as
    // well as with idle ones.
    for (const platform::AudioSource* player : Players()) EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
