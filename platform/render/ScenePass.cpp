/*
 * Each frame the scene's mesh is rebuilt, projected to clip space on the CPU, drawn by OpenGL into
 * memory, and copied through a streaming texture onto the SDL canvas.
 */
#include "platform/render/ScenePass.h"

#include "platform/camera/Camera.h"
#include "platform/render/SceneMesh.h"
#include "platform/render/ViewProjection.h"

namespace platform {

namespace {

// Corners keep their w undivided, so one level with the eye, where w is 0, causes no division
// here.
std::vector<ClipTriangle> Projected(const std::vector<MeshTriangle>& mesh, const ViewProjection& view) {
    std::vector<ClipTriangle> triangles;
    triangles.reserve(mesh.size());
    for (const MeshTriangle& triangle : mesh) {
        triangles.push_back({{view.Project(triangle.corners[0]), view.Project(triangle.corners[1]), view.Project(triangle.corners[2])},
                             triangle.color});
    }
    return triangles;
}

}  // namespace

ScenePass::ScenePass(SDL_Renderer* renderer, std::unique_ptr<OffscreenGl> gl, SceneStyle style)
    : m_renderer(renderer), m_gl(std::move(gl)), m_style(std::move(style)) {
    // Reads the size from m_gl, as the parameter gl is empty after the move. If creation fails
    // m_view is null, and Draw then does nothing.
    m_view = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_gl->Width(), m_gl->Height());
}

ScenePass::~ScenePass() {
    // SDL frees a renderer's textures along with it, so the renderer must outlive this pass.
    if (m_view != nullptr) SDL_DestroyTexture(m_view);
}

void ScenePass::Draw(const Engine& engine, const Pointer*) {
    const Camera* camera = Camera::Main(engine);
    if (camera == nullptr || m_view == nullptr) return;
    const std::vector<uint8_t>& pixels =
        m_gl->Draw(Projected(BuildSceneMesh(engine, *camera, m_style), ViewProjection(*camera)), m_style.sky);
    // The pitch is in bytes, four to an RGBA pixel: a width of 1280 gives 5120.
    SDL_UpdateTexture(m_view, nullptr, pixels.data(), m_gl->Width() * 4);
    // OpenGL's rows run from the bottom up.
    SDL_RenderCopyEx(m_renderer, m_view, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
}

}  // namespace platform
