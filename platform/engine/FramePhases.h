#pragma once
// Where a frame's real time went, for benchmarks and profiling: the game's own code (Start,
// Update and the delivered trigger contacts), the navigation step and the physics step. Timed
// only while asked for (Engine::TimeFramePhases), so an ordinary frame reads no clock.

namespace platform {

struct FramePhases {
    double game = 0;        // seconds
    double navigation = 0;
    double physics = 0;
};

}  // namespace platform
