/*
 * Runs a state machine over clip lengths: Update first lets TakeTransition look for a transition,
 * then Advance moves the clock of the current state and, during a cross-fade, of its target. Play,
 * the cross-fades and the transitions all start a state through Begin, which takes seconds, not
 * fractions. States are held as indexes into m_states, so code that looks up m_current there must
 * first know the list is not empty.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {

void Animator::SetStates(ClipLengths states) {
    m_states = std::move(states);
    // The old indexes mean nothing in the new list, so play returns to the entry state and any
    // fade is dropped.
    m_current = Playing{};
    m_next.reset();
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (dampTime <= 0) return SetFloat(name, value);
    const float current = GetFloat(name);
    // The gap shrinks by exp(-deltaTime / dampTime), so with a dampTime of 0.1 two steps of 0.05
    // leave about 0.37 of it, just as one step of 0.1 does.
    SetFloat(name, current + (value - current) * (1 - std::exp(-deltaTime / dampTime)));
}

std::optional<size_t> Animator::IndexOf(std::string_view state) const {
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == state) return i;
    }
    return std::nullopt;
}

std::optional<float> Animator::StateLength(std::string_view state) const {
    const std::optional<size_t> index = IndexOf(state);
    if (!index) return std::nullopt;
    return m_states[*index].seconds;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const std::optional<size_t> index = IndexOf(state);
    if (!index) return false;
    Begin(*index, normalizedTime * m_states[*index].seconds, 0);
    return true;
}

bool Animator::CrossFade(std::string_view state, float normalizedDuration) {
    const std::optional<float> length = StateLength(state);
    return length && CrossFadeInFixedTime(state, normalizedDuration * *length);
}

bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds) {
    const std::optional<size_t> index = IndexOf(state);
    if (!index) return false;
    // Only one target fits in m_next, so the one under way becomes current, keeping its played
    // time, and the new fade leaves from it.
    if (m_next) m_current = *m_next;
    Begin(*index, 0, seconds);
    return true;
}

std::string_view Animator::CurrentState() const {
    return m_states.empty() ? std::string_view() : std::string_view(m_states[m_current.state].name);
}

std::string_view Animator::NextState() const {
    return m_next ? std::string_view(m_states[m_next->state].name) : std::string_view();
}

double Animator::Plays(const Playing& playing) const {
    const double length = m_states[playing.state].seconds;
    return length > 0 ? playing.seconds / length : 0.0;
}

float Animator::NormalizedTime() const { return m_states.empty() ? 0.0f : static_cast<float>(Plays(m_current)); }

float Animator::TransitionProgress() const {
    if (!m_next || m_fadeDuration <= 0) return 0;
    return static_cast<float>(std::min(1.0, m_fadeElapsed / m_fadeDuration));
}

void Animator::Update() {
    if (m_states.empty()) return;
    if (!m_next) TakeTransition();
    Advance(static_cast<double>(GetEngine().GetTime().DeltaTime()) * m_speed);
}

bool Animator::Applies(const AnimatorTransition& transition, bool fromAnyState) const {
    const std::optional<size_t> target = IndexOf(transition.to);
    if (!target) return false;
    if (fromAnyState) {
        // Refusing the current state as target keeps an any-state transition from restarting it
        // while its conditions stay true.
        if (!transition.from.empty() || *target == m_current.state) return false;
    } else if (transition.from != m_states[m_current.state].name) {
        return false;
    }
    if (transition.conditions.empty()) return Time::HasReached(Plays(m_current), 1);
    return m_parameters.Holds(transition.conditions);
}

void Animator::TakeTransition() {
    for (const bool fromAnyState : {true, false}) {
        for (const AnimatorTransition& transition : m_transitions) {
            if (!Applies(transition, fromAnyState)) continue;
            m_parameters.ConsumeTriggers(transition.conditions);
            // The index exists here, because Applies turns down a transition to an unknown state.
            Begin(*IndexOf(transition.to), 0, transition.duration);
            return;
        }
    }
}

void Animator::Begin(size_t state, double seconds, double fadeSeconds) {
    const Playing target{state, seconds};
    if (fadeSeconds <= 0) {
        m_current = target;
        m_next.reset();
        return;
    }
    m_next = target;
    m_fadeElapsed = 0;
    m_fadeDuration = fadeSeconds;
}

void Animator::Advance(double seconds) {
    m_current.seconds += seconds;
    if (!m_next) return;
    m_next->seconds += seconds;
    // Speed scales the fade too: at speed 2 a 0.3 second fade takes 0.15 seconds of frame time.
    // The target's own time carries over, so it does not restart when it becomes current.
    m_fadeElapsed += seconds;
    if (Time::HasReached(m_fadeElapsed, m_fadeDuration)) {
        m_current = *m_next;
        m_next.reset();
    }
}

}  // namespace platform
