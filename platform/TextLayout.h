// Text as labels, controls and boxes show it: laid out and rendered at full size (15 twips a
// pixel), so that it wraps where it would on a full-size screen, then drawn at the screen's scale.
#pragma once

#include "platform/Fonts.h"
#include "ui/DisplayObject.h"

#include <SDL.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace md::platform {

// The lines of a caption: CR LF (or LF alone) starts a new one; an empty caption is one empty line.
std::vector<std::string> CaptionLines(const std::string& caption);

// Rendered text by key (a display object's id, or a key of the painter's own), made again only
// when what it shows has changed.
class TextCache {
  public:
    struct Text {
        std::string caption;
        Font font;
        Color color = 0;
        int wrap = 0, align = 0, pixels = 0;
        SDL_Texture* texture = nullptr; // none when there is nothing to show
        int w = 0, h = 0;               // at full size
        bool used = false;
    };

    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The caption laid out at full size, each line wrapped at words at `wrap` pixels; `pixels` is
    // the font's size on the screen, which a new scale changes.
    const Text& Render(std::uint32_t key, const std::string& caption, const Font& font, Color color,
                       int align, int wrap, int pixels);

    // A whole frame begins: text that was not shown in the last one (its object gone or hidden)
    // is let go; what shows again is made again.
    void NewFrame();

  private:
    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::uint32_t, Text> texts_;
};

} // namespace md::platform
