#pragma once
// An engine with the game's clips (the synthesized voices among them) and two empty scenes, for
// the sound manager as a battle uses it: what it plays is read from the audio recording.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/scene/GameObject.h"
#include "tests/support/GameStatics.h"

class SoundManagerFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SoundManagerFixture() {
        ResetGameStatics();
        m_engine.GetAudio().SetClips(platform::DefaultGameClips());
        m_engine.RegisterScene("Battle", [](platform::Engine&) {});
        m_engine.RegisterScene("Lobby", [](platform::Engine&) {});
        m_engine.StartScene("Battle");
    }
    ~SoundManagerFixture() override { ResetGameStatics(); }

    SoundManager& Manager() { return SoundManager::Instance(m_engine); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) m_engine.RunFrame(kFrame);
    }
    const std::vector<platform::RecordedSound>& Sounds() { return m_engine.GetAudio().Recording().Sounds(); }
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> clips;
        for (const platform::RecordedSound& sound : Sounds()) clips.push_back(sound.start.clip);
        return clips;
    }
    // The players on the manager's object.
    std::vector<platform::AudioSource*> Players() { return Manager().GetGameObject().GetComponents<platform::AudioSource>(); }

    static platform::EngineSetup SeededSetup() {
        platform::EngineSetup setup;
        setup.seed = 7;
        return setup;
    }

    platform::Engine m_engine{SeededSetup()};
};
