// Animation as logic and timing: the list forms content writes, the animator's parameters,
// transitions and cross-fades frame by frame, and the legacy clips' play, cross-fade and length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipListText.h"
#include "platform/anim/TransitionText.h"
#include "platform/engine/Engine.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/PlatformSceneFile.h"

namespace {

using engine_test::RunFrames;
using platform::AnimatorCondition;
using Check = AnimatorCondition::Test;

// The first string mixes the spellings the parser forgives: blanks around an entry, a space inside
// a name and a fraction with no leading digit. Blanks at the ends are dropped while the one inside
// "Fire Once" stays.
TEST(ClipListText, ReadsNamesWithLengthsAndRefusesAnyOtherForm) {
    const auto clips = platform::ParseClipLengths(" Idle:1.2 ; Run:0.8;Fire Once:.25 ");
    ASSERT_TRUE(clips.has_value());
    ASSERT_EQ(clips->size(), 3u);
    EXPECT_EQ((*clips)[0].name, "Idle");
    EXPECT_FLOAT_EQ((*clips)[0].seconds, 1.2f);
    EXPECT_EQ((*clips)[2].name, "Fire Once");
    EXPECT_FLOAT_EQ((*clips)[2].seconds, 0.25f);
    // Empty text is a valid list of zero clips, not a refusal. The two differ in the optional: a
    // refusal has no value, so code that allows an empty attribute must not treat them alike.
    EXPECT_EQ(platform::ParseClipLengths("")->size(), 0u) << "no clips";

    // A clip needs a non-empty name and a finite length above zero, and a name may appear once. A
    // semicolon separates entries rather than ending them, so "Idle:1;" is refused for the empty
    // entry after it.
    for (const char* refused : {"Idle", "Idle:", ":1", "Idle:0", "Idle:-1", "Idle:fast", "Idle:1:2", "Idle:1;;Run:2",
                                "Idle:1;Idle:2", "Idle:1;", "Idle:inf"}) {
        EXPECT_FALSE(platform::ParseClipLengths(refused).has_value()) << refused;
    }
}

TEST(TransitionText, ReadsArrowsDurationsAndConditionsAndRefusesAnyOtherForm) {
    // An entry reads as source>target:duration, then conditions split by colons. The first >
    // separates the states, while a later one, as in speed>0.1, compares a parameter. The four
    // entries cover two joined conditions, any state as source, no condition at all, and the
    // equals and less tests with a negative threshold.
    const auto transitions = platform::ParseTransitions("Idle>Run:0.25:speed>0.1:!crouch;*>Jump:0.1:jump;Jump>Idle:0.2;A>B:0:w=2:s<-1");
    ASSERT_TRUE(transitions.has_value());
    ASSERT_EQ(transitions->size(), 4u);
    const auto& run = (*transitions)[0];
    EXPECT_EQ(run.from, "Idle");
    EXPECT_EQ(run.to, "Run");
    EXPECT_FLOAT_EQ(run.duration, 0.25f);
    ASSERT_EQ(run.conditions.size(), 2u);
    EXPECT_EQ(run.conditions[0].parameter, "speed");
    EXPECT_EQ(run.conditions[0].test, Check::Greater);
    EXPECT_FLOAT_EQ(run.conditions[0].threshold, 0.1f);
    EXPECT_EQ(run.conditions[1].parameter, "crouch");
    EXPECT_EQ(run.conditions[1].test, Check::IfNot);
    // The star is stored as an empty source name, so code walking the transitions must read an
    // empty name as any state.
    EXPECT_EQ((*transitions)[1].from, "") << "any state";
    // A bare parameter name asks for it to be set, and a leading ! asks for the opposite, as with
    // crouch above.
    EXPECT_EQ((*transitions)[1].conditions[0].test, Check::If);
    EXPECT_TRUE((*transitions)[2].conditions.empty()) << "taken at its exit time";
    EXPECT_EQ((*transitions)[3].conditions[0].test, Check::Equals);
    EXPECT_EQ((*transitions)[3].conditions[1].test, Check::Less);
    EXPECT_FLOAT_EQ((*transitions)[3].conditions[1].threshold, -1);
    EXPECT_EQ(platform::ParseTransitions("")->size(), 0u);

    // The duration is required and may be zero but not negative. A star is accepted as a source
    // and refused as a target. A trailing colon or semicolon leaves an empty condition or entry,
    // which refuses the whole list instead of being skipped.
    for (const char* refused : {"Idle", "Idle>Run", "Idle>:1", ">Run:1", "Idle>Run:-1", "Idle>Run:soon", "Idle>*:1",
                                "Idle>Run:1:", "Idle>Run:1:speed>", "Idle>Run:1:>2", "Idle>Run:1:!", "Idle>Run:1;"}) {
        EXPECT_FALSE(platform::ParseTransitions(refused).has_value()) << refused;
    }
}

class AnimatorTest : public ::testing::Test {
protected:
    // Builds a new object with its own animator in the shared engine. Both parse results are
    // dereferenced unchecked, so the strings passed in must be well formed; a refused list is a
    // matter for the parser tests above.
    platform::Animator& MakeAnimator(const char* states, const char* transitions) {
        auto& animator = m_engine.CreateObject("Model").AddComponent<platform::Animator>();
        animator.SetStates(*platform::ParseClipLengths(states));
        animator.SetTransitions(*platform::ParseTransitions(transitions));
        return animator;
    }

