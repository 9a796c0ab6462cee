#pragma once
// A content property written straight into a component's field:
//   .Property<float>("radius", SetField(&explosionForce::radius))

template <typename Owner, typename Value>
auto SetField(Value Owner::*field) {
    return [field](Owner& owner, const Value& value) { owner.*field = value; };
}
