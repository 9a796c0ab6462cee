// The battle controller on the real maps: the timer by mode, the wave announcements and
// clearances, the weapon HUD and its change lock, held inputs, pause, the settings every way out
// saves, the graphics level, the result screen with its outcomes, gems, progress, records and
// the one payment when leaving, and the interstitial between the battle and the lobby.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/enemy/BattleMessages.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/PostEffects.h"
#include "platform/device/Device.h"
#include "state/SceneNames.h"
#include "tests/battle/BattleFixture.h"

namespace {

using PlayManagerTest = BattleFixture;

// The wave battle used by several tests below. It leaves the mission at its default, and any mode
// other than STORY makes the wave panel show.
const BattleChoice kWaves{.mode = GameMode::UNLIMIT, .campaign = 1};

TEST_F(PlayManagerTest, TheTimerStartsByModeAndCampaignAndAWaveBattlesWaitsForItsFight) {
    const struct {
        const char* map;
        BattleChoice choice;
        const char* minutes;
        const char* seconds;
    } cases[] = {
        {"Factory", {.campaign = 1, .mission = 0}, "02", "59"},         // 180 s, one frame gone
        {"ShoppingMall", {.campaign = 2, .mission = 20}, "04", "59"},   // 300 s
        {"ChinaTown", {.campaign = 3, .mission = 40}, "02", "59"},      // 180 s
        {"BaseInterrior", kWaves, "01", "30"},                          // 90 s, still announcing
    };
    // The minutes and the seconds are two labels of two digits, compared as text. One frame off
    // 180 s leaves about 179.98 s, which reads as 02 and 59 because fractions are dropped. A wave
    // battle's 90 s still reads a full 01 and 30, since its timer waits for the announcement to
    // end.
    for (const auto& c : cases) {
        Play(c.map, c.choice);
        EXPECT_EQ(TextOf("m_lbPlayTimeMin"), c.minutes) << c.map;
        EXPECT_EQ(TextOf("m_lbPlayTimeSec"), c.seconds) << c.map;
        EXPECT_EQ(Shows("m_objWave"), c.choice.mode != GameMode::STORY) << c.map;
    }
}

TEST_F(PlayManagerTest, TheTimerStopsAtZeroAndTheTimeOutFailsTheMissionAfterThreeSeconds) {
    PlayManager& manager = Play("Factory", {.campaign = 1, .mission = 0});
    Data().m_nGold = 40;
    // Setting the timer near its end saves running the mission's 180 s. It reaches zero 0.5 s into
    // the 0.6 s run, so every wait below counts from about 0.1 s after the time-out.
    manager.m_fPlayTimer = 0.5f;
    RunFor(0.6);
    EXPECT_TRUE(Data().m_bResultScreen);
    RunFor(1);
    EXPECT_EQ(TextOf("m_lbPlayTimeMin") + ":" + TextOf("m_lbPlayTimeSec"), "00:00") << "it stays there";
    EXPECT_FALSE(Shows("m_objResult")) << "the battle stays in view for 3 s";
    // This brings the clock to about 3.2 s after the time-out: the 3 s of standby are over and the
    // panel is up, but it is still turning, so the lobby button must not take a tap yet. One more
    // second sees the turn finished.
    RunFor(2.1);
    EXPECT_TRUE(Shows("m_objResult"));
    EXPECT_EQ(TextOf("m_lbCompleteText"), "Mission Failed");
    EXPECT_FALSE(manager.m_btnLobby->IsEnabled()) << "enabled once the panel has turned";
    RunFor(1);
    EXPECT_TRUE(manager.m_btnLobby->IsEnabled());
    EXPECT_TRUE(Shows("m_objResultFailed"));
    EXPECT_FALSE(Shows("m_objResultEnd"));
    EXPECT_EQ(TextOf("m_lbResultFaildGold"), "Gold 40");
}

TEST_F(PlayManagerTest, AWaveIsAnnouncedForFourSecondsFoughtOnTheTimerAndClearedForThree) {
    PlayManager& manager = Play("BaseInterrior", kWaves);
    const struct {
        double at;  // seconds since the battle began
        bool wave, start, playing;
    } announcement[] = {
        {0.5, false, false, false}, {1.2, true, false, false}, {1.7, false, false, false}, {2.2, true, false, false},
        {2.7, false, false, false}, {3.5, false, true, false},  {4.2, false, false, true},
    };
    // RunUntil takes a time on the engine's clock, so the samples must stand in rising order. They
    // fall between the switches rather than on them: the wave label blinks twice, the start label
    // follows at 3.5 s, and at 4.2 s both are gone and the fight is on.
    for (const auto& step : announcement) {
        RunUntil(step.at);
        EXPECT_EQ(Shows("m_lbWave"), step.wave) << step.at;
        EXPECT_EQ(Shows("m_lbWaveStart"), step.start) << step.at;
        EXPECT_EQ(manager.m_bWavePlay, step.playing) << step.at;
    }
    EXPECT_LT(manager.m_fPlayTimer, 90.0f) << "the fight runs the timer";
    Data().m_bWaveClear = true;  // as the wave's last kill does
    // The frame runs before the timer is read, so the battle has seen the clear flag by then and
    // what that frame may take off is already in the value. The check after the clearance can
    // therefore ask for exact equality.
    const float stopped = [&] { RunFrames(1); return manager.m_fPlayTimer; }();
    const struct {
        double after;
        bool clear;
    } clearance[] = {{0.3, false}, {0.7, true}, {1.2, false}, {1.7, true}, {2.2, false}, {2.7, true}};
    const double cleared = m_engine->GetTime().PreciseTimeSinceStart();
    // The clear label blinks in half-second steps, off first and then on, three times in 3 s. Each
    // sample lies about 0.2 s or more from a switch, so a frame's delay does not change the
    // outcome.
    for (const auto& step : clearance) {
        RunUntil(cleared + step.after);
        EXPECT_EQ(Shows("m_lbWaveClear"), step.clear) << step.after;
    }
    EXPECT_EQ(manager.m_fPlayTimer, stopped) << "no time runs out while the clearance shows";
    // Just past the 3 s the next wave is set up: the number goes up in the data and in both
    // labels, and the timer is back at exactly 90 because the new announcement holds it again.
    RunUntil(cleared + 3.1);
    EXPECT_EQ(Data().m_nWave, 2);
    EXPECT_EQ(TextOf("m_lbWave"), "Wave 2");
    EXPECT_EQ(TextOf("m_lbWaveState"), "Wave 2");
    EXPECT_TRUE(manager.m_bWaveStart);
    EXPECT_EQ(manager.m_fPlayTimer, 90.0f);
}

TEST_F(PlayManagerTest, TheFirstUsableWeaponStartsAndTheChangeButtonCyclesSlotsHalfASecondApart) {
    // Slot 1 is worn out, so the battle starts on slot 2; the cycle takes the worn one up too.
    PlayManager& manager = Play("Factory", {.campaign = 1}, {{1001, 1, 0}, {1002, 2}, {1003, 3}});
    const WeaponSelector& selector = *m_engine->Find("playerController")->GetComponent<WeaponSelector>();
    EXPECT_EQ(manager.m_nSlot, 2);
    EXPECT_EQ(manager.m_nUsingWeaponID, 1002);
    // The HUD's manager and the player's selector each keep an index of the weapon in hand. They
    // must agree from the start, or the HUD would show another weapon than the one held.
    EXPECT_EQ(selector.GetCurrentIndex(), manager.m_nPrvWeaponIndex) << "both choose the same first weapon";
    EXPECT_EQ(manager.m_sprCurrentWeapon->GetSpriteName(), "Pistol_02");
    // The button array counts from 0 while slots count from 1, so index 3 is slot 4, which this
    // loadout leaves empty, and index 0 is slot 1.
    EXPECT_EQ(manager.m_BtnWeaponSlot[3]->GetNormalSprite(), "empty");
    EXPECT_FALSE(manager.m_BtnWeaponSlot[3]->IsEnabled());
    EXPECT_EQ(manager.m_BtnWeaponSlot[0]->GetNormalSprite(), "Pistol_01");

    Tap("btn_WeaponChange");  // within the first half second: the lock is closed
    EXPECT_EQ(manager.m_nSlot, 2);
    RunFor(0.5);
    // Starting from slot 2, the cycle goes to 3, passes the empty slot 4 and wraps to 1, then
    // returns to 2. The worn weapon in slot 1 is passed over at the start of the battle but not
    // here.
    const std::vector<std::pair<int, int>> cycle = {{3, 1003}, {1, 1001}, {2, 1002}};
    for (const auto& [slot, id] : cycle) {
        Tap("btn_WeaponChange");
        Tap("btn_WeaponChange");  // at once again: ignored
        EXPECT_EQ(manager.m_nSlot, slot);
        EXPECT_EQ(manager.m_nUsingWeaponID, id);
        EXPECT_EQ(selector.GetCurrentIndex(), DataManager::Instance().m_WeaponData.GetWeaponIndex(id));
        // A little more than the half second of the lock, so the first tap of the next round is
        // taken. With a shorter wait that tap would be refused and the slot would stay behind the
        // expected one.
        RunFor(0.55);
    }
    // Six taps were made in the loop and three were taken. Neither the refused ones nor the weapon
    // chosen at the start count as a switch.
    EXPECT_EQ(selector.GetSwitchCount(), 3);
    Tap("btn_WeaponSlot_1");  // slot buttons have no lock
    Tap("btn_WeaponSlot_3");
    EXPECT_EQ(manager.m_nSlot, 3);
    EXPECT_EQ(manager.m_nUsingWeaponID, 1003);
    EXPECT_EQ(manager.m_sprCurrentWeapon->GetSpriteName(), "Pistol_03");
}

TEST_F(PlayManagerTest, HeldButtonsHoldTheirInputAndTogglesAreKeptInTheAccount) {
    // The account is changed before the battle starts, so that the very first frame already finds
    // automatic fire on.
    Data().GetAccount().m_bAutoShot = true;
    PlayManager& manager = Play("Factory", {.campaign = 1});
    EXPECT_FALSE(Shows("m_btnFire")) << "hidden from the first frame with automatic fire on";
    EXPECT_EQ(platform::SetToggle(*m_engine, "m_tgAutoShot", false), platform::Reach::Reached);
    EXPECT_TRUE(Shows("m_btnFire"));
    EXPECT_FALSE(Data().GetAccount().m_bAutoShot);
    // Fire and jump are held at the same time and then fire alone is let go, which shows that each
    // button keeps its own state and that a release does not clear the other.
    EXPECT_EQ(platform::Hold(*m_engine, "m_btnFire"), platform::Reach::Reached);
    EXPECT_EQ(platform::Hold(*m_engine, "btn_Jump"), platform::Reach::Reached);
    RunFrames(3);
    EXPECT_TRUE(manager.IsFire());
    EXPECT_TRUE(manager.IsJump());
    EXPECT_EQ(platform::Release(*m_engine, "m_btnFire"), platform::Reach::Reached);
    EXPECT_FALSE(manager.IsFire());
    EXPECT_TRUE(manager.IsJump());
    // Aim and crouch flip with each tap instead of following a held finger: one tap leaves aim on,
    // two taps leave crouch off again.
    Tap("btn_Aim");
    Tap("btn_Crouch");
    Tap("btn_Crouch");
    EXPECT_TRUE(manager.IsAim());
    EXPECT_FALSE(manager.IsCrouch());
    EXPECT_EQ(platform::SetToggle(*m_engine, "m_tgRuning", true), platform::Reach::Reached);
    EXPECT_TRUE(manager.IsRunnig());
    EXPECT_TRUE(Data().GetAccount().m_bRun);
}

TEST_F(PlayManagerTest, PauseSlowsTimeToAThousandthUntilResumedAndIsRefusedOnceTheBattleHasEnded) {
    PlayManager& manager = Play("Factory", {.campaign = 1});
    Tap("btn_Pause");
    EXPECT_TRUE(Shows("m_objPauseMenu"));
    EXPECT_TRUE(Data().m_bPause);
    EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), PlayManager::PAUSE_TIME_SCALE);
    EXPECT_TRUE(m_engine->GetSimulatedAds().BannerShowing());
    const float paused = manager.m_fPlayTimer;
    // Sixty frames are one second of real time, but at a thousandth of the speed only about 0.001
    // s of battle time. The tolerance of 0.01 s allows for that, while a battle still running
    // would lose a whole second.
    RunFrames(60);
    EXPECT_NEAR(manager.m_fPlayTimer, paused, 0.01f);
    Tap("btn_Option");
    EXPECT_EQ(platform::Slide(*m_engine, "m_sldSensitiveX", 0.8f), platform::Reach::Reached);
    Tap("btn_OptionClose");
    EXPECT_FLOAT_EQ(Data().GetAccount().m_fControlSensitiveX, 0.8f);
    Tap("btn_Resume");
    EXPECT_FALSE(Shows("m_objPauseMenu"));
    EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), 1);
    EXPECT_FALSE(m_engine->GetSimulatedAds().BannerShowing());

    // The flag alone stands for the end of the battle here. A pause taken now would slow down the
    // standby before the result panel, so the tap must leave both the menu and the time scale as
    // they are.
    Data().m_bResultScreen = true;
    Tap("btn_Pause");
    EXPECT_FALSE(Shows("m_objPauseMenu"));
    EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), 1);
}