    platform::Engine m_engine{engine_test::TestSetup()};
};

TEST_F(AnimatorTest, ATriggeredCrossFadeReachesItsTargetAfterItsDurationAndTheTriggerActsOnce) {
    auto& animator = MakeAnimator("Idle:1;Jump:0.5", "*>Jump:0.25:jump;Jump>Idle:0.1");
    // A few frames with no trigger set show that the any-state transition does not start by
    // itself.
    RunFrames(m_engine, 3);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the entry state";
    EXPECT_FALSE(animator.IsInTransition());

    animator.SetTrigger("jump");
    // The frame that sees the trigger already advances the fade, so 14 frames give a progress of
    // 14/15 and one more completes it.
    RunFrames(m_engine, 14);  // 14 of the 15 frames the quarter second takes
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the state being left";
    EXPECT_EQ(animator.NextState(), "Jump");
    EXPECT_NEAR(animator.TransitionProgress(), 14.0f / 15, 1e-4);
    // A trigger is read back through GetBool. It is cleared when the transition starts, not when
    // the fade ends.
    EXPECT_FALSE(animator.GetBool("jump")) << "the transition consumed the trigger";

    RunFrames(m_engine, 1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentState(), "Jump");
    // Jump's clock runs from the start of the fade: 15 frames are 0.25 s of its 0.5 s, which is
    // 0.5 normalized. A clock started at the end of the fade would read 0 here.
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4) << "the target played on through the fade";

    // Jump has 0.25 s left, or 15 frames, before its conditionless transition is taken; the fade
    // back lasts 6 more. The last 6 frames would show a new fade to Jump if the trigger were still
    // set.
    RunFrames(m_engine, 15 + 6 + 6);  // Jump's exit time, its 0.1 s fade back, and some idling
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.IsInTransition()) << "a consumed trigger starts nothing more";
}

TEST_F(AnimatorTest, TransitionsTakeTheirConditionsOnBoolsFloatsAndInts) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(platform::Animator&);
        const char* reached;
    } cases[] = {
        {"nothing set", [](platform::Animator&) {}, "Idle"},
        {"a float below the threshold", [](platform::Animator& a) { a.SetFloat("speed", 0.1f); }, "Idle"},
        {"a float above it", [](platform::Animator& a) { a.SetFloat("speed", 0.6f); }, "Run"},
        {"a float above it while crouched", [](platform::Animator& a) {
             // Speed alone would reach Run, as the row before shows. Adding crouch proves that all
             // the conditions of a transition must hold together.
             a.SetFloat("speed", 0.6f);
             a.SetBool("crouch", true);
         }, "Idle"},
        {"a bool set", [](platform::Animator& a) { a.SetBool("aim", true); }, "Aim"},
        {"an int equal", [](platform::Animator& a) { a.SetInteger("weapon", 2); }, "Rifle"},
        {"an int different", [](platform::Animator& a) { a.SetInteger("weapon", 3); }, "Idle"},
    };
    for (const auto& c : cases) {
        // A new animator for each case keeps parameters from leaking between rows. Earlier
        // animators stay in the engine but are not looked at again. The zero durations let a
        // transition finish within the single frame run below.
        auto& animator = MakeAnimator("Idle:1;Run:1;Aim:1;Rifle:1",
                                      "Idle>Run:0:speed>0.5:!crouch;Idle>Aim:0:aim;Idle>Rifle:0:weapon=2");
        c.set(animator);
        RunFrames(m_engine, 1);
        EXPECT_EQ(animator.CurrentState(), c.reached) << c.what;
    }
}

