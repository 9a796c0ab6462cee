/*
 * Keeps each parameter as a float with its kind, so one Value lookup serves the getters and the
 * condition tests. Animator asks Holds whether a transition may start and, once it is taken, calls
 * ConsumeTriggers.
 */
#include "platform/anim/AnimatorParameters.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AnimatorParameters::Set(std::string_view name, Kind kind, float value) {
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end()) {
        m_parameters.emplace(std::string(name), Parameter{kind, value});
    } else {
        // The kind is replaced too, so the latest setter decides whether ConsumeTriggers will
        // clear the value.
        found->second = Parameter{kind, value};
    }
}

float AnimatorParameters::Value(std::string_view name) const {
    const auto found = m_parameters.find(name);
    return found == m_parameters.end() ? 0.0f : found->second.value;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const float value = Value(condition.parameter);
    switch (condition.test) {
        case AnimatorCondition::Test::If: return value != 0;
        case AnimatorCondition::Test::IfNot: return value == 0;
        case AnimatorCondition::Test::Greater: return value > condition.threshold;
        case AnimatorCondition::Test::Less: return value < condition.threshold;
        // Rounding both sides makes 2.4 equal to 2.
        case AnimatorCondition::Test::Equals: return std::lround(value) == std::lround(condition.threshold);
    }
    return false;
}

bool AnimatorParameters::Holds(const std::vector<AnimatorCondition>& conditions) const {
    // True for an empty list; Animator handles that case earlier, as exit time.
    return std::all_of(conditions.begin(), conditions.end(), [this](const AnimatorCondition& c) { return Holds(c); });
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const AnimatorCondition& condition : conditions) {
        const auto found = m_parameters.find(condition.parameter);
        // The entry stays, with value 0; a bool tested in the same list keeps its value.
        if (found != m_parameters.end() && found->second.kind == Kind::Trigger) found->second.value = 0;
    }
}

}  // namespace platform
