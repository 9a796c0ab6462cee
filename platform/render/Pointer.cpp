/*
 * Turns mouse and keyboard input into calls on canvas widgets. A press looks up the topmost
 * control and remembers a button, slider or text input in a Ref, which later moves, releases and
 * typing act on. Hit tests walk the canvas afresh instead of caching a layout, so they follow
 * widgets that have moved or been hidden.
 */
#include "platform/render/Pointer.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

bool Under(const DrawnWidget& drawn, Vector2 point) {
    return Contains(drawn.clip ? Intersect(drawn.rect, *drawn.clip) : drawn.rect, point);
}

// Searches from the end of the list, where the topmost widgets are, and skips other types, so a
// button lying over a scroll view does not hide it from the wheel.
template <typename W>
W* TopmostAt(const std::vector<DrawnWidget>& drawn, Vector2 point) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!Under(*it, point)) continue;
        if (auto* match = dynamic_cast<const W*>(it->widget)) return const_cast<W*>(match);
    }
    return nullptr;
}

// The length of the last UTF-8 character of text.
size_t LastCharacterLength(const std::string& text) {
    // Steps back over continuation bytes (10xxxxxx): for "aé", byte A9 is one and C3 is not,
    // giving 2. Empty text gives 0 through the min.
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80) ++length;
    return std::min(length, text.size());
}

}  // namespace

Widget* Pointer::ControlAt(Vector2 point) const { return const_cast<Widget*>(TouchedAt(WalkCanvas(m_engine), point)); }

const Widget* Pointer::Hovered() const { return ControlAt(m_point); }

void Pointer::Move(Vector2 point) {
    m_point = point;
    if (m_dragged.Get() != nullptr) DragTo(point);
}

void Pointer::Press(Vector2 point) {
    m_point = point;
    // Any press gives up the keyboard, even one on empty canvas, and the entry is not submitted.
    m_focus.Reset();
    Widget* control = ControlAt(point);
    if (auto* button = dynamic_cast<Button*>(control)) {
        m_held = button;
        button->PressDown();
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        if (!(toggle->GetGroup() != 0 && toggle->GetValue())) toggle->SetValue(!toggle->GetValue());
    } else if (auto* slider = dynamic_cast<Slider*>(control)) {
        m_dragged = slider;
        DragTo(point);
    } else if (auto* input = dynamic_cast<TextInput*>(control)) {
        m_focus = input;
    }
}

void Pointer::Release(Vector2 point) {
    m_point = point;
    m_dragged.Reset();
    Button* button = m_held.Get();
    // Cleared before PressUp and Click, so whatever they run already finds no button held.
    m_held.Reset();
    if (button == nullptr) return;
    button->PressUp();
    // The press may have hidden or disabled it, or moved something over it.
    if (ControlAt(point) == button) button->Click();
}

// Needs a dragged slider: both callers make sure of it, as there is no null check here.
void Pointer::DragTo(Vector2 point) {
    Slider* slider = m_dragged.Get();
    const CanvasRect rect = slider->GetCanvasRect();
    if (rect.width > 0) slider->SetValue((point.x - rect.x) / rect.width);
}

void Pointer::Wheel(float notches) {
    const std::vector<DrawnWidget> drawn = WalkCanvas(m_engine);
    ScrollView* view = TopmostAt<ScrollView>(drawn, m_point);
    if (view == nullptr || view->GetContent() == nullptr) return;
    // How far the content reaches below the view: the scroll stops at its end and at its top.
    const CanvasRect visible = view->GetCanvasRect();
    float lowest = visible.y + visible.height;
    for (const DrawnWidget& widget : drawn) {
        if (widget.clip && widget.widget != view && widget.widget->GetTransform().IsChildOf(*view->GetContent())) {
            lowest = std::max(lowest, widget.rect.y + widget.rect.height);
        }
    }
    const Vector2 offset = view->GetScrollOffset();
    // Drawn positions already include the current scroll, so it is added back: offset 50, content
    // bottom 600 and view bottom 400 give 250.
    const float furthest = offset.y + lowest - (visible.y + visible.height);
    view->SetScrollOffset({offset.x, std::clamp(offset.y - notches * kWheelStep, 0.0f, furthest)});
}

bool Pointer::Type(std::string_view text) {
    TextInput* input = m_focus.Get();
    if (input == nullptr) return false;
    input->SetValue(input->GetValue() + std::string(text));
    return true;
}

bool Pointer::EraseLast() {
    TextInput* input = m_focus.Get();
    if (input == nullptr) return false;
    std::string value = input->GetValue();
    if (!value.empty()) value.resize(value.size() - LastCharacterLength(value));
    input->SetValue(std::move(value));
    return true;
}

bool Pointer::FinishEntry() {
    TextInput* input = m_focus.Get();
    if (input == nullptr) return false;
    // Focus goes first, so code run by Submit sees the keyboard as free.
    m_focus.Reset();
    input->Submit();
    return true;
}

}  // namespace platform
