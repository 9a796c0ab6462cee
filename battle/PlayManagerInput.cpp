// The on-screen inputs the player's controller and the weapons read, and the pause, option and
// exit menus.

#include "battle/PlayManager.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"

namespace {

constexpr int ATTACK_VOICE_PERCENT = 30;

using widgets::Show;

Account& CurrentAccount() { return DataManager::Instance().GetAccount(); }

// Takes the slider's value into the setting; whether that changed it.
bool TakeSliderValue(const platform::Ref<platform::Slider>& slider, float& fSetting) {
    const platform::Slider* s = slider.Get();
    if (s == nullptr || s->GetValue() == fSetting) return false;
    fSetting = s->GetValue();
    return true;
}

}  // namespace

void PlayManager::OnPressFire() {
    // The flag stays up for as long as the button is held and comes down only in OnReleaseFire, so
    // code that reads it sees a state and not a single event.
    m_bFire = true;
    platform::Random& random = GetEngine().GetRandom();
    // The roll is made once per press, so holding the button through a burst does not call for the
    // voice again. The second random number is drawn only when the first one falls below 30.
    if (random.Range(0, 100) < ATTACK_VOICE_PERCENT) SoundManager::Instance(GetEngine()).PlayAttackSound(CharSlot(), random.Range(0, 4));
}

void PlayManager::OnReleaseFire() { m_bFire = false; }
// Aim and crouch flip on each press and have no release handler, unlike fire, jump and reload,
// which last only while held.
void PlayManager::OnPressAim() { m_bAim = !m_bAim; }
void PlayManager::OnPressCrouch() { m_bCrouch = !m_bCrouch; }
void PlayManager::OnPressJump() { m_bJump = true; }
void PlayManager::OnReleaseJump() { m_bJump = false; }
void PlayManager::OnPressReload() { m_bReload = true; }
void PlayManager::OnReleaseReload() { m_bReload = false; }

// A missing toggle counts as not running, so OnPressRun then stores false in the account.
bool PlayManager::IsRunnig() const {
    const platform::Toggle* run = m_tgRuning.Get();
    return run != nullptr && run->GetValue();
}

void PlayManager::OnPressRun() { CurrentAccount().m_bRun = IsRunnig(); }

bool PlayManager::IsAutoShot() const {
    const platform::Toggle* autoShot = m_tgAutoShot.Get();
    return autoShot != nullptr && autoShot->GetValue();
}

// The new state is read from the toggle and not flipped here, so the fire button, the account and
// the toggle cannot drift apart. The fire button is hidden while automatic fire is on.
void PlayManager::OnPressAutoShot() {
    const bool bAutoShot = IsAutoShot();
    widgets::ShowWidget(m_btnFire, !bAutoShot);
    CurrentAccount().m_bAutoShot = bAutoShot;
}

void PlayManager::PlayReloadSound() {
    SoundManager::Instance(GetEngine()).PlayReloadSound(CharSlot(), GetEngine().GetRandom().Range(0, 3));
}

void PlayManager::OnPressPause() {
    DataManager& data = DataManager::Instance();
    // Once the result screen is up, the pause menu can't open, so the result's timed steps are not
    // slowed by the pause time scale.
    if (m_bPause || data.m_bResultScreen) return;
    m_bPause = true;
    data.m_bPause = true;
    Show(m_objPauseMenu, true);
    m_Ads.ShowBanner();
    GetEngine().GetTime().SetTimeScale(PAUSE_TIME_SCALE);
}

void PlayManager::OnPressResume() {
    m_bPause = false;
    DataManager::Instance().m_bPause = false;
    Show(m_objPauseMenu, false);
    GetEngine().GetTime().SetTimeScale(1);
    m_Ads.HideBanner();
}

// Leaving from the pause menu grants nothing: no result, no earnings, no report. The account is
// saved for the settings changed in the battle (the run and automatic fire toggles, the option
// menu's sensitivities), which the lobby would otherwise reload from the file as they were.
// The button only starts the interstitial step, which may need another press without an ad:
// the pause holds until the scene changes (OnDestroy), so nothing moves behind the menu.
void PlayManager::OnPressLobby() {
    DataManager::Instance().SaveGame();
    m_Ads.HideBanner();
    m_Ads.ShowInterstitialAD();
}

void PlayManager::OnPressOption() {
    const Account& account = CurrentAccount();
    // The sliders are filled from the account at each opening, so they show the stored values even
    // if they were moved and not kept.
    if (platform::Slider* x = m_sldSensitiveX.Get()) x->SetValue(account.m_fControlSensitiveX, false);
    if (platform::Slider* y = m_sldSensitiveY.Get()) y->SetValue(account.m_fControlSensitiveY, false);
    Show(m_objOptionMenu, true);
}

// A changed sensitivity is saved at once, so it outlasts a battle the game does not leave by a
// button.
void PlayManager::OnPressOptionClose() {
    Account& account = CurrentAccount();
    const bool changedX = TakeSliderValue(m_sldSensitiveX, account.m_fControlSensitiveX);
    const bool changedY = TakeSliderValue(m_sldSensitiveY, account.m_fControlSensitiveY);
    Show(m_objOptionMenu, false);
    if (changedX || changedY) DataManager::Instance().SaveGame();
}

void PlayManager::OnPressExit() { Show(m_objExitGameMenu, true); }
void PlayManager::OnPressExitNo() { Show(m_objExitGameMenu, false); }
// Quits at once, granting nothing; the account is saved for the settings changed in the battle,
// as when leaving for the lobby.
void PlayManager::OnPressExitYes() {
    DataManager::Instance().SaveGame();
    GetEngine().GetDevice().Quit();
}