TEST_F(AnimatorTest, CrossFadeLastsItsShareOfTheTargetsLengthAndUnknownStatesChangeNothing) {
    // With no transitions listed, a state change can come only from the calls made here.
    auto& animator = MakeAnimator("Idle:1;Wave:2", "");
    EXPECT_FALSE(animator.CrossFade("Dance", 0.3f));
    EXPECT_FALSE(animator.Play("Dance"));
    EXPECT_FALSE(animator.IsInTransition());

    // The fade is given as a share of the target's length: 0.3 of 2 s is 0.6 s, or 36 frames.
    // After 30 it is still running, and the next 6 finish it. Read as seconds, 0.3 would be over
    // after 18.
    ASSERT_TRUE(animator.CrossFade("Wave", 0.3f));  // 0.6 s of Wave's 2
    RunFrames(m_engine, 30);
    EXPECT_EQ(animator.NextState(), "Wave");
    RunFrames(m_engine, 6);
    EXPECT_EQ(animator.CurrentState(), "Wave");
    EXPECT_FALSE(animator.IsInTransition());

    // The second argument is the normalized time to start from. No frame runs before the checks,
    // so the value reads back unchanged and the state switches without a fade.
    ASSERT_TRUE(animator.Play("Idle", 0.5f));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ADampedFloatClosesOnItsTargetWithoutOvershootingAndSpeedScalesPlay) {
    auto& animator = MakeAnimator("Idle:1", "");
    float previous = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // The arguments are target, damping time and time step. The step is passed in, so the
        // value moves on each call although the engine runs no frames in this loop.
        animator.SetFloat("speed", 5, 0.5f, 1.0f / 60);
        // Never falling and never passing 5 together rule out both oscillation and overshoot. The
        // closeness check after the loop covers 240 steps of 1/60 s, which is 4 s or eight damping
        // times.
        EXPECT_GE(animator.GetFloat("speed"), previous);
        EXPECT_LE(animator.GetFloat("speed"), 5);
        previous = animator.GetFloat("speed");
    }
    EXPECT_NEAR(previous, 5, 0.01f) << "four seconds close a half-second damping";

    animator.SetSpeed(2);
    // 15 frames are 0.25 s; at double speed that is 0.5 s of a one-second state.
    RunFrames(m_engine, 15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4) << "a quarter second at double speed";
}

class AnimationTest : public ::testing::Test {
protected:
    platform::Animation& MakeAnimation(const char* clips) {
        auto& animation = m_engine.CreateObject("Knife").AddComponent<platform::Animation>();
        // Automatic play is turned off so that a clip runs only when a test starts it, which keeps
        // the frame counts below exact.
        animation.SetPlayAutomatically(false);
        animation.SetClips(*platform::ParseClipLengths(clips));
        return animation;
    }

    platform::Engine m_engine{engine_test::TestSetup()};
};

