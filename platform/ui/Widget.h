#pragma once
// The base of the UI widgets. A widget is a component with plain state and a size; its place is
// its object's world position on a 1280 x 720 virtual canvas, measured from the canvas centre
// with y up (the way UI content is laid out), so a desktop front end can draw what the
// headless game holds. A widget's "enabled" is its component's enabled flag.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// A rectangle in canvas pixels, from the top-left corner with y down, as a screen draws it.
struct CanvasRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// What a drawn widget shows, for a front end, a test or the runner's dump.
struct WidgetState {
    std::string_view kind = {};              // "label", "sprite", "texture", "button", "toggle", "slider", "input"
    std::optional<std::string> text = {};    // label and input
    std::optional<std::string> sprite = {};  // sprite, texture (its picture) and button (its normal sprite)
    std::optional<float> fill = {};          // sprite
    std::optional<float> alpha = {};         // label, sprite and texture
    bool enabled = true;
    std::variant<std::monostate, bool, float> value = {};  // toggle (on or off) and slider (0 to 1)
};

class Widget : public Component {
public:
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    // The widget's rectangle: its size, scaled with its object, around its world position.
    CanvasRect GetCanvasRect() const;

    // The tint it is drawn with; alpha 0 is fully transparent.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    // A widget that covers what lies under it takes the touches meant for it: a dim behind a
    // message box or a waiting overlay. Only controls take touches otherwise.
    bool BlocksTouches() const { return m_bBlocksTouches; }
    void SetBlocksTouches(bool bBlocks) { m_bBlocksTouches = bBlocks; }

    // nullopt for widgets that only arrange others (grids, scroll views).
    virtual std::optional<WidgetState> GetState() const { return std::nullopt; }

private:
    Vector2 m_size{100, 30};  // in canvas pixels before scaling
    Color m_color = Color::White();
    bool m_bBlocksTouches = false;
};

}  // namespace platform
