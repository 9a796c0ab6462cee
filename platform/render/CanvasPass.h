#pragma once
// The widget canvas as it stands (see CanvasWalk.h for what is drawn and in what order):
// sprites and textures by their art with fill, colour and alpha; labels with their colour
// markup; buttons by their sprite, lighter under the mouse, darker while held and dimmed while
// disabled; toggles, sliders and text inputs by the window's own control art. Grids and scroll
// views draw nothing themselves. Private to platform/render.

#include "platform/render/Painter.h"
#include "platform/render/RenderPass.h"

namespace platform {

struct DrawnWidget;

class CanvasPass : public RenderPass {
public:
    explicit CanvasPass(Painter& painter) : m_painter(painter) {}
    void Draw(const Engine& engine, const Pointer* pointer) override;

private:
    void DrawWidget(const DrawnWidget& drawn, const Pointer* pointer, const Widget* hovered);

    Painter& m_painter;
};

}  // namespace platform
