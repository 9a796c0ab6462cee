/*
 * Draws projected triangles into an OpenGL framebuffer and copies the result into memory. Open
 * makes a hidden window, a context and the framebuffer in that order, each needing the one before;
 * Draw then clears, renders and reads back into one buffer kept for the object's life. Parts holds
 * the SDL and OpenGL handles and frees whatever was made, so Open can return at any failing step.
 */
#include "platform/render/OffscreenGl.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <string>

namespace platform {

struct OffscreenGl::Parts {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;

    ~Parts() {
        if (context != nullptr) {
            // The glDelete calls act on the current context, so this one is made current first.
            SDL_GL_MakeCurrent(window, context);
            if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
            if (colour != 0) glDeleteRenderbuffers(1, &colour);
            if (depth != 0) glDeleteRenderbuffers(1, &depth);
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // Needs a current context, and leaves the framebuffer bound for the status check in Open.
    void Attach(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
};

Result<std::unique_ptr<OffscreenGl>> OffscreenGl::Open(int width, int height) {
    using Opened = Result<std::unique_ptr<OffscreenGl>>;
    auto parts = std::make_unique<Parts>();
    // The window's size does not matter, as drawing goes to the framebuffer.
    parts->window = SDL_CreateWindow("Kestrune 3D", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (parts->window == nullptr) return Opened::Fail(std::string("no OpenGL window: ") + SDL_GetError());
    parts->context = SDL_GL_CreateContext(parts->window);
    if (parts->context == nullptr) return Opened::Fail(std::string("no OpenGL context: ") + SDL_GetError());
    parts->Attach(width, height);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) return Opened::Fail("no OpenGL framebuffer: status " + std::to_string(status));
    return Opened::Ok(std::unique_ptr<OffscreenGl>(new OffscreenGl(std::move(parts), width, height)));
}

// Four bytes a pixel: 320 by 200 takes 256000 bytes.
OffscreenGl::OffscreenGl(std::unique_ptr<Parts> parts, int width, int height)
    : m_parts(std::move(parts)), m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height * 4)) {}

// Defined here because unique_ptr needs the full Parts to delete it, and the header only declares
// it.
OffscreenGl::~OffscreenGl() = default;

// The returned reference is to m_pixels, so the next Draw overwrites the picture.
const std::vector<uint8_t>& OffscreenGl::Draw(const std::vector<ClipTriangle>& triangles, Color background) {
    SDL_GL_MakeCurrent(m_parts->window, m_parts->context);
    glBindFramebuffer(GL_FRAMEBUFFER, m_parts->framebuffer);
    glViewport(0, 0, m_width, m_height);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // At equal depth the triangle drawn later wins.
    glDepthFunc(GL_LEQUAL);
    // The points come already projected: the matrices stay the identity.
    glBegin(GL_TRIANGLES);
    for (const ClipTriangle& triangle : triangles) {
        glColor3f(triangle.color.r, triangle.color.g, triangle.color.b);
        // w is passed on undivided, so OpenGL clips against it and does the perspective division.
        for (const ClipPoint& corner : triangle.corners) glVertex4f(corner.x, corner.y, corner.z, corner.w);
    }
    glEnd();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    return m_pixels;
}

}  // namespace platform
