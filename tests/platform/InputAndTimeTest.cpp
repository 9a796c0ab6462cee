/*
 * Checks the input state and the clocks that game code reads. Input keeps what was set apart from
 * what was sampled: setters change the pending state, and Sample makes it visible and works out
 * presses and releases. The time tests run whole engine frames and compare scaled time, unscaled
 * time and the device clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/clock/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/platform/EngineProbe.h"

using engine_test::kFrame;
using platform::Input;
using platform::Vector2;

TEST(Input, OnlyTheGamesAxesAndButtonsExist) {
    Input input;
    for (const auto name : Input::kAxes) EXPECT_TRUE(input.SetAxis(name, {0.5f, -1}));
    for (const auto name : Input::kButtons) EXPECT_TRUE(input.SetButton(name, true));
    // An unknown name is refused with false, and reading it later gives a zero axis or an
    // unpressed button instead of failing.
    EXPECT_FALSE(input.SetAxis("Mouse X", {1, 1}));
    EXPECT_FALSE(input.SetButton("Fire1", true));
    input.Sample();
    EXPECT_EQ(input.GetAxis("Joystick"), (Vector2{0.5f, -1}));
    EXPECT_EQ(input.GetAxis("Mouse X"), (Vector2{}));
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST(Input, AFrameSeesInputAsSampledAtItsStartAndAPressIsDownForOneFrame) {
    Input input;
    const struct {
        bool held;
        bool down, up;
    } frames[] = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}, {true, true, false},
    };
    // Holds what the last sample showed, so each round can check that a setter alone changes
    // nothing. The held states on, on, off, off, on give a press in rounds 1 and 5 and a release
    // in round 3.
    bool previous = false;
    for (const auto& frame : frames) {
        input.SetButton("Melee", frame.held);
        EXPECT_EQ(input.GetButton("Melee"), previous);  // setting changes nothing until the sample
        input.Sample();
        previous = frame.held;
        EXPECT_EQ(input.GetButton("Melee"), frame.held);
        EXPECT_EQ(input.GetButtonDown("Melee"), frame.down);
        EXPECT_EQ(input.GetButtonUp("Melee"), frame.up);
    }
    input.SetAxis("Touchpad", {1, 0});
    EXPECT_EQ(input.GetAxis("Touchpad"), (Vector2{}));  // not before the next sample
}

TEST(Input, APressedKeyIsDownForTheNextSampledFrameOnly) {
    Input input;
    const struct {
        int presses;  // before this frame's sample
        // Two presses before one sample count as one: the fourth frame is down and the fifth is
        // not.
        bool down;
    } frames[] = {{1, true}, {0, false}, {1, true}, {2, true}, {0, false}};
    bool previous = false;
    for (const auto& frame : frames) {
        for (int i = 0; i < frame.presses; ++i) input.PressKey(platform::Key::Back);
        EXPECT_EQ(input.GetKeyDown(platform::Key::Back), previous);  // pressing changes nothing until the sample
        input.Sample();
        previous = frame.down;
        EXPECT_EQ(input.GetKeyDown(platform::Key::Back), frame.down);
    }
}

TEST(Time, TheTimeScaleSlowsGameTimeButNotUnscaledTime) {
    platform::Engine engine{engine_test::TestSetup()};
    platform::Time& time = engine.GetTime();
    engine_test::RunFrames(engine, 60);
    time.SetTimeScale(0.001f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), static_cast<float>(kFrame));  // from the next frame on
    engine_test::RunFrames(engine, 60);
    EXPECT_NEAR(time.DeltaTime(), kFrame * 0.001, 1e-9);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), static_cast<float>(kFrame));
    // 60 frames at full pace make 1 s, and 60 more at 1/1000 add 0.001 s; the unscaled total is 2
    // s.
    EXPECT_NEAR(time.TimeSinceStart(), 1.001, 1e-5);
    EXPECT_NEAR(time.UnscaledTimeSinceStart(), 2.0, 1e-5);
    EXPECT_EQ(time.FrameCount(), 120u);

    // Negative, NaN and infinite scales are ignored and the old one stays. Zero is accepted and
    // stops game time.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        time.SetTimeScale(bad);
        EXPECT_FLOAT_EQ(time.TimeScale(), 0.001f);
    }
    time.SetTimeScale(0);
    engine.RunFrame(kFrame);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    engine.RunFrame(-5);  // a frame cannot take negative time
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f);
}

TEST(Time, TheDeviceClockMovesWithUnscaledFrameTime) {
    platform::Engine engine{engine_test::TestSetup()};
    engine.GetTime().SetTimeScale(0.001f);
    engine_test::RunFrames(engine, 90);
    // 90 frames are 1.5 s, shown as one whole second. Scaled time would have moved only 0.0015 s
    // and left the clock at 12:00:00.
    EXPECT_EQ(engine.GetClock().Now().Format("yyyy-MM-dd HH:mm:ss"), "2024-05-01 12:00:01");
}
