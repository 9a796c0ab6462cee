#pragma once
// One layer of the window's picture. Each frame the window draws its passes in order onto the
// 1280 x 720 canvas: the scene's 3D view first (where there is one), the widget canvas over it.

namespace platform {

class Engine;
class Pointer;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // pointer: the mouse, for hovered controls; nullptr while the mouse is captured.
    virtual void Draw(const Engine& engine, const Pointer* pointer) = 0;
};

}  // namespace platform
