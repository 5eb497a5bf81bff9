// Text as labels, controls and boxes show it: laid out and rendered at full size (15 twips a
// pixel), so that it wraps where it would on a full-size screen whatever the window's size, then
// drawn at the screen's scale with its rows an even whole number of pixels apart.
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

// The room a text has in one direction, in pixels: at full size, and on the screen at its scale.
struct Room {
    int full = 0, shown = 0;
};

// A room with no end: the text's own size.
inline constexpr Room kAnyRoom{1 << 24, 1 << 24};

// Which columns of a text `width` pixels wide at full size are drawn (`src`, from the left), and
// how wide they are on the screen (`dst`). A text that fits its room at full size keeps every
// column at every scale: it is squeezed by the pixel that rounding may take from its room, never
// cut.
struct Columns {
    int src, dst;
};
Columns ScaledColumns(int width, double scale, Room room);

// A band of rows of a text as drawn: rows srcY to srcY + srcH of the text at full size go to rows
// dstY to dstY + dstH below the place it is drawn.
struct Band {
    int srcY, srcH, dstY, dstH;
};

// How a text drawn at a scale stands: its bands, and how much of it is shown.
struct ScaledRows {
    std::vector<Band> bands;
    int shown = 0; // rows on the screen, from the top
};

// How a text of `rows` rows standing `pitch` pixels apart, `height` pixels high in all at full size
// (its last row keeps its whole height), is drawn at a scale: one band a row, each made as many
// whole pixels high as the others, so that its lines stand evenly at any scale; what its last row
// holds below the pitch follows as a band of its own. What lies beyond the room at full size is
// not shown, nor what lies beyond the room on the screen; where rounding would push some of the
// ink that shows at full size (its top `inked` rows) out of the room, the rows stand closer, a
// pixel at a time.
ScaledRows ScaleRows(int rows, int pitch, int height, int inked, double scale, Room room);

// Rendered text by key (a display object's id, or a key of the painter's own), made again only
// when what it shows has changed.
class TextCache {
  public:
    struct Text {
        std::string caption;
        Font font;
        Color color = 0;
        int wrap = 0, align = 0, pixels = 0;
        SDL_Surface* surface = nullptr; // at full size; none when there is nothing to show
        SDL_Texture* texture = nullptr; // the same, to draw
        int w = 0, h = 0;
        int rows = 0, pitch = 0; // its rows, and how far apart they stand at full size
        int inked = 0;           // the rows from the top down to its last ink
        bool used = false;
        // The text as last drawn at a scale other than 1, made again when the scale or the room
        // changes: drawn pixel for pixel, so that a frame that repaints part of it draws the same.
        SDL_Texture* shown = nullptr;
        double shownScale = 0;
        Room shownW, shownH;
        int shownHeight = 0;
    };

    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The caption laid out at full size, each line wrapped at words at `wrap` pixels.
    Text& Render(std::uint32_t key, const std::string& caption, const Font& font, Color color, int align,
                 int wrap);

    // Draws the text at a scale with its top-left corner at (x, y), within a room w by h.
    void Draw(Text& text, int x, int y, double scale, Room w, Room h);

    // A whole frame begins: text that was not shown in the last one (its object gone or hidden)
    // is let go; what shows again is made again.
    void NewFrame();

  private:
    static void Free(Text& text);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::uint32_t, Text> texts_;
};

} // namespace md::platform
