/*
 * Keeps a slider on the UI canvas over a point in the world and decides how opaque it is. Create
 * must run first; Update does nothing without a bar or on the player's own. Each Update sets the
 * slider, then the hit display, then the death fade, then the position. The two fades share no
 * state but the widgets' alpha: the first may raise it, and the second only caps it, so their
 * order matters.
 */
#include "battle/enemy/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "state/DataManager.h"
#include "state/GameState.h"

namespace {

constexpr const char* ANCHOR = "HUD_Pos_Cube";
constexpr const char* PLAYER_TAG = "Player";

// The canvas point of a viewport point: the canvas is measured from its centre, y up.
platform::Vector3 CanvasPoint(platform::Vector3 viewport) {
    // Viewport (0.5, 0.5) lands on (0, 0) and (1, 1) on half the canvas width and height; rounding
    // keeps the bar on whole canvas units.
    return {std::round((viewport.x - 0.5f) * platform::Widget::kCanvasWidth),
            std::round((viewport.y - 0.5f) * platform::Widget::kCanvasHeight), 0};
}

}  // namespace

void HealthBar::Create(platform::Engine& engine, platform::GameObject& owner) {
    m_objHPBar = engine.Instantiate(TEMPLATE);
    if (!m_objHPBar) return;
    m_sldHPBar = m_objHPBar->GetComponentInChildren<platform::Slider>(true);
    SetAlpha(0);
    if (platform::Transform* anchor = owner.GetTransform().Find(ANCHOR)) m_trsHPCube = &anchor->GetGameObject();
    if (owner.CompareTag(PLAYER_TAG)) {
        m_bIsMine = true;
        // Update returns early once m_bIsMine is set, so Place never switches this bar on again.
        m_objHPBar->SetActive(false);
    }
}

void HealthBar::OnHit() {
    m_fDamageHUDTime = 0;
    m_bDamage = true;
}

// A negative fade time becomes 0, which UpdateFadeOut treats as vanishing at once when the delay
// is over.
void HealthBar::FadeOut(float fDelay, float fSeconds) { m_fadingOut = FadingOut{fDelay, std::max(fSeconds, 0.0f), 0}; }

void HealthBar::Update(platform::Engine& engine, float fShare, float fDeltaTime) {
    if (m_bIsMine || !m_objHPBar) return;
    if (m_sldHPBar) m_sldHPBar->SetValue(fShare, false);
    UpdateFade(fDeltaTime);
    UpdateFadeOut(fDeltaTime);
    Place(engine);
}

void HealthBar::Destroy(platform::Engine& engine) {
    if (m_objHPBar) engine.Destroy(*m_objHPBar.Get());
}

void HealthBar::SetAlpha(float fAlpha) const {
    for (platform::Widget* widget : m_objHPBar->GetComponentsInChildren<platform::Widget>(true)) widget->SetAlpha(fAlpha);
}

void HealthBar::UpdateFade(float fDeltaTime) {
    if (!m_bDamage) return;
    if (m_sldHPBar && m_sldHPBar->GetAlpha() == 0) SetAlpha(1);
    m_fDamageHUDTime += fDeltaTime;
    if (m_fDamageHUDTime <= SHOW_SECONDS) return;
    m_bDamage = false;
    m_fDamageHUDTime = 0;
    SetAlpha(0);
}

void HealthBar::UpdateFadeOut(float fDeltaTime) {
    if (!m_fadingOut || !m_sldHPBar) return;
    m_fadingOut->fElapsed += fDeltaTime;
    const float fFaded = m_fadingOut->fElapsed - m_fadingOut->fDelay;
    if (fFaded <= 0) return;
    // With a delay of 2 and a fade of 1, 2.25 s after the fall fFaded is 0.25 and fLeft 0.75.
    const float fLeft = m_fadingOut->fSeconds > 0 ? std::clamp(1 - fFaded / m_fadingOut->fSeconds, 0.0f, 1.0f) : 0.0f;
    // Taking the smaller value keeps a bar whose hit display has ended at 0 instead of lighting it
    // up for the fade.
    SetAlpha(std::min(m_sldHPBar->GetAlpha(), fLeft));
}

void HealthBar::Place(const platform::Engine& engine) {
    const platform::Camera* camera = platform::Camera::Main(engine);
    bool bShown = camera != nullptr && m_trsHPCube && DataManager::Instance().m_nGameState != GameState::TITLE;
    if (bShown) {
        const platform::Vector3 anchor = m_trsHPCube->GetTransform().GetPosition();
        const platform::Vector3 screen = camera->WorldToScreenPoint(anchor);
        bShown = screen.x >= 0 && screen.y >= 0 && screen.z >= 0;
        m_objHPBar->GetTransform().SetLocalPosition(CanvasPoint(camera->WorldToViewportPoint(anchor)));
    }
    m_objHPBar->SetActive(bShown);
}