TEST_F(PlayManagerTest, TheExitMenuAsksFirstAndQuitsAtOnceGrantingNothing) {
    Play("Factory", {.campaign = 1});
    // The battle's gold is kept apart from the account's. A sum well above zero makes any grant on
    // the way out show up in the saved account.
    Data().m_nGold = 500;
    Tap("btn_Pause");
    Tap("btn_Exit");
    EXPECT_TRUE(Shows("m_objExitGameMenu"));
    Tap("btn_ExitNo");
    EXPECT_FALSE(Shows("m_objExitGameMenu"));
    EXPECT_FALSE(m_engine->GetDevice().QuitRequested());
    Tap("btn_Exit");
    Tap("btn_ExitYes");
    EXPECT_TRUE(m_engine->GetDevice().QuitRequested());
    EXPECT_EQ(SavedAccount().GetGold(), 0) << "saved for the settings, without the battle's gold";
}

TEST_F(PlayManagerTest, LeavingFromThePauseMenuGrantsNothing) {
    Play("Factory", {.campaign = 1});
    Data().m_nGold = 500;
    Tap("btn_Pause");
    Tap("btn_PauseLobby");
    // The number of presses depends on the interstitial: with one shown the first press already
    // leads to the loading scene, without one the battle stays and a second press is needed. The
    // scene's name tells which case it was.
    if (m_engine->GetSceneName() != SceneNames::Loading.value) Tap("btn_PauseLobby");  // no interstitial ready
    RunFrames(2);
    EXPECT_EQ(m_engine->GetSceneName(), SceneNames::Loading.value);
    EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), 1);
    EXPECT_EQ(Data().GetAccount().GetGold(), 0);
    EXPECT_EQ(SavedAccount().GetGold(), 0) << "saved for the settings, without the battle's gold";
    // No request to the server may name updatePlay, so a battle left halfway is not reported as
    // played either.
    for (const std::string& target : ServerTargets()) EXPECT_EQ(target.find("updatePlay"), std::string::npos) << target;
}

