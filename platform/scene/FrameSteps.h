#pragma once
// Which steps of the frame a component type takes part in, read from its type when it is added.
// A type that keeps Component's empty Start and Update is never visited by a frame, so a screen
// of plain widgets costs nothing per frame however large it is.

#include <concepts>

namespace platform {

class Component;

struct FrameSteps {
    bool start = true;   // the type has a Start of its own
    bool update = true;  // the type has an Update of its own

    bool Any() const { return start || update; }
};

// Satisfied when T's member is Component's own. A type that declares its own, even one out of
// reach from here (private or protected), does not satisfy it, so it is always visited.
template <typename T>
concept KeepsBaseStart = std::same_as<decltype(&T::Start), void (Component::*)()>;
template <typename T>
concept KeepsBaseUpdate = std::same_as<decltype(&T::Update), void (Component::*)()>;

template <typename T>
inline constexpr FrameSteps kFrameStepsOf{.start = !KeepsBaseStart<T>, .update = !KeepsBaseUpdate<T>};

}  // namespace platform
