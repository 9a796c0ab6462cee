#pragma once
// An animator's parameters by name: bools, floats, ints and triggers. A parameter comes into
// being when it is first set; one never set reads as false or zero. A trigger stays set until a
// transition that tests it is taken (or it is reset), so one SetTrigger moves the machine once.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorTransition.h"

namespace platform {

class AnimatorParameters {
public:
    void SetBool(std::string_view name, bool value) { Set(name, Kind::Bool, value ? 1.0f : 0.0f); }
    void SetFloat(std::string_view name, float value) { Set(name, Kind::Float, value); }
    void SetInteger(std::string_view name, int value) { Set(name, Kind::Int, static_cast<float>(value)); }
    void SetTrigger(std::string_view name) { Set(name, Kind::Trigger, 1); }
    void ResetTrigger(std::string_view name) { Set(name, Kind::Trigger, 0); }

    bool GetBool(std::string_view name) const { return Value(name) != 0; }
    float GetFloat(std::string_view name) const { return Value(name); }
    int GetInteger(std::string_view name) const { return static_cast<int>(Value(name)); }

    bool Holds(const std::vector<AnimatorCondition>& conditions) const;
    // Clears the triggers these conditions test: the transition that tested them was taken.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        Kind kind = Kind::Float;
        float value = 0;  // bools and triggers as 0 or 1, ints as whole numbers
    };

    void Set(std::string_view name, Kind kind, float value);
    float Value(std::string_view name) const;
    bool Holds(const AnimatorCondition& condition) const;

    std::map<std::string, Parameter, std::less<>> m_parameters;
};

}  // namespace platform
