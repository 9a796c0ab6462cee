#pragma once
// The engine's clock. Game time only moves when a frame runs, by the frame time the runner
// steps, so a run can be replayed exactly; nothing here reads the wall clock.

#include <cstdint>

namespace platform {

class Time {
public:
    // Seconds of game time this frame: the frame time times the time scale.
    float DeltaTime() const { return static_cast<float>(m_delta); }
    // Seconds this frame took, whatever the time scale.
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    float TimeScale() const { return static_cast<float>(m_scale); }
    // From the next frame on, game time runs at this rate (0.001 is a near stop, 0 a full stop).
    // A negative or non-finite scale is ignored.
    void SetTimeScale(float scale);

    // Game time since the first frame (scaled).
    float TimeSinceStart() const { return static_cast<float>(m_time); }
    double PreciseTimeSinceStart() const { return m_time; }
    float UnscaledTimeSinceStart() const { return static_cast<float>(m_unscaledTime); }
    double PreciseUnscaledTimeSinceStart() const { return m_unscaledTime; }
    // Game time since the current scene was built.
    float TimeSinceSceneLoad() const { return static_cast<float>(m_time - m_sceneLoadTime); }
    // Frames run so far; during the first frame it is 1.
    uint64_t FrameCount() const { return m_frame; }

    // Whether a clock at now has reached the moment due. A moment reached within a microsecond
    // counts, so that a wait of whole frames is never one frame late through rounding.
    static bool HasReached(double now, double due) { return now + 1e-6 >= due; }

    // The engine's side: starts a frame that took unscaledDelta seconds (negative counts as 0).
    void BeginFrame(double unscaledDelta);
    void MarkSceneLoaded() { m_sceneLoadTime = m_time; }

private:
    double m_unscaledDelta = 0;
    double m_delta = 0;
    double m_scale = 1;
    double m_time = 0;           // sums kept in double so long runs do not drift
    double m_unscaledTime = 0;
    double m_sceneLoadTime = 0;  // m_time when the scene was built
    uint64_t m_frame = 0;
};

}  // namespace platform
