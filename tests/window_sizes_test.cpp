// Text at every window size: each level drawn offscreen with the software renderer, as the window
// draws it, at the scale and place the window gives a screen (centred, shrunk to fit a smaller
// window, never enlarged), and each label's text looked for in its box.
#include "app/Game.h"
#include "levels/LevelLayout.h"
#include "platform/Painter.h"
#include "platform/Snapshot.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace md::platform {
namespace {

// Odd window sizes from the smallest the game is made for up to 4K; the first of them lost level
// 1's lives digit, the key-help lines stood unevenly in most.
constexpr SDL_Point kWindowSizes[] = {
    {1000, 700}, {808, 606}, {640, 480}, {1000, 744}, {1012, 759}, {990, 742}, {963, 722},  {901, 675},
    {856, 642},  {777, 583}, {750, 562}, {720, 540},  {700, 525},  {666, 500}, {1023, 767}, {3840, 2160},
};

// Where the window puts a screen in a window of w by h pixels.
Viewport PlaceIn(const Screen& screen, int w, int h) {
    const SDL_Point full = ScreenPixels(screen, 1.0);
    const double scale = std::min({1.0, static_cast<double>(w) / full.x, static_cast<double>(h) / full.y});
    const SDL_Point size = ScreenPixels(screen, scale);
    return {(w - size.x) / 2, (h - size.y) / 2, scale};
}

// A window's framebuffer, offscreen.
class Canvas {
  public:
    Canvas(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Canvas() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    // The pixels of a rectangle, row by row.
    std::vector<Uint32> Pixels(const SDL_Rect& r) const {
        SDL_RenderFlush(renderer_);
        std::vector<Uint32> pixels;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const auto* row = static_cast<const Uint32*>(surface_->pixels) + y * (surface_->pitch / 4);
            pixels.insert(pixels.end(), row + r.x, row + r.x + r.w);
        }
        return pixels;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A label's box on the screen, as the painter rounds it.
SDL_Rect BoxOf(const DisplayObject& o, const Viewport& v) {
    auto at = [&](float twips, int origin) {
        return origin + static_cast<int>(std::lround(static_cast<double>(twips) / 15.0 * v.scale));
    };
    const int x = at(o.Left, v.x), y = at(o.Top, v.y);
    return {x, y, at(o.Left + o.Width, v.x) - x, at(o.Top + o.Height, v.y) - y};
}

bool Differs(Uint32 a, Uint32 b) {
    auto channel = [](Uint32 c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > 48) return true;
    return false;
}

// A label's ink: the pixels of its box that differ from the frame painted without it, as a box
// from the label's top-left corner, and the rows of ink in the box's first `columns` columns.
// Both frames are painted whole, as a frame that repaints part of the screen may resample scaled
// text a pixel apart.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    std::vector<bool> leadRows;
    bool Any() const { return right >= 0; }
};

Ink InkOf(Painter& painter, Canvas& canvas, Screen& screen, DisplayObject& label, const Viewport& v,
          int columns) {
    const SDL_Rect box = BoxOf(label, v);
    const std::vector<Uint32> with = canvas.Pixels(box);
    label.Visible = false;
    painter.Paint(screen, v);
    label.Visible = true;
    const std::vector<Uint32> without = canvas.Pixels(box);
    Ink ink;
    ink.leadRows.resize(static_cast<std::size_t>(box.h));
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            const auto i = static_cast<std::size_t>(y * box.w + x);
            if (!Differs(with[i], without[i])) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
            if (x < columns) ink.leadRows[static_cast<std::size_t>(y)] = true;
        }
    painter.Paint(screen, v); // as it was
    return ink;
}

// The runs of rows with ink.
struct InkRun {
    int start, length;
};

std::vector<InkRun> Runs(const std::vector<bool>& rows) {
    std::vector<InkRun> runs;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (!rows[y]) continue;
        if (y == 0 || !rows[y - 1]) runs.push_back({static_cast<int>(y), 0});
        ++runs.back().length;
    }
    return runs;
}

struct Level {
    std::unique_ptr<Game> game;
    LevelScreen* screen;
};

