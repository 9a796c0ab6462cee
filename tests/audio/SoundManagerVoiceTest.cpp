// The voice lines: each table's paths by voice set and variant, the one-second lock that drops
// a line asked for too soon, reload lines outside it, one player per line, and silence for what
// is missing or out of range.

#include <functional>
#include <string>
#include <vector>

#include "tests/audio/SoundManagerFixture.h"

namespace {

using Play = void (SoundManager::*)(int, int);

// Puts requests to the five voice methods through member pointers, so one loop can run the same
// check over whichever tables a test needs. The outcome is read back from the sounds and players
// the audio engine has recorded. Those records grow through a test, so checks compare counts or
// look at the latest entry. The lock runs on game time, 60 frames to the second, which is why
// RunFrames stands between requests meant to be heard.
const struct VoiceTable {
    const char* name;
    Play play;
    const char* line;  // as the clip's path names it
    int variants;
} kTables[] = {
    {"attack", &SoundManager::PlayAttackSound, "Attack", 4},
    {"damage", &SoundManager::PlayDamageSound, "Damage", 4},
    {"move", &SoundManager::PlayMoveSound, "Move", 4},
    {"reload", &SoundManager::PlayReloadSound, "Reload", 3},
    {"kill", &SoundManager::PlayKillSound, "EnemyDown", 3},
};

using SoundManagerVoices = SoundManagerFixture;

TEST_F(SoundManagerVoices, CharacterZeroSpeaksWithTheManSetAndOneWithTheGirlSetVariantByVariant) {
    for (const VoiceTable& table : kTables) {
        for (int nChar : {0, 1}) {
            for (int nIndex = 0; nIndex < table.variants; ++nIndex) {
                const size_t before = Sounds().size();
                (Manager().*table.play)(nChar, nIndex);
                ASSERT_EQ(Sounds().size(), before + 1) << table.name << " " << nChar << " " << nIndex;
                // Variants count from zero in the call and from one in the path: character 1 with
                // index 2 of the kill table gives Sound/Voices/Girl/voc_EnemyDown_03.
                const std::string expected = std::string("Sound/Voices/") + (nChar == 0 ? "Man" : "Girl") + "/voc_" + table.line + "_0" +
                                             std::to_string(nIndex + 1);
                EXPECT_EQ(Sounds().back().start.clip, expected);
                EXPECT_GT(Sounds().back().start.length, 0);
                RunFrames(60);  // past the lock
            }
        }
    }
}

TEST_F(SoundManagerVoices, ALockedLineHalfASecondAfterAnotherIsDroppedAndOneASecondAfterPlays) {
    Manager().PlayAttackSound(0, 0);
    RunFrames(30);
    // Another table and the other character are both refused, so the lock belongs to the manager
    // and not to a character or a kind of line.
    Manager().PlayKillSound(0, 0);
    Manager().PlayDamageSound(1, 2);
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"Sound/Voices/Man/voc_Attack_01"});
    EXPECT_TRUE(Manager().m_bInstancePlay);

    // This makes 60 frames since the attack. Had the requests dropped at 0.5 s renewed the lock,
    // it would still hold until 1.5 s.
    RunFrames(30);
    EXPECT_FALSE(Manager().m_bInstancePlay) << "one second after the attack";
    Manager().PlayKillSound(0, 1);
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"Sound/Voices/Man/voc_Attack_01", "Sound/Voices/Man/voc_EnemyDown_02"}));
    EXPECT_NEAR(Sounds().back().start.time, 1.0, 1e-9);
}

TEST_F(SoundManagerVoices, EveryLockedTableSharesTheOneLock) {
    for (const VoiceTable& first : kTables) {
        if (first.play == &SoundManager::PlayReloadSound) continue;
        // A table is also paired with itself, which makes 16 pairs of the four locked tables.
        for (const VoiceTable& second : kTables) {
            if (second.play == &SoundManager::PlayReloadSound) continue;
            const size_t before = Sounds().size();
            (Manager().*first.play)(0, 0);
            (Manager().*second.play)(1, 1);
            EXPECT_EQ(Sounds().size(), before + 1) << second.name << " right after " << first.name;
            RunFrames(60);
        }
    }
}

