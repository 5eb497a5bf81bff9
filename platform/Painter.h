// Paints a screen's display list with an SDL renderer: back to front, at 15 twips a pixel times
// a scale, from an origin in pixels.
#pragma once

#include "art/Pictures.h"
#include "platform/Fonts.h"
#include "ui/Dialog.h"
#include "ui/Screen.h"

#include <SDL.h>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace md::platform {

struct Viewport {
    int x = 0, y = 0;   // where the screen's top-left corner goes, in pixels
    double scale = 1.0; // 1: 15 twips a pixel
};

// The size in pixels of a screen drawn at a scale.
SDL_Point ScreenPixels(const Screen& screen, double scale);

// Where a painted dialog's buttons are, for the mouse.
struct DialogButtons {
    std::vector<std::pair<Answer, SDL_Rect>> buttons;
    std::optional<Answer> At(int x, int y) const;
};

// One object as it would be painted: where (in pixels, all it may touch) and a digest of how it
// looks. Two frames with the same records look the same.
struct Painted {
    std::uint32_t id;
    SDL_Rect rect;
    std::uint64_t look;
    bool operator==(const Painted& o) const {
        return id == o.id && look == o.look && rect.x == o.rect.x && rect.y == o.rect.y &&
               rect.w == o.rect.w && rect.h == o.rect.h;
    }
};

class Painter {
  public:
    Painter(SDL_Renderer* renderer, Fonts& fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The visible objects of a screen, back to front, as they would be painted.
    std::vector<Painted> Survey(const Screen& screen, const Viewport& view);

    // Paints the screen; with a clip, only what lies in it (the rest of the target is untouched).
    void Paint(const Screen& screen, const Viewport& view, const SDL_Rect* clip = nullptr);
    // A modal box centred over the screen painted last.
    DialogButtons PaintDialog(const Dialog& dialog);

  private:
    struct Text {
        std::string caption;
        Font font;
        Color color = 0;
        int wrap = 0, align = 0, pixels = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };

    void PaintShape(const DisplayObject& o);
    void PaintImage(const DisplayObject& o);
    void PaintLabel(const DisplayObject& o);
    void PaintControl(const DisplayObject& o);
    void PaintTextBoxLine(const DisplayObject& o, const SDL_Rect& inner);
    void PaintLine(const DisplayObject& o);
    void PaintPlaceholder(const DisplayObject& o, const SDL_Rect& box);
    void PaintText(std::uint32_t key, const std::string& caption, const Font& font, Color color, int align,
                   const SDL_Rect& box);
    // The rendered text for a key, made again only when what it shows has changed.
    const Text* RenderText(std::uint32_t key, const std::string& caption, const Font& font, Color color,
                           int align, int wrap);
    void DrawText(const Text* text, int x, int y, int maxW, int maxH);
    void Bevel(const SDL_Rect& r, bool raised);
    int Scaled(int pixels) const;
    int Unscaled(int pixels) const;
    SDL_Texture* PictureTexture(art::Picture picture);
    SDL_Texture* CircleTexture(int w, int h, const DisplayObject& o);

    int X(float twips) const;
    int Y(float twips) const;
    SDL_Rect Box(const DisplayObject& o) const;
    // Every pixel an object may touch.
    SDL_Rect Extent(const DisplayObject& o) const;
    void SetColor(Color c);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    Viewport view_;
    SDL_Point screenSize_{};
    std::array<SDL_Texture*, static_cast<int>(art::Picture::Count)> pictures_{};
    std::array<bool, static_cast<int>(art::Picture::Count)> pictureTried_{};
    std::unordered_map<std::uint32_t, Text> texts_;
    // A circle's look: its size and its colours inside and on the outline (none: all bits set).
    struct CircleKey {
        int w, h;
        Color inside, outline;
        auto operator<=>(const CircleKey&) const = default;
    };
    std::map<CircleKey, SDL_Texture*> circles_;
    // Pictures made smaller, by picture and size: a picture is averaged down once to the size it
    // is shown at; one made larger keeps its sharp pixels.
    struct ShrunkKey {
        art::Picture picture;
        int w, h;
        auto operator<=>(const ShrunkKey&) const = default;
    };
    std::map<ShrunkKey, SDL_Texture*> shrunk_;
    SDL_Texture* ShrunkTexture(art::Picture picture, int w, int h);
};

} // namespace md::platform