// The network the battle's interstitials go to: the mobile ads SDK, or the video-ads SDK for "cn".
struct Network {
    const char* location;
    platform::SimulatedAdKind interstitials;
};
const Network kMobileAds{"kr", platform::SimulatedAdKind::Interstitial};
const Network kVideoAds{"cn", platform::SimulatedAdKind::Video};

class BattleInterstitials : public BattleFixture {
protected:
    static constexpr int kSettle = 4;  // frames for a show and its close or result to arrive

    // Campaign 1 mission 1 for an account located there, its network filling as the case says
    // from now on: the interstitial loaded at the start goes unseen.
    PlayManager& PlayOn(const Network& network, platform::AdFill fill) {
        Data().GetAccount().SetLocation(network.location);
        PlayManager& manager = Play("Factory", {.campaign = 1});
        m_engine->GetSimulatedAds().SetFill(network.interstitials, fill);
        manager.m_Ads.RequestInterstitialAd();
        m_nReportsBefore = InterstitialReports();  // the server lives through every case of a test
        return manager;
    }
    // Taps between two frames, as one finger's quick double tap lands; then the frames for their
    // results. A tap after the first may land on the loading cover the first raised, which takes it.
    void TapInOneFrame(const std::string& target, int taps) {
        for (int i = 0; i < taps; ++i) {
            const platform::Reach reach = platform::Tap(*m_engine, target);
            EXPECT_TRUE(reach == platform::Reach::Reached || (i > 0 && reach == platform::Reach::Covered)) << target << " " << i + 1;
        }
        // Frames run only after the last tap. Running them between the taps would let the first
        // tap's show or scene change arrive, and the second would no longer test a double tap.
        RunFrames(kSettle);
    }
    // The interstitial reports the server got since PlayOn.
    int NewInterstitialReports() { return InterstitialReports() - m_nReportsBefore; }
    std::string SceneName() const { return m_engine->GetSceneName(); }

private:
    int InterstitialReports() {
        const std::vector<std::string> targets = ServerTargets();
        return static_cast<int>(std::count_if(targets.begin(), targets.end(),
                                              [](const std::string& target) { return target.find("updateinterADS") != std::string::npos; }));
    }

