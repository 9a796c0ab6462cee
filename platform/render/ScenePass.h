#pragma once
// The scene's 3D view under the widget canvas: from the main camera, what SceneMesh.h gathers,
// drawn with OpenGL off screen (OffscreenGl.h) at the canvas's size and laid over the whole
// canvas. A scene without a main camera (the title, the lobby) draws nothing here. Private to
// platform/render.

#include <SDL.h>

#include <memory>

#include "platform/render/OffscreenGl.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SceneStyle.h"

namespace platform {

class ScenePass : public RenderPass {
public:
    ScenePass(SDL_Renderer* renderer, std::unique_ptr<OffscreenGl> gl, SceneStyle style);
    ~ScenePass() override;
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void Draw(const Engine& engine, const Pointer* pointer) override;

private:
    SDL_Renderer* m_renderer;
    std::unique_ptr<OffscreenGl> m_gl;
    SceneStyle m_style;
    SDL_Texture* m_view = nullptr;  // the last picture, as the 2D renderer draws it
};

}  // namespace platform