// Level n a few seconds in, its status bar filled in.
Level StartedLevel(int n) {
    Level l{std::make_unique<Game>("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; }),
            nullptr};
    l.game->Start();
    l.game->ShowLevel(n);
    l.game->AdvanceTo(3000);
    l.screen = l.game->Level();
    return l;
}

// The labels a level shows while it is played, or once it is won (the win text in place of the
// key help).
std::vector<std::pair<const char*, DisplayObject*>> Labels(LevelScreen& s, int level, bool won) {
    s.lblWin.Caption = FindLevelLayout(level).params.winText;
    s.lblWin.Visible = won;
    s.lblCommands.Visible = !won;
    if (won) return {{"lblWin", &s.lblWin}};
    return {{"lblAirtank", &s.lblAirtank}, {"lblAirPercent", &s.lblAirPercent},
            {"lblLives", &s.lblLives},     {"lblPointscaption", &s.lblPointscaption},
            {"lblPoints", &s.lblPoints},   {"lblCommands", &s.lblCommands}};
}

class WindowSizes : public ::testing::TestWithParam<int> {
  protected:
    Fonts fonts_;
};

// The key help's lines all begin with "Ctrl-": the first few columns of each line look alike.
constexpr int kLeadColumns = 6;

TEST_P(WindowSizes, EveryLabelKeepsItsTextAndTheKeyHelpStandsEvenly) {
    Level level = StartedLevel(GetParam());
    LevelScreen& screen = *level.screen;
    const std::size_t helpLines = FindLevelLayout(GetParam()).params.commands.size();

    for (const bool won : {false, true}) {
        const auto labels = Labels(screen, GetParam(), won);
        Canvas full(1024, 768);
        Painter fullPainter(full.Renderer(), fonts_);
        const Viewport one = PlaceIn(screen, 1024, 768);
        fullPainter.Paint(screen, one);
        std::vector<Ink> expected;
        for (auto& [name, label] : labels) {
            expected.push_back(InkOf(fullPainter, full, screen, *label, one, kLeadColumns));
            ASSERT_TRUE(expected.back().Any()) << name << " shows nothing at full size";
        }

        for (const SDL_Point size : kWindowSizes) {
            Canvas canvas(size.x, size.y);
            Painter painter(canvas.Renderer(), fonts_);
            const Viewport v = PlaceIn(screen, size.x, size.y);
            painter.Paint(screen, v);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                auto& [name, label] = labels[i];
                SCOPED_TRACE(std::string(name) + " in a window of " + std::to_string(size.x) + " x " +
                             std::to_string(size.y));
                const Ink ink = InkOf(painter, canvas, screen, *label, v,
                                      static_cast<int>(std::lround(kLeadColumns * v.scale)));
                ASSERT_TRUE(ink.Any());
                // The text spans what it spans at full size, scaled: a word wrapped away or a line
                // cut off would take a character's width or a line's height (8 pixels or more).
                // Lines stand a whole number of pixels apart, up to a pixel closer each than the
                // exact scale where the box is tight.
                const bool help = label == &screen.lblCommands;
                const int closer = help ? static_cast<int>(helpLines) - 1 : 0;
                constexpr int kSlack = 4;
                const Ink& at1 = expected[i];
                EXPECT_NEAR(ink.left, at1.left * v.scale, kSlack);
                EXPECT_NEAR(ink.right, at1.right * v.scale, kSlack);
                EXPECT_NEAR(ink.top, at1.top * v.scale, kSlack);
                EXPECT_NEAR(ink.bottom, at1.bottom * v.scale, kSlack + closer);
                if (!help) continue;
                // Each line of key help starts the same whole number of pixels below the one above
                // it, and is drawn alike: none is cut.
                const std::vector<InkRun> runs = Runs(ink.leadRows);
                ASSERT_EQ(runs.size(), helpLines);
                for (std::size_t k = 1; k < runs.size(); ++k) {
                    EXPECT_EQ(runs[k].length, runs[0].length) << "line " << k + 1;
                    if (k < 2) continue;
                    EXPECT_EQ(runs[k].start - runs[k - 1].start, runs[1].start - runs[0].start)
                        << "line " << k + 1;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowSizes, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// A snapshot is opaque everywhere, text edges too.
TEST(Snapshot, IsOpaque) {
    Level level = StartedLevel(1);
    level.game->KeyDown('P', 2); // the pause box, over the level
    ASSERT_NE(level.game->OpenDialog(), nullptr);
    Fonts fonts;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("murkdelve-opaque-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WriteSnapshot(*level.screen, level.game->OpenDialog(), fonts, path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    int translucent = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if ((static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] >> 24) != 0xFF)
                ++translucent;
    SDL_FreeSurface(argb);
    EXPECT_EQ(translucent, 0);
}

} // namespace
} // namespace md::platform