    int m_nReportsBefore = 0;
};

TEST_F(BattleInterstitials, TwoTapsInOneFrameOnTheResultsLobbyButtonShowAtMostOneInterstitialReportItOnceAndLeave) {
    const struct {
        Network network;
        platform::AdFill fill;
        int shown;             // each reported once
        int laterTapsToLeave;  // single taps after the double tap before the scene changes
    } cases[] = {
        {kMobileAds, platform::AdFill::Fill, 1, 0},
        {kMobileAds, platform::AdFill::Empty, 0, 0},
        {kVideoAds, platform::AdFill::Fill, 1, 0},
        {kVideoAds, platform::AdFill::Empty, 0, 1},  // the video-ads network's third attempt goes through
    };
    // Without an ad the mobile network stays on the first attempt and leaves on the second, so the
    // double tap is enough. The video network leaves on the third, so one single tap must follow.
    // With an ad the first tap shows it, and the second must add neither a show nor a report.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.network.location) + (c.fill == platform::AdFill::Fill ? " filled" : " empty"));
        PlayManager& manager = PlayOn(c.network, c.fill);
        // The time-out comes almost at once. The 4.2 s then cover the 3 s of standby and leave
        // about 1.2 s for the panel to turn and enable its button.
        manager.m_fPlayTimer = 0.01f;
        RunFor(4.2);  // the time-out's standby and the panel's turn
        ASSERT_TRUE(manager.m_btnLobby->IsEnabled());
        TapInOneFrame("m_btnLobby", 2);
        for (int tap = 0; tap < c.laterTapsToLeave; ++tap) {
            EXPECT_EQ(SceneName(), "Factory");
            TapInOneFrame("m_btnLobby", 1);
        }
        EXPECT_EQ(SceneName(), SceneNames::Loading.value);
        EXPECT_EQ(m_engine->GetSimulatedAds().ShownCount(c.network.interstitials), c.shown);
        EXPECT_EQ(NewInterstitialReports(), c.shown);
    }
}

