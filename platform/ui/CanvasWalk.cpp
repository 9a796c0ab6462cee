/*
 * Flattens the active object tree into a back-to-front list of widgets with their rectangles and
 * clips, and answers touch questions from that list. WalkCanvas fills it depth first; TouchedAt
 * reads it from the end and IsCovered onward from one widget, so both rely on its order. Entries
 * hold plain pointers, so a list must not outlive its widgets.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

struct Walk {
    std::vector<DrawnWidget>& drawn;
    // Scroll views met so far: their content objects and the rectangles that clip them.
    std::vector<std::pair<const Transform*, CanvasRect>> scrolled = {};

    // The clip is passed by value, so narrowing it affects this object and its descendants but not
    // its siblings.
    void Object(const GameObject& object, std::optional<CanvasRect> clip) {
        if (!object.IsActiveInHierarchy()) return;
        // A content object matches only if its view was recorded earlier in the walk. Nested views
        // narrow the inherited clip: 0 to 100 and 60 to 160 across leave 60 to 100.
        for (const auto& [content, visible] : scrolled) {
            if (content == &object.GetTransform()) clip = clip ? Intersect(*clip, visible) : visible;
        }
        for (const Widget* widget : object.GetComponents<Widget>()) {
            if (!widget->IsEnabled() && !IsControl(widget)) continue;
            drawn.push_back({widget, widget->GetCanvasRect(), clip, widget->IsEnabled()});
            const auto* view = dynamic_cast<const ScrollView*>(widget);
            if (view != nullptr && view->GetContent() != nullptr) scrolled.emplace_back(view->GetContent(), view->GetCanvasRect());
        }
        for (const Transform* child : object.GetTransform().Children()) Object(child->GetGameObject(), clip);
    }
};

}  // namespace

std::vector<DrawnWidget> WalkCanvas(const Engine& engine) {
    std::vector<DrawnWidget> drawn;
    Walk walk{drawn};
    for (const GameObject* root : engine.GetRootObjects()) walk.Object(*root, std::nullopt);
    return drawn;
}

const Widget* TouchedAt(const std::vector<DrawnWidget>& drawn, Vector2 point) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const CanvasRect visible = it->clip ? Intersect(it->rect, *it->clip) : it->rect;
        if (!Contains(visible, point)) continue;
        // A disabled control falls through to the next test and stops the touch only if it blocks
        // touches.
        if (it->enabled && IsControl(it->widget)) return it->widget;
        if (it->widget->BlocksTouches()) return nullptr;
    }
    return nullptr;
}

bool IsCovered(const std::vector<DrawnWidget>& drawn, const Widget& widget) {
    const auto own = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnWidget& d) { return d.widget == &widget; });
    if (own == drawn.end()) return false;
    const Vector2 middle{own->rect.x + own->rect.width / 2, own->rect.y + own->rect.height / 2};
    // Starts one past the widget, since only later entries lie over it.
    return std::any_of(own + 1, drawn.end(), [&](const DrawnWidget& d) { return d.widget->BlocksTouches() && Contains(d.rect, middle); });
}

bool IsControl(const Widget* widget) {
    return dynamic_cast<const Button*>(widget) != nullptr || dynamic_cast<const Toggle*>(widget) != nullptr ||
           dynamic_cast<const Slider*>(widget) != nullptr || dynamic_cast<const TextInput*>(widget) != nullptr;
}

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 20 to 25 give 10 - 20, raised to width 0, which Contains never matches.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool Contains(const CanvasRect& rect, Vector2 point) {
    // Right and bottom edges are excluded, so adjacent rectangles do not both claim their shared
    // edge.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

}  // namespace platform
