#pragma once
// The arrows of an animator's state machine: from a state (or from any state) to another, taken
// when every condition on the parameters holds, blended over a number of seconds. A transition
// without conditions is taken when its state has played once through (its exit time).

#include <string>
#include <vector>

namespace platform {

struct AnimatorCondition {
    enum class Test {
        If,       // a bool is true, or a trigger is set (and the transition then consumes it)
        IfNot,    // a bool is false
        Greater,  // a float or int above the threshold
        Less,     // below it
        Equals,   // an int equal to it
    };
    std::string parameter;
    Test test = Test::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state other than the target
    std::string to;
    float duration = 0;  // seconds of the cross-fade
    std::vector<AnimatorCondition> conditions;
};

}  // namespace platform
