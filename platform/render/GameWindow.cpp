#include "platform/render/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/render/CanvasPass.h"
#include "platform/render/Display.h"
#include "platform/render/Painter.h"
#include "platform/render/ScenePass.h"
#include "platform/render/SdlEvents.h"
#include "platform/log/DebugLog.h"
#include "platform/ui/Widget.h"

namespace platform {

namespace {

constexpr int kCanvasWidth = static_cast<int>(Widget::kCanvasWidth);
constexpr int kCanvasHeight = static_cast<int>(Widget::kCanvasHeight);
constexpr Uint8 kBars = 0;  // the letterbox bars and what no widget covers: black

Result<std::unique_ptr<GameWindow>> Failed(const std::string& what) {
    return Result<std::unique_ptr<GameWindow>>::Fail(what + ": " + SDL_GetError());
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's leak check in debug builds: the system's message bus library, which SDL
// opens, keeps a buffer it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

WindowOptions DefaultWindowOptions() {
    WindowOptions options;
    options.artDir = KESTRUNE_ART_DIR;
    options.fontFile = KESTRUNE_FONT_FILE;
    return options;
}

struct GameWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::vector<std::unique_ptr<RenderPass>> passes;  // drawn in order

    ~Parts() {
        passes.clear();
        painter.reset();
        // The mouse's capture is SDL's, not the window's: a window closed in a battle must not
        // leave the next one without a pointer.
        SDL_SetRelativeMouseMode(SDL_FALSE);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        // SDL's video stays up for the rest of the process: shutting it down unloads the GL
        // driver, whose own allocations would then show as leaks of no known origin.
    }
};

Result<std::unique_ptr<GameWindow>> GameWindow::Open(const WindowOptions& options) {
    if (!HasDisplay()) return Result<std::unique_ptr<GameWindow>>::Fail("cannot open a window: there is no display (DISPLAY is not set)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failed("cannot open a window");
    auto parts = std::make_unique<Parts>();
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Failed("cannot load fonts or PNG files");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    parts->window = SDL_CreateWindow("Kestrune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (parts->window == nullptr) return Failed("cannot open a window");
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    parts->renderer = SDL_CreateRenderer(parts->window, -1, flags);
    // A display without acceleration still gets a picture.
    if (parts->renderer == nullptr) parts->renderer = SDL_CreateRenderer(parts->window, -1, SDL_RENDERER_SOFTWARE);
    if (parts->renderer == nullptr) return Failed("cannot draw in the window");
    // The canvas keeps its aspect; SDL scales mouse points back onto it as well.
    SDL_RenderSetLogicalSize(parts->renderer, kCanvasWidth, kCanvasHeight);
    parts->painter = std::make_unique<Painter>(parts->renderer, options.artDir, options.fontFile);
    if (Result<std::unique_ptr<OffscreenGl>> gl = OffscreenGl::Open(kCanvasWidth, kCanvasHeight)) {
        parts->passes.push_back(std::make_unique<ScenePass>(parts->renderer, std::move(gl).value(), options.sceneStyle));
    } else {
        DebugLog::Write("window: no 3D view: " + gl.error());
    }
    parts->passes.push_back(std::make_unique<CanvasPass>(*parts->painter));
    SDL_StartTextInput();
    return Result<std::unique_ptr<GameWindow>>::Ok(std::unique_ptr<GameWindow>(new GameWindow(std::move(parts))));
}

GameWindow::GameWindow(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
GameWindow::~GameWindow() = default;

std::vector<WindowEvent> GameWindow::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (std::optional<WindowEvent> translated = Translate(event)) events.push_back(std::move(*translated));
    }
    return events;
}

void GameWindow::Draw(const Engine& engine, const Pointer* pointer) {
    SDL_SetRenderDrawColor(m_parts->renderer, kBars, kBars, kBars, 255);
    SDL_RenderClear(m_parts->renderer);
    for (const std::unique_ptr<RenderPass>& pass : m_parts->passes) pass->Draw(engine, pointer);
}

void GameWindow::Present(const Engine& engine, const Pointer* pointer) {
    Draw(engine, pointer);
    SDL_RenderPresent(m_parts->renderer);
}

std::optional<std::string> GameWindow::SavePng(const std::filesystem::path& file, const Engine& engine, const Pointer* pointer) {
    Draw(engine, pointer);
    // The canvas as the window shows it, in the window's pixels, without the bars beside it.
    SDL_Rect viewport;
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetViewport(m_parts->renderer, &viewport);
    SDL_RenderGetScale(m_parts->renderer, &scaleX, &scaleY);
    const int width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX));
    const int height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    std::optional<std::string> failure;
    if (shot == nullptr || SDL_RenderReadPixels(m_parts->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) != 0) {
        failure = std::string("cannot read the window: ") + SDL_GetError();
    } else if (IMG_SavePNG(shot, file.c_str()) != 0) {
        failure = "cannot write " + file.string() + ": " + IMG_GetError();
    }
    if (shot != nullptr) SDL_FreeSurface(shot);
    SDL_RenderPresent(m_parts->renderer);
    return failure;
}

void GameWindow::CaptureMouse(bool captured) { SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE); }

bool GameWindow::IsMouseCaptured() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

int GameWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_parts->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

uint32_t GameWindow::Id() const { return SDL_GetWindowID(m_parts->window); }

Vector2 GameWindow::CanvasToWindow(Vector2 canvas) const {
    int x = 0;
    int y = 0;
    SDL_RenderLogicalToWindow(m_parts->renderer, canvas.x, canvas.y, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace platform
