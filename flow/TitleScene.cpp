/*
 * Drives the title screen from start-up to the lobby. Awake checks that the state root loaded and
 * sets the resolution, Start brings in the account and sends the login, and Update then advances
 * the blink, the leave countdown, the network step and the touch lock. The flag m_bTouch joins
 * them: until it is set, the label does not blink and taps do nothing, while a tap after that
 * starts the countdown to the lobby.
 */
#include "flow/TitleScene.h"

#include "flow/AccountStart.h"
#include "flow/GraphicsResolution.h"
#include "flow/GuestName.h"
#include "platform/camera/PostEffects.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/DebugLog.h"
#include "state/DataManager.h"
#include "state/GameState.h"
#include "state/SceneNames.h"

platform::ComponentType TitleScene::ContentType() {
    return platform::ComponentTypeOf<TitleScene>("TitleScene")
        .Field("m_CameraEffect", &TitleScene::m_CameraEffect)
        .Field("m_objLoading", &TitleScene::m_objLoading)
        .Field("m_lbTouchtoStart", &TitleScene::m_lbTouchtoStart)
        .Handler("OnStartButton", &TitleScene::OnStartButton)
        .Done();
}

void TitleScene::Awake() { InitGraphicsOption(); }

void TitleScene::InitGraphicsOption() {
    // The runner built the state root before this scene; on a fresh start it holds the default
    // account, because the save file is read later, in Start.
    DataManager& data = DataManager::Instance();
    platform::Device& device = GetEngine().GetDevice();
    if (!data.IsLoaded()) {
        // The game does not start on settings or tables that did not load.
        platform::DebugLog::Write("the game cannot start: " + data.GetLoadError());
        device.Quit();
        SetEnabled(false);  // no start-up, no save
        return;
    }
    const platform::ScreenSize screen = device.Screen();
    // The size is recorded before any change of resolution, as the cap is compared with the
    // recorded values.
    data.m_Resolution.nWidth = screen.width;
    data.m_Resolution.nHeight = screen.height;
    ApplyGraphicsResolution(device, data.m_Resolution, data.GetAccount().m_nGraphics);
    device.SetNeverSleep(true);
}

void TitleScene::Start() {
    const std::string strDeviceId = GetEngine().GetDevice().UniqueIdentifier();
    // The account comes first: SetOption below reads its chromatic aberration option, which would
    // otherwise still be the default.
    LoadOrCreateAccount(GetEngine());
    DataManager::Instance().m_nGameState = GameState::TITLE;
    // The blink flag starts false, so this hides the label until the first blink after the touch
    // lock.
    SetTouchLabelVisible(m_bBlink);
    if (platform::GameObject* loading = m_objLoading.Get()) loading->SetActive(false);
    SetOption();
    SendLogin(strDeviceId);
}

std::string TitleScene::CreateInstanceID() { return MakeGuestName(GetEngine().GetRandom()); }

void TitleScene::SetOption() {
    // A missing camera or one without post effects is tolerated; the option then has no effect.
    if (platform::GameObject* camera = m_CameraEffect.Get()) {
        if (auto* effects = camera->GetComponent<platform::PostEffects>()) {
            effects->SetChromaticAberration(DataManager::Instance().GetAccount().m_bCromatic);
        }
    }
}

void TitleScene::Update() {
    UpdateBlinkText();
    UpdateLoading();
    UpdateNetwork();
    UpdateEnableTouch();
}

void TitleScene::UpdateBlinkText() {
    if (!m_bTouch) return;
    // The phase moves by 2 a second: a 0.1 second frame moves it by 0.2, so a full swing takes
    // about half a second.
    const float step = BLINK_RATE * GetEngine().GetTime().DeltaTime();
    if (m_bBlink) {
        m_fBlink -= step;
        if (m_fBlink <= 0) {
            // Clamping drops the overshoot of a long frame, so each swing starts from exactly 0 or
            // 1.
            m_fBlink = 0;
            m_bBlink = false;
            SetTouchLabelVisible(false);
        }
    } else {
        m_fBlink += step;
        if (m_fBlink >= 1) {
            m_fBlink = 1;
            m_bBlink = true;
            SetTouchLabelVisible(true);
        }
    }
}

void TitleScene::UpdateLoading() {
    if (!m_bLoading) return;
    m_floadingCount += GetEngine().GetTime().DeltaTime();
    if (m_floadingCount > LEAVE_SECONDS) {
        // Clearing the flag stops the countdown, so later frames do not request the lobby again.
        m_bLoading = false;
        m_floadingCount = 1;
        GetEngine().LoadScene(SceneNames::Lobby);
    }
}

void TitleScene::UpdateEnableTouch() {
    // This step runs last in Update, so the blink starts on the frame after the lock ends.
    if (m_bTouch) return;
    m_fTouchTime += GetEngine().GetTime().DeltaTime();
    if (m_fTouchTime > TOUCH_LOCK_SECONDS) {
        m_fTouchTime = TOUCH_LOCK_SECONDS;
        m_bTouch = true;
    }
}

void TitleScene::OnStartButton() {
    // The button covers the screen from the start, so early taps do arrive and are dropped here.
    if (!m_bTouch) return;
    m_bLoading = true;
    m_floadingCount = 0;  // a second tap restarts the count
    if (platform::GameObject* loading = m_objLoading.Get()) loading->SetActive(true);
}

void TitleScene::SetTouchLabelVisible(bool bVisible) {
    // The label's whole object is switched, not its text; an unset label is skipped.
    if (platform::Label* label = m_lbTouchtoStart.Get()) label->GetGameObject().SetActive(bVisible);
}
