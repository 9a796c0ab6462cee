// The mission timer with its blinking separator, and the wave battle's announcements and
// clearances.

#include <string>

#include "battle/PlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr float SEPARATOR_SHOWN = 0.5f;  // of each second of the blink
constexpr float WAVE_ANNOUNCED = 4.0f;   // seconds of announcement before the fight
constexpr float WAVE_CLEARED = 3.0f;     // seconds of clearance before the next announcement

using widgets::SetText;
using widgets::TwoDigits;

// Labels need this overload of their own; plain objects such as m_objWave go through
// widgets::Show.
void Show(const PlayManager::LabelRef& label, bool bShow) { widgets::ShowWidget(label, bShow); }

// The wave caption blinks on the second half of each of its first three seconds.
bool WaveCaptionShown(float t) { return t >= 1 && t < 2.5f && static_cast<int>(t * 2) % 2 == 0; }
// The clearance caption blinks on the second half of each of its three seconds.
bool ClearCaptionShown(float t) { return t >= 0.5f && t < 3 && static_cast<int>(t * 2) % 2 == 1; }

}  // namespace

void PlayManager::UpdateTimerUI() {
    DataManager& data = DataManager::Instance();
    // Once the result screen is up the clock stands still, so the time left that decides the
    // outcome can't change under it.
    if (data.m_bResultScreen) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    // A campaign's clock always runs, but a wave battle's runs only during the fight, so
    // announcements and clearances cost the player no time.
    if (data.m_nGameMode == GameMode::STORY || m_bWavePlay) m_fPlayTimer -= dt;
    if (m_fPlayTimer <= 0) {
        // The exact 0 matters beyond the display: the result code takes a timer above 0 as time
        // left, and a living player at 0 has failed.
        m_fPlayTimer = 0;
        data.m_bResultScreen = true;
    }
    m_fTimeSecPoint += dt;
    if (platform::Label* dot = m_lbPlayTimeDot.Get()) {
        if (m_fTimeSecPoint <= SEPARATOR_SHOWN) dot->GetGameObject().SetActive(true);
        else if (m_fTimeSecPoint < 1) dot->GetGameObject().SetActive(false);
    }
    if (m_fTimeSecPoint >= 1) m_fTimeSecPoint = 0;
    // Both parts are cut to whole numbers: 125.7 seconds gives 2 minutes and 5 seconds. During the
    // last second the display already reads zero while the battle still goes on.
    const int nMinutes = static_cast<int>(m_fPlayTimer / 60);
    const int nSeconds = static_cast<int>(m_fPlayTimer - static_cast<float>(nMinutes) * 60);
    SetText(m_lbPlayTimeMin, TwoDigits(nMinutes));
    SetText(m_lbPlayTimeSec, TwoDigits(nSeconds));
}

void PlayManager::InitWave() {
    DataManager& data = DataManager::Instance();
    widgets::Show(m_objWave, data.m_nGameMode != GameMode::STORY);
    // A campaign leaves the wave flags and the wave number untouched, and UpdateWave returns early
    // for it as well.
    if (data.m_nGameMode == GameMode::STORY) return;
    Show(m_lbWave, false);
    Show(m_lbWaveStart, false);
    Show(m_lbWaveClear, false);
    Show(m_lbWaveState, true);
    data.m_nWave = 1;
    // The first wave begins with its announcement; the clock and the spawning wait until
    // UpdateWave ends it.
    m_bWaveStart = true;
    m_bWavePlay = false;
    m_fWaveEventTime = 0;
    data.m_bWaveSpawnStart = false;
    data.m_bWaveClear = false;
}

// Each wave goes through announcement, fight and clearance. The announcement and the clearance
// share m_fWaveEventTime, so it must be back at 0 whenever one of them ends.
void PlayManager::UpdateWave() {
    DataManager& data = DataManager::Instance();
    if (data.m_nGameMode == GameMode::STORY) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (m_bWaveStart) {
        m_fWaveEventTime += dt;
        const float t = m_fWaveEventTime;
        if (t < 3) {
            // The caption is visible from 1 to 1.5 seconds and again from 2 to 2.5, and hidden for
            // the rest of the three seconds.
            Show(m_lbWave, WaveCaptionShown(t));
        } else if (t < WAVE_ANNOUNCED) {
            Show(m_lbWaveStart, true);
        } else {
            Show(m_lbWaveStart, false);
            // The clock is released in the same update that allows spawning, so the player's time
            // and the enemies start together.
            m_bWavePlay = true;
            m_bWaveStart = false;
            m_fWaveEventTime = 0;
            data.m_bWaveSpawnStart = true;
        }
    }
    if (!data.m_bWaveClear) return;
    // The clock stops as soon as the wave is cleared. This is repeated harmlessly on each update
    // of the clearance.
    m_bWavePlay = false;
    m_fWaveEventTime += dt;
    const float t = m_fWaveEventTime;
    if (t < WAVE_CLEARED) {
        // The caption shows from 0.5 to 1, from 1.5 to 2 and from 2.5 to 3 seconds.
        Show(m_lbWaveClear, ClearCaptionShown(t));
        return;
    }
    Show(m_lbWaveClear, false);
    data.m_bWaveClear = false;
    m_fWaveEventTime = 0;
    // The announcement block above has already been passed in this update, so the next wave's
    // announcement starts counting with the next one.
    m_bWaveStart = true;
    ++data.m_nWave;
    const std::string caption = "Wave " + std::to_string(data.m_nWave);
    SetText(m_lbWave, caption);
    SetText(m_lbWaveState, caption);
    // The full time is given back now, but it stays unspent through the announcement because
    // m_bWavePlay is false.
    m_fPlayTimer = Contents::INFINITY_MODE_TIME;
}
