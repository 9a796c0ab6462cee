/*
 * Moves a widget's alpha by the share of the fade's duration that the Advance calls have added up;
 * with no widget attached, Advance does nothing.
 */
#include "battle/player/AlphaFade.h"

#include "platform/math/Scalar.h"

float AlphaFade::GetAlpha() const { return m_widget ? m_widget->GetAlpha() : 0.0f; }

void AlphaFade::FadeTo(float alpha, float seconds) {
    m_from = GetAlpha();
    m_to = platform::Clamp01(alpha);
    m_duration = seconds;
    m_elapsed = 0;
    if (seconds <= 0) Advance(0);
}

void AlphaFade::Advance(float deltaTime) {
    if (!m_widget) return;
    m_elapsed += deltaTime;
    // No duration counts as finished, which also avoids dividing by zero.
    const float t = m_duration > 0 ? m_elapsed / m_duration : 1.0f;
    m_widget->SetAlpha(platform::Lerp(m_from, m_to, t));
}
