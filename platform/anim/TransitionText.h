#pragma once
// How content writes an animator's transitions: entries apart by ";", each
// "FROM>TO:SECONDS" followed by ":CONDITION" parts, FROM "*" for any state. A condition is
// "jump" (a bool true or a trigger set), "!grounded" (a bool false), "speed>0.1",
// "speed<0.1" or "weapon=2":
//
//   "Idle>Run:0.25:speed>0.1;Run>Idle:0.25:speed<0.1;*>Jump:0.1:jump;Jump>Idle:0.2"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorTransition.h"

namespace platform {

inline constexpr std::string_view kTransitionsTakes = "transitions \"From>To:seconds:condition;...\"";

// nullopt when any entry is not of the form; the empty text is no transitions.
std::optional<std::vector<AnimatorTransition>> ParseTransitions(std::string_view text);

}  // namespace platform