TEST_F(BattleInterstitials, PausesLobbyButtonWithoutAnInterstitialKeepsTheBattleStoppedUnderTheMenuUntilTheSceneChanges) {
    const struct {
        Network network;
        int pressesToLeave;
    } cases[] = {{kMobileAds, 2}, {kVideoAds, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network.location);
        PlayManager& manager = PlayOn(c.network, platform::AdFill::Empty);
        Tap("btn_Pause");
        const float paused = manager.m_fPlayTimer;
        // The loop makes every press but the last: one for the mobile network, two for the video
        // network. The timer was read once before it, so drift over all the presses adds up, yet
        // two waits of 2 s at a thousandth of the speed take only about 0.004 s.
        for (int press = 1; press < c.pressesToLeave; ++press) {
            SCOPED_TRACE(press);
            Tap("btn_PauseLobby");
            RunFrames(120);  // two seconds under the menu
            EXPECT_EQ(SceneName(), "Factory");
            EXPECT_TRUE(Shows("m_objPauseMenu"));
            EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), PlayManager::PAUSE_TIME_SCALE);
            EXPECT_NEAR(manager.m_fPlayTimer, paused, 0.01f) << "the battle's time stands";
        }
        Tap("btn_PauseLobby");
        EXPECT_EQ(SceneName(), SceneNames::Loading.value);
        EXPECT_FLOAT_EQ(m_engine->GetTime().TimeScale(), 1) << "the next scene runs at full speed";
        EXPECT_FALSE(Data().m_bPause);
        EXPECT_EQ(m_engine->GetSimulatedAds().ShownCount(c.network.interstitials), 0);
    }
}

