#pragma once
// A model's animator, as logic and timing: parameters the game sets, states with the lengths of
// their clips, and transitions between them on conditions of the parameters, each a cross-fade
// over a time. Nothing is drawn; the current state, whether it is in a transition and how far
// a state has played are what the game and the tests read.
//
// The first state is the entry state. Each Update, while no transition is under way, the
// transitions are tried, those from any state first, then those from the current state, in
// the order given; the first that holds starts, and a trigger it tests is consumed. Then the
// states advance by the scaled frame time times the speed; a transition ends when its time is
// over and its target becomes the current state. States loop: their normalized time counts
// whole plays (1.5 is halfway through the second).
//
// The animator advances in its own Update, so what a behaviour created before it sets takes
// effect in the same frame, and what one created after it sets, in the next.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/ClipLength.h"
#include "platform/scene/Component.h"

namespace platform {

class Animator : public Component {
public:
    // Content: the states with their lengths (the first is the entry state), the transitions
    // and the playback speed.
    void SetStates(ClipLengths states);
    void SetTransitions(std::vector<AnimatorTransition> transitions) { m_transitions = std::move(transitions); }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }

    void SetBool(std::string_view name, bool value) { m_parameters.SetBool(name, value); }
    void SetFloat(std::string_view name, float value) { m_parameters.SetFloat(name, value); }
    // Moves the parameter toward value, closing most of the gap over dampTime seconds, however
    // the frames fall.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value) { m_parameters.SetInteger(name, value); }
    void SetTrigger(std::string_view name) { m_parameters.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { m_parameters.ResetTrigger(name); }
    bool GetBool(std::string_view name) const { return m_parameters.GetBool(name); }
    float GetFloat(std::string_view name) const { return m_parameters.GetFloat(name); }
    int GetInteger(std::string_view name) const { return m_parameters.GetInteger(name); }

    // Jumps to a state at once, at a point of its play (0 its start). False, and nothing
    // changes, for a state the animator does not have.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Cross-fades to a state over a fraction of that state's length (0.3: three tenths of it),
    // or over a number of seconds. Asked during a transition, the transition first ends at once.
    bool CrossFade(std::string_view state, float normalizedDuration);
    bool CrossFadeInFixedTime(std::string_view state, float seconds);

    bool HasState(std::string_view state) const { return IndexOf(state).has_value(); }
    std::optional<float> StateLength(std::string_view state) const;
    // The state playing; during a transition, the one being left. Empty without states.
    std::string_view CurrentState() const;
    // The target of the transition under way; empty when none is.
    std::string_view NextState() const;
    bool IsInTransition() const { return m_next.has_value(); }
    // How far the current state has played, in whole plays.
    float NormalizedTime() const;
    // How far the transition under way has gone, 0 to 1; 0 when none is.
    float TransitionProgress() const;

    void Update() override;

private:
    struct Playing {
        size_t state = 0;
        double seconds = 0;  // of play since the state began
    };

    std::optional<size_t> IndexOf(std::string_view state) const;
    double Plays(const Playing& playing) const;
    void TakeTransition();
    bool Applies(const AnimatorTransition& transition, bool fromAnyState) const;
    void Begin(size_t state, double seconds, double fadeSeconds);
    void Advance(double seconds);

    ClipLengths m_states;
    std::vector<AnimatorTransition> m_transitions;
    AnimatorParameters m_parameters;
    float m_speed = 1;
    Playing m_current;
    std::optional<Playing> m_next;  // the target while a transition is under way
    double m_fadeElapsed = 0;
    double m_fadeDuration = 0;
};

}  // namespace platform
