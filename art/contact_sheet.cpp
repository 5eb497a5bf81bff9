// Lays every picture, the window icon and the pointer side by side on a dark grey sheet, each at
// its own size and, below it, stretched into its box on the level screens the way the game
// shows it (nearest neighbour), and saves the sheet as a PNG.

#include "art/Pictures.h"
#include "ui/Units.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using md::art::Picture;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Decode(const char* const* xpm) {
    Surface raw{IMG_ReadXPMFromArray(const_cast<char**>(xpm))};
    if (!raw) return nullptr;
    return Surface{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
}

// The box each picture is stretched into on the level screens, in pixels (twips / kTwipsPerPixel);
// 0 x 0 for pictures shown only at their own size.
SDL_Point ScreenBox(Picture p) {
    switch (p) {
    case Picture::Bat1:
    case Picture::Bat2:
        return {73, 17};
    case Picture::LockedDoor:
    case Picture::OpenDoorway:
        return {49, 73};
    case Picture::Key:
        return {49, 25};
    case Picture::Airtank:
        return {25, 49};
    case Picture::BatKing1:
    case Picture::BatKing2:
        return {745, 73};
    case Picture::Crown:
        return {52, 49};
    case Picture::Stalactite:
        return {0, 0};
    default:
        return {25, 41}; // the miner
    }
}

struct Tile {
    Surface image;
    SDL_Point box; // the screen-size copy, or 0 x 0
};

// The Bat King as level 5 shows him: his box 745 x 73 at Top 1680, the crown's 52 x 49 at
// Top 1350 and 4980 twips right of his Left, drawn over him.
Surface KingWearingCrown() {
    const Surface king = Decode(md::art::Info(Picture::BatKing1).xpm);
    const Surface crown = Decode(md::art::Info(Picture::Crown).xpm);
    const int above = (1680 - 1350) / md::kTwipsPerPixel;
    Surface scene{SDL_CreateRGBSurfaceWithFormat(0, 745, above + 73, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_FillRect(scene.get(), nullptr, SDL_MapRGB(scene->format, 0x10, 0x10, 0x30));
    SDL_Rect kingBox{0, above, 745, 73};
    SDL_BlitScaled(king.get(), nullptr, scene.get(), &kingBox);
    SDL_Rect crownBox{4980 / md::kTwipsPerPixel, 0, 52, 49};
    SDL_BlitScaled(crown.get(), nullptr, scene.get(), &crownBox);
    return scene;
}

constexpr int kGap = 12;
constexpr int kSheetWidth = 1400;

void Frame(SDL_Surface* sheet, SDL_Rect r, Uint32 colour) {
    SDL_Rect edges[] = {{r.x - 1, r.y - 1, r.w + 2, 1},
                        {r.x - 1, r.y + r.h, r.w + 2, 1},
                        {r.x - 1, r.y, 1, r.h},
                        {r.x + r.w, r.y, 1, r.h}};
    SDL_FillRects(sheet, edges, 4, colour);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    std::vector<Tile> tiles;
    for (int i = 1; i < static_cast<int>(Picture::Count); ++i) {
        const auto p = static_cast<Picture>(i);
        tiles.push_back({Decode(md::art::Info(p).xpm), ScreenBox(p)});
    }
    tiles.push_back({Decode(md::art::WindowIconXpm()), {16, 16}});
    tiles.push_back({Decode(md::art::PointerXpm()), {0, 0}});
    for (const Tile& t : tiles) {
        if (!t.image) {
            std::fprintf(stderr, "a picture does not decode: %s\n", IMG_GetError());
            return 1;
        }
    }
    tiles.push_back({KingWearingCrown(), {0, 0}});

    // Shelf layout: tiles left to right, a new row when the sheet is full.
    std::vector<SDL_Point> at;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Tile& t : tiles) {
        const int w = std::max(t.image->w, t.box.x);
        const int h = t.image->h + (t.box.y > 0 ? kGap + t.box.y : 0);
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        at.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight + kGap;

    Surface sheet{SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!sheet) {
        std::fprintf(stderr, "no sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 0x38, 0x38, 0x3c));
    const Uint32 frame = SDL_MapRGB(sheet->format, 0x60, 0x60, 0x68);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        SDL_Rect own{at[i].x, at[i].y, t.image->w, t.image->h};
        Frame(sheet.get(), own, frame);
        SDL_BlitSurface(t.image.get(), nullptr, sheet.get(), &own);
        if (t.box.x > 0) {
            SDL_Rect box{at[i].x, at[i].y + t.image->h + kGap, t.box.x, t.box.y};
            Frame(sheet.get(), box, frame);
            SDL_BlitScaled(t.image.get(), nullptr, sheet.get(), &box);
        }
    }
    if (IMG_SavePNG(sheet.get(), argv[1]) != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    return 0;
}
