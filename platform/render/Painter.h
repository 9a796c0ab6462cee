#pragma once
// Draws pictures, rectangles and marked-up text onto the canvas through SDL's renderer: the
// art by name from the build's art folder (PNG files), the text in the window's font. Each
// picture and each piece of text is made into a texture once and kept. Private to
// platform/render.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace platform {

class Painter {
public:
    Painter(SDL_Renderer* renderer, std::filesystem::path artDir, std::filesystem::path fontFile);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Only the clip's part of the canvas is drawn on until the next call; nullopt for all of it.
    void Clip(const std::optional<CanvasRect>& clip);
    // The picture stretched over rect, tinted; fill below 1 draws its left part only.
    // False when there is no such art (nothing is drawn).
    bool Picture(std::string_view name, const CanvasRect& rect, Color tint, float fill = 1);
    void Fill(const CanvasRect& rect, Color color);
    // The text, its colour markup applied over color, centred in rect line by line and
    // narrowed to the rect's width when longer.
    void Text(std::string_view markup, const CanvasRect& rect, int fontSize, Color color);

    bool HasFont() const { return m_fontFile.has_value(); }

private:
    SDL_Texture* PictureTexture(std::string_view name);
    SDL_Texture* RunTexture(const std::string& text, int fontSize);
    TTF_Font* Font(int size);
    void ForgetTextsWhenMany();

    SDL_Renderer* m_renderer;
    std::filesystem::path m_artDir;
    std::optional<std::filesystem::path> m_fontFile;
    std::map<std::string, SDL_Texture*, std::less<>> m_pictures;
    std::set<std::string, std::less<>> m_missing;  // names without art, said once in the log
    std::map<int, TTF_Font*> m_fonts;
    std::map<std::tuple<std::string, int>, SDL_Texture*> m_texts;
};

}  // namespace platform
