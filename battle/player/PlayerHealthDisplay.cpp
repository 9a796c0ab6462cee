// The player's health on the HUD: the number and, when it runs low, the pulsing pain overlay.

#include "battle/player/PlayerController.h"
#include "platform/ui/Label.h"

namespace {

constexpr float LOW_HEALTH_SHARE = 0.2f;  // of the maximum
constexpr float PULSE_RATE = 2;           // alpha per second
constexpr float PULSE_FADE_SECONDS = 0.2f;

}  // namespace

void playercontroller::UpdateHealthText() {
    if (healthtext) healthtext->SetText(HealthText(hitpoints));
}

void playercontroller::UpdateLowHealth(float deltaTime) {
    if (hitpoints / maxhitpoints >= LOW_HEALTH_SHARE) return;
    if (m_bHPBlink) {
        m_fHPBlinkTime -= PULSE_RATE * deltaTime;
        if (m_fHPBlinkTime <= 0) {
            m_fHPBlinkTime = 0;
            m_bHPBlink = false;
        }
    } else {
        m_fHPBlinkTime += PULSE_RATE * deltaTime;
        if (m_fHPBlinkTime >= 1) {
            m_fHPBlinkTime = 1;
            m_bHPBlink = true;
        }
    }
    painflash.FadeTo(m_fHPBlinkTime, PULSE_FADE_SECONDS);
}