TEST_F(AnimationTest, AClipPlaysForItsLengthAtItsSpeed) {
    auto& animation = MakeAnimation("Fire:0.5;Reload:1.5");
    EXPECT_EQ(animation.GetClipLength("Reload"), 1.5f);
    // An unknown name gives an empty optional rather than a length of zero.
    EXPECT_EQ(animation.GetClipLength("Throw"), std::nullopt);

    ASSERT_TRUE(animation.Play("Fire"));
    // Half a second is 30 frames, so the clip is checked one frame before its end and again at it.
    RunFrames(m_engine, 29);
    EXPECT_TRUE(animation.IsPlaying("Fire"));
    RunFrames(m_engine, 1);
    EXPECT_FALSE(animation.IsPlaying("Fire")) << "half a second has gone";
    EXPECT_FALSE(animation.IsPlaying());

    // Speed belongs to the named clip and is kept for the next Play: 0.5 s at double speed takes
    // 0.25 s, or 15 frames.
    animation.SetSpeed("Fire", 2);
    animation.Play("Fire");
    RunFrames(m_engine, 14);
    EXPECT_TRUE(animation.IsPlaying("Fire"));
    RunFrames(m_engine, 1);
    EXPECT_FALSE(animation.IsPlaying("Fire")) << "a quarter second at double speed";

    EXPECT_FALSE(animation.Play("Throw"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, ACrossFadeSwitchesClipsOverItsFadeAndPlayCutsAtOnce) {
    auto& animation = MakeAnimation("Idle:2;Fire:1");
    animation.Play("Idle");
    RunFrames(m_engine, 6);

    // The fade of 0.2 s takes 12 frames. Fire counts as playing at once, at time 0, while Idle
    // goes on until its weight runs out.
    ASSERT_TRUE(animation.CrossFade("Fire", 0.2f));
    EXPECT_TRUE(animation.IsPlaying("Fire"));
    EXPECT_EQ(animation.GetTime("Fire"), 0);
    RunFrames(m_engine, 6);
    EXPECT_TRUE(animation.IsPlaying("Idle")) << "fading out";
    // Halfway, after 6 of 12 frames, the two weights are equal and add up to 1.
    EXPECT_NEAR(animation.GetWeight("Idle"), 0.5f, 1e-4);
    EXPECT_NEAR(animation.GetWeight("Fire"), 0.5f, 1e-4);
    RunFrames(m_engine, 6);
    EXPECT_FALSE(animation.IsPlaying("Idle"));
    EXPECT_TRUE(animation.IsPlaying("Fire"));
    EXPECT_FLOAT_EQ(animation.GetWeight("Fire"), 1);

    // Play without a fade ends the other clip in the same call, with no frame needed between.
    animation.Play("Idle");
    EXPECT_FALSE(animation.IsPlaying("Fire"));
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
}

TEST(AnimContent, SceneFilesSetStatesTransitionsAndClipsAndRefuseListsOfAnotherForm) {
    const std::string scene = R"(<scene>
  <object name="Soldier"><Animator states="Idle:1;Run:0.8" transitions="Idle>Run:0.2:speed>0.5" speed="1.5"/></object>
  <object name="Knife"><Animation clips="readytoA:0.4;fireA:0.6" clip="readytoA"/></object>
</scene>
)";
    platform::Engine engine(engine_test::TestSetup());
    PlatformSceneFile file;
    file.StartIn(engine, scene);
    auto& animator = *engine.Find("Soldier")->GetComponent<platform::Animator>();
    EXPECT_EQ(animator.StateLength("Run"), 0.8f);
    EXPECT_FLOAT_EQ(animator.GetSpeed(), 1.5f);
    animator.SetFloat("speed", 1);
    // One frame starts the 0.2 s fade but cannot finish it, so Run is still the next state and not
    // yet the current one.
    RunFrames(engine, 1);
    EXPECT_EQ(animator.NextState(), "Run");
    const auto& knife = *engine.Find("Knife")->GetComponent<platform::Animation>();
    EXPECT_TRUE(knife.IsPlaying("readytoA")) << "the default clip plays as the object starts";

    const struct {
        const char* from;
        const char* to;
        const char* fault;
    } broken[] = {
        {"Idle:1;Run:0.8", "Idle;Run:0.8", "scenes/S.xml line 2: Animator.states \"Idle;Run:0.8\": expected clips with their lengths"},
        {"speed>0.5", "speed>", "scenes/S.xml line 2: Animator.transitions \"Idle>Run:0.2:speed>\": expected transitions"},
        {"fireA:0.6", "fireA:0", "scenes/S.xml line 3: Animation.clips \"readytoA:0.4;fireA:0\": expected clips with their lengths"},
    };
    for (const auto& b : broken) {
        // One replacement damages one attribute, and exactly one fault must come back, so a bad
        // list does not set off further messages.
        const std::vector<std::string> faults = file.FaultsOf(ReplaceOnce(scene, b.from, b.to));
        ASSERT_EQ(faults.size(), 1u) << b.to;
        // Only the start of the message is compared, so the wording after the expected part may
        // change freely.
        EXPECT_EQ(faults.front().substr(0, std::string(b.fault).size()), b.fault);
    }
}

}  // namespace
