#pragma once
// An OpenGL context of the 3D view's own, drawing into a framebuffer off screen that is read
// back as pixels: SDL's 2D renderer keeps its own context and state untouched, and a display
// whose renderer is not OpenGL at all (SDL's software one) still gets the 3D view. It lives on
// a hidden window of its own. Private to platform/render.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Result.h"
#include "platform/render/ViewProjection.h"
#include "platform/ui/Color.h"

namespace platform {

struct ClipTriangle {
    ClipPoint corners[3];
    Color color;
};

class OffscreenGl {
public:
    // Fails with the reason when OpenGL or its framebuffers are not there.
    static Result<std::unique_ptr<OffscreenGl>> Open(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // The triangles over the background, depth tested; the picture as RGBA bytes, its rows
    // from the bottom up, as OpenGL reads them.
    const std::vector<uint8_t>& Draw(const std::vector<ClipTriangle>& triangles, Color background);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    struct Parts;
    OffscreenGl(std::unique_ptr<Parts> parts, int width, int height);

    std::unique_ptr<Parts> m_parts;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

}  // namespace platform
