// The option menu as a player uses it: the graphics arrows stop at the ends and name the level
// in the account's language, the quality level applies when the menu closes and the resolution
// cap when the lobby is created, the chromatic switch acts at once, the sensitivities are
// stored on close, and the banner shows while the menu is open.

#include <chrono>
#include <string>

#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

// Adds access to the device and a way to run several table rows in one test, each with its own
// engine.
class Options : public LobbyFixture {
protected:
    platform::Device& Device() const { return m_engine->GetDevice(); }
    // Ends a case so that the next opening starts from the save folder and not from leftover
    // state. References to the lobby or the device taken before this call are dead after it.
    void NextCase() {
        m_engine.reset();
        ResetGameStatics();
    }
};

TEST_F(Options, TheArrowsStopAtTheEndsAndTheQualityAppliesOnClose) {
    const struct {
        int level;
        const char* arrow;
        // Some rows press more often than there are levels left. From 2, five presses to the left
        // reach 0 after two, and the other three must change nothing instead of going to -1 or
        // round to the top.
        int presses;
        int after;
        const char* name;
        // The graphics level is not the device's quality level: 0 and 1 map to themselves, while
        // 2, 3 and 4 all give 6.
        int quality;  // applied on close
    } cases[] = {
        {4, "btn_QualityRT", 1, 4, "Very High", 6}, {0, "btn_QualityLT", 1, 0, "Very Low", 0},
        {2, "btn_QualityLT", 1, 1, "Low", 1},       {2, "btn_QualityLT", 5, 0, "Very Low", 0},
        {0, "btn_QualityRT", 3, 3, "High", 6},      {1, "btn_QualityRT", 9, 4, "Very High", 6},
        {3, "btn_QualityLT", 1, 2, "Normal", 6},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.level) + " " + c.arrow + " x" + std::to_string(c.presses);
        OpenLobby([&](Account& account) { account.m_nGraphics = c.level; });
        Tap("btn_Option");
        // Read after the lobby has opened, because opening applies the stored level's quality too.
        // The arrows may then move the account's level but not the device.
        const int qualityBefore = Device().QualityLevel();
        for (int i = 0; i < c.presses; ++i) Tap(c.arrow);
        EXPECT_EQ(TextOf("m_lbGraphicsOption"), c.name) << what;
        EXPECT_EQ(DataManager::Instance().GetAccount().m_nGraphics, c.after) << what;
        EXPECT_EQ(Device().QualityLevel(), qualityBefore) << what << ": nothing applies before the close";
        Tap("btn_OptionClose");
        EXPECT_FALSE(Shows("m_objOptionMenu")) << what;
        EXPECT_EQ(Device().QualityLevel(), c.quality) << what;
        // Loading replaces the live account with the file's, so the check after it proves that the
        // close wrote the level.
        ASSERT_TRUE(DataManager::Instance().LoadGame()) << what;
        EXPECT_EQ(DataManager::Instance().GetAccount().m_nGraphics, c.after) << what << ": saved on close";
        NextCase();
    }
}

// Level 0 caps at 800x450, level 1 at 1024x576 and level 2 at 1280x720, while 3 and 4 leave the
// screen alone. At level 2 a screen of 1300x720 stays as it is: it is wider than the cap but no
// taller.
TEST_F(Options, TheLobbyCapsTheRecordedScreenByLevelInBothDirections) {
    const struct {
        int width, height, level;
        // The cap is taken whole and not fitted to the screen's shape: 2000x1000 becomes 800x450.
        // That row also has level -1, which must act as level 0.
        int shownWidth, shownHeight;
        // Whether the recorded resolution is marked as changed; a screen already within the cap
        // must not be.
        bool changed;
        int quality;
    } cases[] = {
        {2560, 1440, 2, 1280, 720, true, 6},  {1280, 720, 2, 1280, 720, false, 6},
        {1920, 1080, 0, 800, 450, true, 0},   {1920, 1080, 1, 1024, 576, true, 1},
        {1920, 1080, 3, 1920, 1080, false, 6}, {2560, 1440, 4, 2560, 1440, false, 6},
        {1300, 720, 2, 1300, 720, false, 6},  {2000, 1000, -1, 800, 450, true, 0},
    };
    for (const auto& c : cases) {
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " at level " + std::to_string(c.level);
        // The hook runs after the account is saved and just before the scene starts. It has to be
        // that late, as the device and the record it writes to are made anew for each case.
        m_beforeLobby = [&](platform::Engine& engine) {
            // What the title recorded of this screen, before any change.
            engine.GetDevice().SetResolution(c.width, c.height, true);
            DataManager::Instance().m_Resolution = {c.width, c.height, false};
        };
        OpenLobby([&](Account& account) { account.m_nGraphics = c.level; });
        EXPECT_EQ(Device().Screen(), (platform::ScreenSize{c.shownWidth, c.shownHeight})) << what;
        EXPECT_EQ(DataManager::Instance().m_Resolution.bChangeResolution, c.changed) << what;
        EXPECT_EQ(Device().QualityLevel(), c.quality) << what;
        NextCase();
    }
}

