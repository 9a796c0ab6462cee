// The lobby's two small widget behaviours, frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "lobby/BackButtonBlink.h"
#include "lobby/BlinkScale.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kFrame = 0.0625;  // a power of two, so the sums below are exact

TEST(BackButtonBlink, StandsAtZeroThenAtMinusTwoForAThirdOfASecondEach) {
    platform::Engine engine;
    platform::GameObject& button = engine.CreateObject("btn_BackMenu");
    platform::GameObject& ui = engine.CreateObject("Arrow", &button.GetTransform());
    BackButtonBlink& blink = button.AddComponent<BackButtonBlink>();
    blink.m_objUI = &ui;
    std::vector<float> xs;
    for (int frame = 0; frame < 16; ++frame) {
        engine.RunFrame(kFrame);
        xs.push_back(ui.GetTransform().GetLocalPosition().x);
    }
    // Speed 3: the time moves 0.1875 a frame, so 1 is passed on the 6th frame and 0 on the 11th.
    const std::vector<float> expected = {0, 0, 0, 0, 0, -2, -2, -2, -2, -2, -2, 0, 0, 0, 0, 0};
    EXPECT_EQ(xs, expected);
}

TEST(BlinkScale, TheLabelPulsesBetweenEighteenAndTwentyTwo) {
    platform::Engine engine;
    platform::GameObject& object = engine.CreateObject("m_lbNotify");
    platform::Label& label = object.AddComponent<platform::Label>();
    object.AddComponent<BlinkScale>();
    std::vector<int> sizes;
    for (int frame = 0; frame < 12; ++frame) {
        engine.RunFrame(kFrame);
        sizes.push_back(label.GetFontSize());
    }
    // 1 a frame: down to 0 at once, then up to 4 and down again, a quarter of a second each way.
    const std::vector<int> expected = {18, 19, 20, 21, 22, 21, 20, 19, 18, 19, 20, 21};
    EXPECT_EQ(sizes, expected);
}

}  // namespace