TEST_F(PlayManagerTest, SettingsChangedInTheBattleAreSavedByEveryWayOut) {
    enum class WayOut { Stay, PauseLobby, ExitYes };
    const struct {
        const char* what;
        bool slide;  // the sensitivities changed in the option menu
        WayOut way;
        bool saved;
    } cases[] = {
        {"the option menu closed with a change", true, WayOut::Stay, true},
        {"the option menu closed unchanged writes nothing", false, WayOut::Stay, false},
        {"pause's lobby button", false, WayOut::PauseLobby, true},
        {"exit's yes", false, WayOut::ExitYes, true},
        {"pause's lobby button after a change in the option menu", true, WayOut::PauseLobby, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh process with no save file: whatever is there afterwards was written by the battle.
        m_engine.reset();
        ResetGameStatics();
        std::filesystem::remove(m_folder.Path() / SAVE::FILE);
        MakeEngine();
        Play("Factory", {.campaign = 1});
        // A copy, not a reference: the toggles and sliders below change the live account, and the
        // checks need the values from before.
        const Account before = Data().GetAccount();
        // Both toggles are flipped in every case, even where nothing is to be saved. That shows a
        // toggle alone writes no file, and that a save made for another reason carries the toggles
        // with it.
        EXPECT_EQ(platform::SetToggle(*m_engine, "m_tgRuning", !before.m_bRun), platform::Reach::Reached);
        EXPECT_EQ(platform::SetToggle(*m_engine, "m_tgAutoShot", !before.m_bAutoShot), platform::Reach::Reached);
        Tap("btn_Pause");
        Tap("btn_Option");
        if (c.slide) {
            // The two sliders get different values, so a save that mixed up X and Y would be
            // noticed.
            EXPECT_EQ(platform::Slide(*m_engine, "m_sldSensitiveX", 0.8f), platform::Reach::Reached);
            EXPECT_EQ(platform::Slide(*m_engine, "m_sldSensitiveY", 0.35f), platform::Reach::Reached);
        }
        Tap("btn_OptionClose");
        if (c.way == WayOut::PauseLobby) {
            Tap("btn_PauseLobby");
            if (m_engine->GetSceneName() != SceneNames::Loading.value) Tap("btn_PauseLobby");  // no interstitial ready
        } else if (c.way == WayOut::ExitYes) {
            Tap("btn_Exit");
            Tap("btn_ExitYes");
        }
        // An assertion and not an expectation, because the account read below must come from a
        // file that exists. The case that writes none ends at the next line.
        ASSERT_EQ(Data().IsHaveSaveFile(), c.saved);
        if (!c.saved) continue;
        const Account saved = SavedAccount();
        EXPECT_EQ(saved.m_bRun, !before.m_bRun);
        EXPECT_EQ(saved.m_bAutoShot, !before.m_bAutoShot);
        EXPECT_FLOAT_EQ(saved.m_fControlSensitiveX, c.slide ? 0.8f : before.m_fControlSensitiveX);
        EXPECT_FLOAT_EQ(saved.m_fControlSensitiveY, c.slide ? 0.35f : before.m_fControlSensitiveY);
    }
}

TEST_F(PlayManagerTest, TheBattleOpensWithTheCharactersStartVoiceAndAWonMissionClosesWithOneCompleteVoice) {
    const struct {
        int charSlot;
        const char* voices;
    } cases[] = {{0, "Sound/Voices/Man/"}, {1, "Sound/Voices/Girl/"}};
    for (const auto& c : cases) {
        Play("Factory", {.campaign = 1, .charSlot = c.charSlot});
        Data().m_bResultScreen = true;  // the last enemy fell with time left
        RunFor(5);
        std::vector<std::string> clips;
        for (const platform::RecordedSound& sound : m_engine->GetAudio().Recording().Sounds()) {
            // Voices are picked out by their folder, which leaves out the battle's other sounds.
            // The last two characters of the name are cut off, so the comparison does not depend
            // on which clip of a kind was played.
            if (sound.start.clip.starts_with("Sound/Voices/")) clips.push_back(sound.start.clip.substr(0, sound.start.clip.size() - 2));
        }
        // Comparing the whole list checks the order as well as the number: one start voice, then
        // one complete voice, both from the chosen character's folder and nothing after them.
        EXPECT_EQ(clips, (std::vector<std::string>{std::string(c.voices) + "voc_Start_", std::string(c.voices) + "voc_Complete_"}))
            << c.charSlot;
    }
}

TEST_F(PlayManagerTest, TheGraphicsLevelSwitchesParticlesAndCameraEffects) {
    const struct {
        int graphics;
        bool particles, vignette, grading, chromatic;
    } cases[] = {
        {0, false, false, false, false}, {1, false, false, true, false}, {2, true, true, true, false},
        {3, true, true, true, false},    {4, true, true, true, true},
    };
    // Each level is tried in a battle of its own, since the level is part of the choice it starts
    // with. Going up, a level keeps what the one below has: 1 brings color grading, 2 adds
    // particles and vignette, 3 changes none of these, and 4 adds chromatic aberration.
    for (const auto& c : cases) {
        Play("Factory", {.campaign = 1, .graphics = c.graphics});
        const auto& effects = *m_engine->Find("m_CameraEffect")->GetComponent<platform::PostEffects>();
        EXPECT_EQ(Shows("m_objParticles"), c.particles) << c.graphics;
        EXPECT_EQ(effects.IsVignette(), c.vignette) << c.graphics;
        EXPECT_EQ(effects.IsColorGrading(), c.grading) << c.graphics;
        EXPECT_EQ(effects.IsChromaticAberration(), c.chromatic) << c.graphics;
    }
}

}  // namespace