TEST_F(Options, TheLevelNamesFollowTheAccountsLanguage) {
    const struct {
        SystemLanguage language;
        // In order of level, so the index is the level itself. Languages without names of their
        // own, such as Japanese here, get the English ones.
        const char* names[5];
    } cases[] = {
        {SystemLanguage::Korean, {"매우낮음", "낮음", "보통", "높음", "매우높음"}},
        {SystemLanguage::English, {"Very Low", "Low", "Normal", "High", "Very High"}},
        {SystemLanguage::Japanese, {"Very Low", "Low", "Normal", "High", "Very High"}},
    };
    for (const auto& c : cases) {
        OpenLobby([&](Account& account) { account.m_eLanguageOption = c.language; });
        Tap("btn_Option");
        EXPECT_EQ(TextOf("m_lbGraphicsOption"), c.names[2]) << "the default level";
        // Two presses go from the default level 2 down to 0, where the walk upward begins.
        for (int i = 0; i < 2; ++i) Tap("btn_QualityLT");
        for (int level = 0; level < 5; ++level) {
            EXPECT_EQ(TextOf("m_lbGraphicsOption"), c.names[level]) << level;
            // The press after the last name comes at level 4 and is stopped at the end, so it
            // needs no special case.
            Tap("btn_QualityRT");
        }
        NextCase();
    }
}

TEST_F(Options, SensitivitiesAreStoredOnCloseAndTheChromaticSwitchActsAtOnce) {
    Lobby& lobby = OpenLobby([](Account& account) {
        account.m_fControlSensitiveX = 0.25f;
        account.m_fControlSensitiveY = 0.75f;
    });
    EXPECT_FALSE(lobby.m_CameraEffect->IsChromaticAberration());
    EXPECT_FALSE(lobby.m_Ads.m_bShowBanner);
    Tap("btn_Option");
    EXPECT_TRUE(lobby.m_Ads.m_bShowBanner);
    EXPECT_FLOAT_EQ(lobby.m_sldSenseX->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(lobby.m_sldSenseY->GetValue(), 0.75f);

    ASSERT_EQ(platform::Slide(*m_engine, "m_sldSenseX", 0.9f), platform::Reach::Reached);
    ASSERT_EQ(platform::Slide(*m_engine, "m_sldSenseY", 0.1f), platform::Reach::Reached);
    // The switch differs from the sliders: it changes the account and the camera as soon as it is
    // set, while the sliders move only their own controls until the menu closes.
    ASSERT_EQ(platform::SetToggle(*m_engine, "m_tgChromatic", true), platform::Reach::Reached);
    RunFrames(1);
    const Account& account = DataManager::Instance().GetAccount();
    EXPECT_FLOAT_EQ(account.m_fControlSensitiveX, 0.25f) << "a slider is stored only on close";
    EXPECT_TRUE(account.m_bCromatic);
    EXPECT_TRUE(lobby.m_CameraEffect->IsChromaticAberration());

    Tap("btn_OptionClose");
    EXPECT_FALSE(lobby.m_Ads.m_bShowBanner);
    // Replaces the live values with the stored ones, so the checks below see what the close wrote.
    ASSERT_TRUE(DataManager::Instance().LoadGame());
    const Account& saved = DataManager::Instance().GetAccount();
    EXPECT_FLOAT_EQ(saved.m_fControlSensitiveX, 0.9f);
    EXPECT_FLOAT_EQ(saved.m_fControlSensitiveY, 0.1f);
    EXPECT_TRUE(saved.m_bCromatic);

    NextCase();
    // Opened without a shaping function, so the account comes from the file saved above and the
    // switch and camera effect must follow it.
    Lobby& again = OpenLobby();
    EXPECT_TRUE(again.m_tgChromatic->GetValue()) << "the next lobby starts from the saved switch";
    EXPECT_TRUE(again.m_CameraEffect->IsChromaticAberration());
}

}  // namespace

namespace {

// The entry is filled with the account's name when it opens. A player who confirms without typing
// therefore sends that name again and not an empty one.
TEST_F(Options, TheNameEntryHoldsTheCurrentNameSoChangeWithoutTypingSendsIt) {
    OpenLobby([](Account& account) { account.SetName("Kestrel"); });
    Tap("btn_Option");
    Tap("btn_NameChangeOpen");
    EXPECT_EQ(Object("m_ipRegistration").GetComponent<platform::TextInput>()->GetValue(), "Kestrel");
    Tap("btn_NameChange");
    while (m_engine->GetHttp().Pending() > 0) m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
    bool sent = false;
    for (const LoopbackHttpServer::Received& request : m_server.Requests()) {
        // Looks through all the requests the server received, as the lobby may send others too.
        // The name has to end the query, so an empty or longer one does not match.
        sent = sent || (request.target.find("/updateName.php?") != std::string::npos && request.target.ends_with("&name=Kestrel"));
    }
    EXPECT_TRUE(sent) << "the current name, not an empty one";
}

}  // namespace
