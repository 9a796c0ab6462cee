#pragma once
// What a player's finger does to the UI, addressed by object name: a tap on a button, setting
// a toggle, dragging a slider, typing into a text input. Each reaches a widget only when its
// object is active in the hierarchy, the widget is enabled and no widget that blocks touches
// (an overlay) covers it, and says whether it did.
//
// A target is an object name ("btn_Battle") or a path of names from a root object
// ("UI Root/m_objMessageBox/btn_OK"), as the runner's dump prints it.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class GameObject;

enum class Reach {
    Reached,    // the widget took the action
    NotHeld,    // a release of a button no finger holds
    Covered,    // the widget is there and enabled, but an overlay lies over it
    Disabled,   // the widget is there and visible but disabled
    Hidden,     // the widget's object is inactive (itself or a parent)
    WrongKind,  // the object is there but has no widget of that kind
    Missing,    // no object has that name or path
};

// "no such object", "is hidden", ... for messages; empty for Reached.
std::string_view DescribeReach(Reach reach);

// Every object the target names, oldest first.
std::vector<GameObject*> FindTargets(const Engine& engine, std::string_view target);

// A tap: the finger goes down and lifts, and the button clicks.
Reach Tap(Engine& engine, std::string_view target);
// A finger that stays on a button until Release: the fire button held, a jump held.
Reach Hold(Engine& engine, std::string_view target);
// Lifts the finger from a held button, even one hidden or disabled since it went down.
Reach Release(Engine& engine, std::string_view target);
Reach SetToggle(Engine& engine, std::string_view target, bool on);
Reach Slide(Engine& engine, std::string_view target, float value);
// Types the whole text and finishes the entry.
Reach TypeText(Engine& engine, std::string_view target, std::string text);

}  // namespace platform
