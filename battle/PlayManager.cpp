/*
 * Runs the battle screen from its set-up to its end. Awake applies the graphics level; Start marks
 * the game as playing, finds the weapon selector, takes over the account's weapon slots, loads the
 * voice clips and sets up the HUD. Update then refreshes the counters, timer, result, wave and
 * adverts every frame. Other battle code reaches it through DataManager, whose enemy count and
 * head-shot flag are read each frame.
 */
#include "battle/PlayManager.h"

#include <string>

#include "battle/weapons/WeaponSelector.h"
#include "flow/GraphicsResolution.h"
#include "flow/LoadingPictures.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"

namespace {

// The highest graphics level's resolution cap is none.
constexpr int UNCAPPED_GRAPHICS = 4;

}  // namespace

// The advert callback captures this, so it is valid only while this object lives at the same
// address.
PlayManager::PlayManager() : m_Ads(ADS_REWARD::e_REWARD3X, {[this] { ShowLoadingBG(); }, nullptr}) {}

// Null when the scene has no "UI Root", so callers have to check the result.
PlayManager* PlayManager::Find(const platform::Engine& engine) {
    platform::GameObject* root = engine.Find("UI Root");
    return root != nullptr ? root->GetComponent<PlayManager>() : nullptr;
}

int PlayManager::CharSlot() { return DataManager::Instance().GetAccount().GetCharSlot(); }

void PlayManager::Awake() { InitGraphicsOption(); }

// Each effect is switched in one direction only. Level 0 turns off vignette and colour grading,
// level 1 only the vignette, levels 2 and 3 leave all three effects as they were, and level 4 adds
// chromatic aberration. Particles show from level 2 up.
void PlayManager::InitGraphicsOption() {
    DataManager& data = DataManager::Instance();
    const int nGraphics = data.GetAccount().m_nGraphics;
    platform::GameObject* particles = m_objParticles.Get();
    if (particles != nullptr) particles->SetActive(nGraphics >= 2);
    if (platform::PostEffects* effects = m_CameraEffect.Get()) {
        if (nGraphics <= 1) effects->SetVignette(false);
        if (nGraphics <= 0) effects->SetColorGrading(false);
        if (nGraphics >= UNCAPPED_GRAPHICS) effects->SetChromaticAberration(true);
    }
    ApplyGraphicsResolution(GetEngine().GetDevice(), data.m_Resolution, nGraphics);
}

void PlayManager::Start() {
    DataManager& data = DataManager::Instance();
    data.m_nGameState = GameState::PLAY;
    m_Ads.InitAds(GetEngine());
    if (platform::GameObject* body = GetEngine().Find("FirstPersonController")) {
        if (platform::Transform* player = body->GetTransform().Find("playerController")) {
            m_pWeaponSelector = player->GetGameObject().GetComponent<WeaponSelector>();
        }
    }
    const Player& player = data.GetAccount().GetPlayer();
    // The weapon selector makes the same choice when it starts, so both agree on the first weapon.
    const int nStartSlot = WeaponSelector::StartingSlot(player);
    // Without a starting weapon the slot falls back to the last one, and the previous index and
    // weapon ID below keep the values they had.
    m_nSlot = nStartSlot != WeaponSelector::NO_SLOT ? nStartSlot : WEAPON_SLOTS;
    if (nStartSlot != WeaponSelector::NO_SLOT) {
        m_nPrvWeaponIndex = player.GetInvenWeaponSlotIndex(m_nSlot);
        m_nUsingWeaponID = player.GetInvenWeaponSlotID(m_nSlot);
    }
    // Slots count from 1 and the array from 0: slot 1 is stored at index 0.
    for (int i = 0; i < WEAPON_SLOTS; ++i) m_nWeaponSlotRealIndex[static_cast<size_t>(i)] = player.GetInvenWeaponSlotIndex(i + 1);
    // Has to come before StartVoice, which plays from the table filled here.
    LoadSound();
    InitVariable();
    StartVoice();
}

void PlayManager::Update() {
    UpdateWeaponChangeLock();
    UpdateHeadShotNotice();
    widgets::SetText(m_lbEnemycount, std::to_string(DataManager::Instance().m_nEnemyCount));
    UpdateTimerUI();
    UpdateResult();
    UpdateWave();
    UpdateAdReward();
    m_Ads.UpdateAdInterstitial();
}