TEST_F(SoundManagerVoices, ReloadLinesPlayDuringTheLockAndNeverTakeIt) {
    Manager().PlayAttackSound(0, 0);
    RunFrames(6);
    Manager().PlayReloadSound(0, 1);
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"Sound/Voices/Man/voc_Attack_01", "Sound/Voices/Man/voc_Reload_02"}));

    // With the 6 frames above, 66 have passed since the attack, so a flag set below could only
    // come from the reload.
    RunFrames(60);
    Manager().PlayReloadSound(1, 0);
    EXPECT_FALSE(Manager().m_bInstancePlay);
    Manager().PlayMoveSound(1, 3);
    EXPECT_EQ(ClipsPlayed().back(), "Sound/Voices/Girl/voc_Move_04") << "a locked line right after a reload plays";
}

TEST_F(SoundManagerVoices, TheSameLineTwiceRestartsItsOnePlayer) {
    // Three seconds of attack line outlast the one-second lock, so the second request is accepted
    // while the first still sounds.
    m_engine.GetAudio().SetClips(platform::AudioClipLibrary::Parse(R"(<clips>
  <clip path="Sound/Voices/Girl/voc_Attack_01" length="3"/>
  <clip path="Sound/Voices/Girl/voc_Reload_01" length="1"/>
  <clip path="Sound/Voices/Girl/voc_Reload_02" length="1"/>
</clips>)", "clips.xml").value());
    Manager().PlayAttackSound(1, 0);
    RunFrames(60);
    Manager().PlayAttackSound(1, 0);
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[1].start.clip, "Sound/Voices/Girl/voc_Attack_01");
    EXPECT_EQ(Players().size(), 1u);
    ASSERT_TRUE(Sounds()[0].stoppedAt.has_value()) << "the three-second line was still sounding";
    EXPECT_NEAR(*Sounds()[0].stoppedAt, 1.0, 1e-9);

    // No frames are needed between these, since reload lines ignore the lock. The repeated line
    // adds one player and the other variant one more, which with the attack's makes three.
    Manager().PlayReloadSound(1, 0);
    Manager().PlayReloadSound(1, 0);
    Manager().PlayReloadSound(1, 1);
    EXPECT_EQ(Players().size(), 3u) << "one more player for each new line";
}

TEST_F(SoundManagerVoices, ALineIsHeardHalfwayPositionalAtFullVolumeFromTheManagersObject) {
    Manager().PlayKillSound(1, 2);
    ASSERT_EQ(Sounds().size(), 1u);
    const platform::SoundStart& start = Sounds()[0].start;
    EXPECT_EQ(start.source, "SoundManager");
    EXPECT_FLOAT_EQ(start.spatialBlend, 0.5f);
    EXPECT_FLOAT_EQ(start.volume, 1);
    EXPECT_FALSE(start.loop);
    EXPECT_FALSE(start.oneShot);
    const platform::AudioSource& player = *Players().at(0);
    EXPECT_FALSE(player.GetPlayOnAwake());
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(SoundManagerVoices, AMissingClipOrALineOutOfRangeIsSilent) {
    platform::AudioClipLibrary fewer;
    fewer.Add({"Sound/Voices/Man/voc_Attack_02", 0.5f});
    m_engine.GetAudio().SetClips(fewer);
    Manager().PlayAttackSound(0, 0);  // no clip
    RunFrames(60);
    // The first two pairs have a bad character, the next two a bad variant, and the last has both.
    // Index 4 is the first past the four-variant tables.
    for (const auto& [nChar, nIndex] : std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}, {0, 4}, {0, -1}, {3, 9}}) {
        for (const VoiceTable& table : kTables) (Manager().*table.play)(nChar, nIndex);
        RunFrames(60);
    }
    EXPECT_TRUE(Sounds().empty());
    // The one clip in the library still plays, so the silence above came from the requests and not
    // from dead audio.
    Manager().PlayAttackSound(0, 1);
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"Sound/Voices/Man/voc_Attack_02"});
}

TEST_F(SoundManagerVoices, ThePauseStretchesTheLockWithTheGameTime) {
    Manager().PlayAttackSound(0, 0);
    // A lock on device time would have ended after 60 of these 120 frames and let the kill line
    // through.
    m_engine.GetTime().SetTimeScale(0.001f);
    RunFrames(120);
    Manager().PlayKillSound(0, 0);
    EXPECT_EQ(Sounds().size(), 1u) << "two seconds on the device are two thousandths of the game";
}

}  // namespace
