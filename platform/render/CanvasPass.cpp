/*
 * Paints the widgets WalkCanvas yields, in the order it yields them, so a later one covers an
 * earlier one. Draw sets the painter's clip for each widget and DrawWidget then picks the drawing
 * by the widget's dynamic type. The pointer supplies only hover and focus; when it is null neither
 * is shown. No widget state is kept between frames.
 */
#include "platform/render/CanvasPass.h"

#include <algorithm>

#include "platform/ui/CanvasWalk.h"
#include "platform/render/Pointer.h"
#include "platform/render/WidgetArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

constexpr float kDimmed = 0.45f;   // a disabled control's brightness and opacity
constexpr float kHeld = 0.7f;      // a held button's brightness
constexpr float kKnobHeight = 24;  // sliders lower than this are bars without a knob
const Color kHoverGlow{1, 1, 1, 0.15f};
const Color kFocusEdge{0.95f, 0.63f, 0.24f, 1};
constexpr float kEdge = 3;

Color Shaded(Color color, float brightness, float opacity = 1) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, color.a * opacity};
}

// The widget's colour as its state shows it.
Color StateColor(const DrawnWidget& drawn, bool held) {
    const Color own = drawn.widget->GetColor();
    // Disabled wins over held, and fades as well as darkens: an alpha of 0.8 becomes 0.36.
    if (!drawn.enabled) return Shaded(own, kDimmed, kDimmed);
    return held ? Shaded(own, kHeld) : own;
}

}  // namespace

void CanvasPass::Draw(const Engine& engine, const Pointer* pointer) {
    const Widget* hovered = pointer != nullptr ? pointer->Hovered() : nullptr;
    for (const DrawnWidget& drawn : WalkCanvas(engine)) {
        m_painter.Clip(drawn.clip);
        DrawWidget(drawn, pointer, hovered);
    }
    // The painter keeps a clip until the next call, so the last widget's would otherwise cut
    // whatever is drawn next.
    m_painter.Clip(std::nullopt);
}

void CanvasPass::DrawWidget(const DrawnWidget& drawn, const Pointer* pointer, const Widget* hovered) {
    const Widget* widget = drawn.widget;
    const CanvasRect& rect = drawn.rect;
    // The first cast that matches decides; a widget matching none falls through to the hover check
    // below.
    if (const auto* label = dynamic_cast<const Label*>(widget)) {
        m_painter.Text(label->GetText(), rect, label->GetFontSize(), widget->GetColor());
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) {
        if (!sprite->GetSpriteName().empty()) m_painter.Picture(sprite->GetSpriteName(), rect, widget->GetColor(), sprite->GetFillAmount());
    } else if (const auto* texture = dynamic_cast<const Texture*>(widget)) {
        if (!texture->GetTextureName().empty()) m_painter.Picture(texture->GetTextureName(), rect, widget->GetColor());
    } else if (const auto* button = dynamic_cast<const Button*>(widget)) {
        if (!button->GetNormalSprite().empty()) m_painter.Picture(button->GetNormalSprite(), rect, StateColor(drawn, button->IsHeld()));
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(widget)) {
        m_painter.Picture(toggle->GetValue() ? widget_art::kToggleOn : widget_art::kToggleOff, rect, StateColor(drawn, false));
    } else if (const auto* slider = dynamic_cast<const Slider*>(widget)) {
        const Color color = StateColor(drawn, false);
        m_painter.Picture(widget_art::kSliderTrack, rect, Color::White());
        m_painter.Fill({rect.x, rect.y, rect.width * slider->GetValue(), rect.height}, color);
        if (rect.height >= kKnobHeight) {
            // The knob is a square centred on the end of the fill and overhangs the track: on a
            // 200 by 30 slider at 0.5 it is 36 wide, starting 82 from the left and 3 above.
            const float knob = rect.height * 1.2f;
            m_painter.Picture(widget_art::kSliderThumb,
                              {rect.x + rect.width * slider->GetValue() - knob / 2, rect.y + (rect.height - knob) / 2, knob, knob},
                              Color::White());
        }
    } else if (const auto* input = dynamic_cast<const TextInput*>(widget)) {
        const bool focused = pointer != nullptr && pointer->Focused() == input;
        // A larger rectangle laid under the field, so that only a rim 3 units wide shows around
        // it.
        if (focused) m_painter.Fill({rect.x - kEdge, rect.y - kEdge, rect.width + 2 * kEdge, rect.height + 2 * kEdge}, kFocusEdge);
        m_painter.Picture(widget_art::kInputField, rect, StateColor(drawn, false));
        if (input->GetLabel() == nullptr) m_painter.Text(input->GetValue(), rect, static_cast<int>(rect.height * 0.6f), Color::White());
    }
    // An invisible button (a whole-screen tap area) shows no glow either.
    const auto* button = dynamic_cast<const Button*>(widget);
    // Laid last, over the finished widget. For anything but a button the cast is null and the glow
    // is allowed.
    if (widget == hovered && !(button != nullptr && button->GetNormalSprite().empty())) m_painter.Fill(rect, kHoverGlow);
}

}  // namespace platform