// The time scale is the engine's, not the scene's: a pause that lasted until the battle left
// must not slow the next scene.
void PlayManager::OnDestroy() {
    if (m_bPause) OnPressResume();
}

void PlayManager::UpdateHeadShotNotice() {
    DataManager& data = DataManager::Instance();
    if (!data.m_bHeadShot) return;
    // Cleared as it is consumed, so one flag makes one pop-up. Several head shots between two
    // updates also share a single pop-up.
    data.m_bHeadShot = false;
    GetEngine().Instantiate(HEAD_SHOT_TEMPLATE);
}

void PlayManager::InitVariable() {
    for (const ObjectRef& hidden : {m_objPauseMenu, m_objOptionMenu, m_objExitGameMenu, m_objWait, m_objLoading}) widgets::Show(hidden, false);
    loading_pictures::DrawNext(GetEngine().GetRandom(), m_texLoading);
    DataManager& data = DataManager::Instance();
    // Any mode but STORY gets the infinity time. In STORY, campaign 2 has its own time and every
    // other campaign number uses CAMPAIGN_MODE_TIME_1.
    if (data.m_nGameMode != GameMode::STORY) m_fPlayTimer = Contents::INFINITY_MODE_TIME;
    else m_fPlayTimer = data.m_nSelectCampaign == 2 ? Contents::CAMPAIGN_MODE_TIME_2 : Contents::CAMPAIGN_MODE_TIME_1;
    const Account& account = data.GetAccount();
    if (platform::Toggle* run = m_tgRuning.Get()) run->SetValue(account.m_bRun, false);
    if (platform::Toggle* autoShot = m_tgAutoShot.Get()) autoShot->SetValue(account.m_bAutoShot, false);
    // The fire button is shown only while auto shot is off.
    widgets::ShowWidget(m_btnFire, !account.m_bAutoShot);
    InitWeaponHUD();
    InitResult();
    InitWave();
}

void PlayManager::ShowLoadingBG() {
    widgets::Show(m_objLoading, true);
    widgets::Show(m_objWait, true);
}

// Loads both voice sets, whichever character plays. Columns count from 0 and clip names from 1, so
// set 0, column 0 of "Start" is "Sound/Voices/Man/voc_Start_01". The table sizes decide how many
// clips are asked for.
void PlayManager::LoadSound() {
    const SoundManager& sound = SoundManager::Instance(GetEngine());
    for (int nChar = 0; nChar < SoundManager::VOICE_SETS; ++nChar) {
        const auto row = static_cast<size_t>(nChar);
        for (size_t i = 0; i < m_acComplete[row].size(); ++i) m_acComplete[row][i] = sound.LoadAudioClip(SoundManager::VoicePath(nChar, "Complete", i));
        for (size_t i = 0; i < m_acStart[row].size(); ++i) m_acStart[row][i] = sound.LoadAudioClip(SoundManager::VoicePath(nChar, "Start", i));
    }
}

void PlayManager::StartVoice() {
    const int nRow = CharSlot();
    // Drawn before the character check, so the shared random source advances equally for every
    // character. The number is used directly as a column, so the range must stay within the row.
    const int r = GetEngine().GetRandom().Range(0, 7);
    if (nRow < 0 || nRow > 1) return;  // only the two selectable characters have voices
    SoundManager::Instance(GetEngine()).PlayAudioClip(m_acStart[static_cast<size_t>(nRow)][static_cast<size_t>(r)], false);
}

void PlayManager::CompleteVoice() {
    if (m_bCompleteVoice) return;
    // Set before the character check, so later calls return at once, without drawing another
    // random number, even if no voice was played.
    m_bCompleteVoice = true;
    const int nRow = CharSlot();
    const int r = GetEngine().GetRandom().Range(0, 3);
    if (nRow < 0 || nRow > 1) return;
    SoundManager::Instance(GetEngine()).PlayAudioClip(m_acComplete[static_cast<size_t>(nRow)][static_cast<size_t>(r)], false);
}
