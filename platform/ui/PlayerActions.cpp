/*
 * Carries out a player's touches on widgets found by name or path and reports how far each one
 * got. Tap, Hold, SetToggle, Slide and TypeText hand a small action to ActOn, which resolves the
 * target with FindTargets, grades the candidates and runs the action on the first usable one.
 * Release makes its own pass, since it needs a held button rather than a usable one. Nothing is
 * kept here between calls; whether a button is held is asked of the button.
 */
#include "platform/ui/PlayerActions.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

Reach ReachOf(const GameObject& object, const Widget* widget) {
    if (widget == nullptr) return Reach::WrongKind;
    if (!object.IsActiveInHierarchy()) return Reach::Hidden;
    return widget->IsEnabled() ? Reach::Reached : Reach::Disabled;
}

// Acts on the first target that can take it; otherwise tells the nearest miss (a disabled
// button says more than a hidden one, a hidden one more than a label of the same name).
template <typename W, typename Act>
Reach ActOn(Engine& engine, std::string_view target, Act act) {
    // Missing is the last Reach value, so a candidate's result replaces it. std::min relies on the
    // enum running from best to worst: a Hidden and a Disabled candidate together give Disabled.
    Reach best = Reach::Missing;
    for (GameObject* object : FindTargets(engine, target)) {
        W* widget = object->GetComponent<W>();
        Reach reach = ReachOf(*object, widget);
        if (reach == Reach::Reached && IsCovered(WalkCanvas(engine), *widget)) reach = Reach::Covered;
        if (reach == Reach::Reached) {
            // Neither the list nor the widget is used after the action, whose callbacks may run
            // game code.
            act(*widget);
            return reach;
        }
        best = std::min(best, reach);
    }
    return best;
}

}  // namespace

std::string_view DescribeReach(Reach reach) {
    switch (reach) {
        case Reach::Reached: return "";
        case Reach::NotHeld: return "is not held";
        case Reach::Covered: return "is covered by an overlay";
        case Reach::Disabled: return "is disabled";
        case Reach::Hidden: return "is hidden";
        case Reach::WrongKind: return "is not that kind of widget";
        case Reach::Missing: return "no such object";
    }
    return "";
}

std::vector<GameObject*> FindTargets(const Engine& engine, std::string_view target) {
    const size_t slash = target.find('/');
    if (slash == std::string_view::npos) return engine.FindAllNamed(target);
    std::vector<GameObject*> found;
    for (GameObject* root : engine.FindAllNamed(target.substr(0, slash))) {
        // A path starts at a root, so a nested object with the same first name is passed over. For
        // "UI Root/m_objMessageBox/btn_OK", Find gets "m_objMessageBox/btn_OK".
        if (root->GetParent() != nullptr) continue;
        if (Transform* match = root->GetTransform().Find(target.substr(slash + 1))) found.push_back(&match->GetGameObject());
    }
    return found;
}

Reach Tap(Engine& engine, std::string_view target) {
    return ActOn<Button>(engine, target, [](Button& button) {
        button.PressDown();
        button.PressUp();
        button.Click();
    });
}

Reach Hold(Engine& engine, std::string_view target) {
    return ActOn<Button>(engine, target, [](Button& button) { button.PressDown(); });
}

Reach Release(Engine& engine, std::string_view target) {
    Reach best = Reach::Missing;
    for (GameObject* object : FindTargets(engine, target)) {
        Button* button = object->GetComponent<Button>();
        if (button != nullptr && button->IsHeld()) {
            button->PressUp();
            return Reach::Reached;
        }
        best = std::min(best, button == nullptr ? Reach::WrongKind : Reach::NotHeld);
    }
    return best;
}

Reach SetToggle(Engine& engine, std::string_view target, bool on) {
    return ActOn<Toggle>(engine, target, [on](Toggle& toggle) { toggle.SetValue(on); });
}

Reach Slide(Engine& engine, std::string_view target, float value) {
    return ActOn<Slider>(engine, target, [value](Slider& slider) { slider.SetValue(value); });
}

Reach TypeText(Engine& engine, std::string_view target, std::string text) {
    // ActOn runs the action at most once, so the captured text can be moved from. The value goes
    // in before Submit so that the submit callback can read it.
    return ActOn<TextInput>(engine, target, [&text](TextInput& input) {
        input.SetValue(std::move(text));
        input.Submit();
    });
}

}  // namespace platform
