// Paints a screen's display list with an SDL renderer: back to front, at 15 twips a pixel times
// a scale, from an origin in pixels.
#pragma once

#include "art/Pictures.h"
#include "platform/Fonts.h"
#include "platform/TextLayout.h"
#include "ui/Dialog.h"
#include "ui/Screen.h"

#include <SDL.h>
#include <array>
#include <map>
#include <optional>
#include <string>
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

    // The player's clear signs: a shape beside each colour that alone says something (ColorSign).
    void SetClearSigns(bool on) { clearSigns_ = on; }

  private:
    using Text = TextCache::Text;

    // Painter.cpp: where things go, labels and lines.
    int X(float twips) const;
    int Y(float twips) const;
    SDL_Rect Box(const DisplayObject& o) const;
    // Every pixel an object may touch.
    SDL_Rect Extent(const DisplayObject& o) const;
    // An object's box at full size (at a scale of 1), where its text is laid out.
    SDL_Point FullSize(const DisplayObject& o) const;
    int Scaled(int pixels) const;
    int Unscaled(int pixels) const;
    void SetColor(Color c);
    void PaintLabel(const DisplayObject& o);
    void PaintLine(const DisplayObject& o);
    // A caption in a box on the screen that is `full` pixels large at full size: wrapped there,
    // cut at the box, centred in it if so aligned.
    void PaintText(std::uint32_t key, const std::string& caption, const Font& font, Color color, int align,
                   const SDL_Rect& box, SDL_Point full);
    Text& RenderText(std::uint32_t key, const std::string& caption, const Font& font, Color color, int align,
                     int wrap);
    void DrawText(Text& text, int x, int y, Room w, Room h);
    // How large a text is on the screen, all of it.
    SDL_Point ShownSize(const Text& text) const;

    // PaintShapes.cpp: rectangles and circles.
    void PaintShape(const DisplayObject& o);
    SDL_Texture* CircleTexture(int w, int h, const DisplayObject& o);
    // A floor button's clear sign, and where it goes.
    SDL_Rect SignBox(const DisplayObject& o) const;
    void PaintSign(const DisplayObject& o);

    // PaintPictures.cpp: pictures, made smaller where shown smaller.
    static art::Picture PictureOf(const DisplayObject& o);
    void PaintImage(const DisplayObject& o);
    // `full`: the box's size at full size.
    void PaintPlaceholder(const DisplayObject& o, const SDL_Rect& box, SDL_Point full);
    SDL_Texture* PictureTexture(art::Picture picture);
    SDL_Texture* ShrunkTexture(art::Picture picture, int w, int h);

    // PaintControls.cpp: the shell's buttons, text boxes and lists.
    void PaintControl(const DisplayObject& o);
    void PaintTextBoxLine(const DisplayObject& o, const SDL_Rect& inner);
    void Bevel(const SDL_Rect& r, bool raised);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    bool clearSigns_ = false;
    Viewport view_;
    SDL_Point screenSize_{};
    TextCache texts_;
    std::array<SDL_Texture*, static_cast<int>(art::Picture::Count)> pictures_{};
    std::array<bool, static_cast<int>(art::Picture::Count)> pictureTried_{};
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
};

} // namespace md::platform
