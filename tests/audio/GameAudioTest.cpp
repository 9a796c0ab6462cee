// The game's audio as a run prepares it: the engine PrepareGame hands to the first scene has
// every voice line, and the sound manager speaks them on a battle map.

#include <gtest/gtest.h>

#include <memory>

#include "audio/SoundManager.h"
#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/engine/Engine.h"
#include "tests/support/GameStatics.h"

namespace {

class GameAudio : public ::testing::Test {
protected:
    GameAudio() {
        ResetGameStatics();
        PrepareGame(*m_engine);
    }
    ~GameAudio() override {
        m_engine.reset();
        ResetGameStatics();
    }

    std::unique_ptr<platform::Engine> m_engine = std::make_unique<platform::Engine>();
};

TEST_F(GameAudio, APreparedEngineHasTheGamesClipsTheSynthesizedVoicesAmongThem) {
    const platform::AudioSystem& audio = m_engine->GetAudio();
    EXPECT_EQ(audio.Clips().Paths(), platform::DefaultGameClips().Paths());
    const auto clip = audio.LoadClip("Sound/Voices/Girl/voc_Complete_03");
    ASSERT_TRUE(clip.has_value());
    EXPECT_GT(clip->length, 0);
}

TEST_F(GameAudio, TheManagerSpeaksOnABattleMap) {
    ASSERT_TRUE(m_engine->StartScene("Factory"));
    SoundManager::Instance(*m_engine).PlayKillSound(1, 0);
    const auto& sounds = m_engine->GetAudio().Recording().Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().start.clip, "Sound/Voices/Girl/voc_EnemyDown_01");
    EXPECT_EQ(sounds.back().start.source, "SoundManager");
}

}  // namespace
