/*
 * Draws onto an SDL renderer from textures cached by name, or by text and size. Picture loads a
 * PNG on first use and remembers names that failed; Text splits its markup into lines of runs,
 * gets a white texture for each run, measures the lines, then draws them centred. The renderer is
 * borrowed and must outlive the painter, whose textures belong to it.
 */
#include "platform/render/Painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/DebugLog.h"
#include "platform/ui/ColorMarkup.h"

namespace platform {

namespace {

constexpr size_t kMostTexts = 1024;  // text textures kept before they are all made afresh

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_FRect ToSdl(const CanvasRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The modulation stays on the texture, and cached textures are shared between draws, so it has to
// be set before each copy.
void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

struct Piece {
    SDL_Texture* texture;
    Color color;
    int width;
    int height;
};

// The runs of the markup, split at line breaks.
std::vector<std::vector<TextRun>> Lines(std::string_view markup) {
    // Starts with one line, so text without a break has a line to go to. A run of "ab", two breaks
    // and "cd" gives three lines, the middle one without runs.
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : ParseColorMarkup(markup)) {
        size_t start = 0;
        for (size_t end = run.text.find('\n'); end != std::string::npos; end = run.text.find('\n', start)) {
            if (end > start) lines.back().push_back({run.text.substr(start, end - start), run.color});
            lines.emplace_back();
            start = end + 1;
        }
        if (start < run.text.size()) lines.back().push_back({run.text.substr(start), run.color});
    }
    return lines;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::filesystem::path artDir, std::filesystem::path fontFile)
    : m_renderer(renderer), m_artDir(std::move(artDir)) {
    if (std::filesystem::exists(fontFile)) {
        // Without a font file m_fontFile stays empty, which makes HasFont false and Text return at
        // once.
        m_fontFile = std::move(fontFile);
    } else {
        DebugLog::Write("window: the font " + fontFile.string() + " is missing; labels are not drawn");
    }
}

Painter::~Painter() {
    for (auto& [name, texture] : m_pictures) SDL_DestroyTexture(texture);
    for (auto& [key, texture] : m_texts) SDL_DestroyTexture(texture);
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
}

void Painter::Clip(const std::optional<CanvasRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                        static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

SDL_Texture* Painter::PictureTexture(std::string_view name) {
    if (const auto found = m_pictures.find(name); found != m_pictures.end()) return found->second;
    // A failed name is not tried again, so art added later is not picked up by this painter.
    if (m_missing.count(name) != 0) return nullptr;
    const std::filesystem::path file = m_artDir / (std::string(name) + ".png");
    SDL_Texture* texture = IMG_LoadTexture(m_renderer, file.c_str());
    if (texture == nullptr) {
        DebugLog::Write("window: no art for \"" + std::string(name) + "\" (" + file.string() + ")");
        m_missing.emplace(name);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return m_pictures.emplace(std::string(name), texture).first->second;
}

bool Painter::Picture(std::string_view name, const CanvasRect& rect, Color tint, float fill) {
    SDL_Texture* texture = PictureTexture(name);
    if (texture == nullptr) return false;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Source and target are cut by the same share, so the picture is cropped and not squeezed:
    // fill 0.25 of a 200 pixel picture in a rect 100 wide copies 50 pixels onto 25.
    const float part = std::clamp(fill, 0.0f, 1.0f);
    const SDL_Rect source{0, 0, static_cast<int>(std::lround(static_cast<float>(width) * part)), height};
    const SDL_FRect target{rect.x, rect.y, rect.width * part, rect.height};
    Tint(texture, tint);
    SDL_RenderCopyF(m_renderer, texture, &source, &target);
    return true;
}

void Painter::Fill(const CanvasRect& rect, Color color) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    const SDL_FRect target = ToSdl(rect);
    SDL_RenderFillRectF(m_renderer, &target);
}

TTF_Font* Painter::Font(int size) {
    if (const auto found = m_fonts.find(size); found != m_fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(m_fontFile->c_str(), size);
    if (font == nullptr) DebugLog::Write(std::string("window: cannot open the font: ") + TTF_GetError());
    // A failed open is kept as nullptr, so it is logged once for each size.
    return m_fonts.emplace(size, font).first->second;
}

// Runs before each insertion, so the cache never holds more than 1024 textures. It empties whole,
// since no record of use is kept.
void Painter::ForgetTextsWhenMany() {
    if (m_texts.size() < kMostTexts) return;
    for (auto& [key, texture] : m_texts) SDL_DestroyTexture(texture);
    m_texts.clear();
}

// Colour is left out of the key: the run is rendered white and Tint multiplies the wanted colour
// in, so one texture serves every colour.
SDL_Texture* Painter::RunTexture(const std::string& text, int fontSize) {
    const auto key = std::make_tuple(text, fontSize);
    if (const auto found = m_texts.find(key); found != m_texts.end()) return found->second;
    ForgetTextsWhenMany();
    TTF_Font* font = Font(fontSize);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return m_texts.emplace(key, texture).first->second;
}

// Works in two passes, because centring needs the height of all lines before the first is drawn.
void Painter::Text(std::string_view markup, const CanvasRect& rect, int fontSize, Color color) {
    if (!m_fontFile || fontSize <= 0) return;
    std::vector<std::vector<Piece>> lines;
    int totalHeight = 0;
    for (const std::vector<TextRun>& runs : Lines(markup)) {
        std::vector<Piece>& line = lines.emplace_back();
        // A line without runs still takes the font's line height.
        int lineHeight = TTF_FontLineSkip(Font(fontSize));
        for (const TextRun& run : runs) {
            SDL_Texture* texture = RunTexture(run.text, fontSize);
            if (texture == nullptr) continue;
            // The alpha of the whole text scales a run's own: 0.5 on 0.5 gives 0.25, so fading the
            // text fades its coloured runs too.
            Piece piece{texture, run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * color.a} : color, 0, 0};
            SDL_QueryTexture(texture, nullptr, nullptr, &piece.width, &piece.height);
            lineHeight = std::max(lineHeight, piece.height);
            line.push_back(piece);
        }
        totalHeight += lineHeight;
    }
    // 40 pixels of text in a rect 100 high start 30 down; text taller than the rect spills over
    // equally at top and bottom.
    float y = rect.y + (rect.height - static_cast<float>(totalHeight)) / 2;
    for (const std::vector<Piece>& line : lines) {
        int width = 0;
        // Has to be measured as in the first pass, or the lines drift from the centre.
        int height = TTF_FontLineSkip(Font(fontSize));
        for (const Piece& piece : line) {
            width += piece.width;
            height = std::max(height, piece.height);
        }
        const float narrow = width > 0 && static_cast<float>(width) > rect.width ? rect.width / static_cast<float>(width) : 1;
        float x = rect.x + (rect.width - static_cast<float>(width) * narrow) / 2;
        for (const Piece& piece : line) {
            const SDL_FRect target{x, y, static_cast<float>(piece.width) * narrow, static_cast<float>(piece.height)};
            Tint(piece.texture, piece.color);
            SDL_RenderCopyF(m_renderer, piece.texture, nullptr, &target);
            x += target.w;
        }
        y += static_cast<float>(height);
    }
}

}  // namespace platform
