#pragma once
// The controller of a battle scene: one instance on "UI Root", which the battle's other
// components find by that name. Its operations are defined per concern:
//   PlayManager.cpp          start-up, graphics level, the per-frame order, leaving, variable reset, voices
//   PlayManagerWeapons.cpp   the weapon HUD, the change button and its lock, slot buttons, ammunition
//   PlayManagerInput.cpp     the input buttons, the pause, option and exit menus
//   PlayManagerTimer.cpp     the mission timer and the wave announcements and clearances
//   PlayManagerResult.cpp    the result sequence, its pages, leaving with the earnings
//   PlayManagerContent.cpp   the fields and handlers the scene file binds

#include <array>
#include <string_view>

#include "ads/AdPlacements.h"
#include "audio/SoundManager.h"
#include "flow/LoadingPictures.h"
#include "platform/camera/PostEffects.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"

class Player;
class WeaponSelector;

class PlayManager : public platform::Component {
public:
    template <typename T, size_t N>
    using Refs = std::array<platform::Ref<T>, N>;
    using ObjectRef = platform::Ref<platform::GameObject>;
    using LabelRef = platform::Ref<platform::Label>;
    using ButtonRef = platform::Ref<platform::Button>;

    static constexpr int WEAPON_SLOTS = 4;
    static constexpr float PAUSE_TIME_SCALE = 0.001f;  // not 0: the menus' frames still pass
    static constexpr std::string_view HEAD_SHOT_TEMPLATE = "UI/InGame/HeadShot";

    PlayManager();

    static platform::ComponentType ContentType();
    // The battle's controller, on "UI Root"; null outside a battle.
    static PlayManager* Find(const platform::Engine& engine);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Start-up and the frame (PlayManager.cpp).
    void InitGraphicsOption();
    void InitVariable();
    void LoadSound();
    void StartVoice();
    void CompleteVoice();
    void ShowLoadingBG();

    // Weapons (PlayManagerWeapons.cpp).
    void InitWeaponHUD();
    void SetWeaponHUD();
    void OnPressChangeWeapon();
    void OnPressWeaponSlot(platform::GameObject& button);
    void SetAmmo(int nCurrent, int nMax, bool bShow);
    void SetPlayerHP(float fHP);
    int GetUsingWeaponID() const { return m_nUsingWeaponID; }

    // Inputs and menus (PlayManagerInput.cpp).
    void OnPressFire();
    void OnReleaseFire();
    bool IsFire() const { return m_bFire; }
    void OnPressAim();
    bool IsAim() const { return m_bAim; }
    void OnPressCrouch();
    bool IsCrouch() const { return m_bCrouch; }
    void OnPressJump();
    void OnReleaseJump();
    bool IsJump() const { return m_bJump; }
    void OnPressReload();
    void OnReleaseReload();
    bool IsReload() const { return m_bReload; }
    bool IsRunnig() const;
    void OnPressRun();
    bool IsAutoShot() const;
    void OnPressAutoShot();
    void PlayReloadSound();
    void OnPressPause();
    void OnPressResume();
    void OnPressLobby();
    void OnPressOption();
    void OnPressOptionClose();
    void OnPressExit();
    void OnPressExitYes();
    void OnPressExitNo();

    // The timer and the waves (PlayManagerTimer.cpp).
    void UpdateTimerUI();
    void InitWave();
    void UpdateWave();

    // Results (PlayManagerResult.cpp).
    void InitResult();
    void UpdateResult();
    void OnPressEndMission();
    void OnPressRewardADS();
    void UpdateAdReward();

    // The graphics switches.
    platform::Ref<platform::PostEffects> m_CameraEffect;
    ObjectRef m_objParticles;

    // Menus and overlays.
    ObjectRef m_objPauseMenu, m_objExitGameMenu, m_objOptionMenu;
    platform::Ref<platform::Slider> m_sldSensitiveX, m_sldSensitiveY;
    LabelRef m_lbExitMessage;
    ObjectRef m_objWait, m_objLoading;
    loading_pictures::Pictures m_texLoading;

    // The HUD.
    platform::Ref<platform::Sprite> m_sprPlayerHP, m_sprCurrentWeapon;
    LabelRef m_lbCurrentAmmo, m_lbMaxAmmo;
    ObjectRef m_objAimCross;
    Refs<platform::Button, WEAPON_SLOTS> m_BtnWeaponSlot;
    platform::Ref<platform::Toggle> m_tgRuning, m_tgAutoShot;
    ButtonRef m_btnFire;
    ObjectRef m_objEmenyCount;
    LabelRef m_lbEnemycount;
    LabelRef m_lbPlayTimeMin, m_lbPlayTimeSec, m_lbPlayTimeDot;

    // Input state, read by the player's controller and the weapons.
    bool m_bPause = false;
    bool m_bCrouch = false;
    bool m_bJump = false;
    bool m_bAim = false;
    bool m_bReload = false;
    bool m_bFire = false;

    // Weapons.
    WeaponSelector* m_pWeaponSelector = nullptr;
    int m_nSlot = 1;
    int m_nPrvWeaponIndex = 0;
    float m_fWeaponChangeTime = 0;
    bool m_bWeaponChangeEnable = false;
    int m_nUsingWeaponID = 0;
    std::array<int, WEAPON_SLOTS> m_nWeaponSlotRealIndex{};

    // The timer.
    float m_fPlayTimer = 180;
    float m_fTimeSecPoint = 0;

    // Voices: row 0 the male set, row 1 the female set.
    std::array<std::array<SoundManager::Clip, 7>, 2> m_acStart{};
    std::array<std::array<SoundManager::Clip, 3>, 2> m_acComplete{};
    bool m_bCompleteVoice = false;

    // Waves.
    ObjectRef m_objWave;
    LabelRef m_lbWave, m_lbWaveState, m_lbWaveStart, m_lbWaveClear;
    bool m_bWaveStart = false;
    float m_fWaveEventTime = 0;
    bool m_bWavePlay = false;

    // Results.
    float m_fResultStandbyTime = 0;
    bool m_bResultStart = false;
    float m_fResultEffectTime = 0;
    bool m_bResultEffect = false;
    bool m_bResultView = false;
    bool m_bMissionFaild = false;
    int m_nADSRewardRate = 1;
    bool m_bEarningsPaid = false;  // the lobby button pays, reports and saves once, however often pressed
    ObjectRef m_objResult, m_objResultFailed, m_objResultEnd, m_objResultFailedVFX, m_objResultEndVFX;
    LabelRef m_lbCompleteText;
    ButtonRef m_btnLobby, m_btnReward3X;
    LabelRef m_lbResultFaildGold, m_lbResultEndGold, m_lbResultEndGem;
    LabelRef m_lbResultSaveFailed;  // shown when the earnings could not be saved; the page stays
    LabelRef m_lbResultScore, m_lbResultKill, m_lbResultHeadShot, m_lbResultMission;
    platform::Ref<platform::Sprite> m_sprMissionPic, m_sprCharPic;

    AdPlacements m_Ads;

private:
    // The current character's slot, which is also its voice set.
    static int CharSlot();
    void SelectWeapon(int nNewIndex);
    void ShowResultPanel();
    void ShowResultPage();
    void ShowSuccessLabels(const char* missionPicture);
    // The earnings, the mission's progress and the wave records as one change with the mission's
    // report; false, the account as it was, when the save fails.
    bool PayEarnings();
    void KeepMissionProgress(Player& player) const;
    void KeepEndlessRecords();
    void UpdateWeaponChangeLock();
    void UpdateHeadShotNotice();
};
