#pragma once
// The widgets a screen shows, in the order a front end draws them: the root objects oldest
// first, each object's widgets before its children's, so a later one lies on top. Inactive
// objects and disabled widgets are left out (with everything under an inactive object), and
// a scroll view clips what lies under its content object to the view's own rectangle. A
// disabled control (button, toggle, slider, text input) is still drawn, dimmed, and takes no
// press; other disabled widgets are not drawn.

#include <optional>
#include <vector>

#include "platform/ui/Widget.h"

namespace platform {

class Engine;

struct DrawnWidget {
    const Widget* widget = nullptr;
    CanvasRect rect;                  // where it is drawn
    std::optional<CanvasRect> clip;   // the visible part of the canvas for it, when clipped
    bool enabled = true;              // false for a disabled control
};

std::vector<DrawnWidget> WalkCanvas(const Engine& engine);

// Buttons, toggles, sliders and text inputs: the widgets a finger presses.
bool IsControl(const Widget* widget);
// What a finger at that point reaches: the topmost control under it, or nullptr when there is
// none or a widget that blocks touches lies over it.
const Widget* TouchedAt(const std::vector<DrawnWidget>& drawn, Vector2 point);
// Whether a finger on the middle of the widget would reach another widget, or nothing, because
// a widget that blocks touches is drawn over it. A widget not drawn is not covered.
bool IsCovered(const std::vector<DrawnWidget>& drawn, const Widget& widget);

// The part both rectangles share (zero size when they do not meet).
CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b);
bool Contains(const CanvasRect& rect, Vector2 point);

}  // namespace platform
