// What the player's settings do to the picture, drawn offscreen as the window draws it: level 5's
// floor buttons with clear signs (an arrow over the ready one, a cross over the spent one, nothing
// else changed, and nothing at all with the setting off), and the scale a screen is shown at.
#include "app/Game.h"
#include "platform/Canvas.h"
#include "platform/Painter.h"
#include "platform/Snapshot.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace md::platform {
namespace {

// A window's framebuffer, offscreen.
class Frame {
  public:
    Frame(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Frame() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    std::vector<Uint32> Pixels() const {
        SDL_RenderFlush(renderer_);
        std::vector<Uint32> pixels;
        for (int y = 0; y < h_; ++y) {
            const auto* row = static_cast<const Uint32*>(surface_->pixels) + y * (surface_->pitch / 4);
            pixels.insert(pixels.end(), row, row + w_);
        }
        return pixels;
    }
    bool White(int x, int y) const {
        return (Pixels()[static_cast<std::size_t>(y * w_ + x)] & 0xFFFFFF) == 0xFFFFFF;
    }
    int Width() const { return w_; }

  private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Level 5 as it starts: the left button red (spent), the right one green (ready).
struct Level5 {
    Level5() {
        game->Start();
        game->ShowLevel(5);
        game->AdvanceTo(3000);
    }
    LevelScreen& Screen() { return *game->Level(); }
    std::unique_ptr<Game> game =
        std::make_unique<Game>("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
};

std::vector<Uint32> Painted(Level5& level, Fonts& fonts, bool signs, const Viewport& view, Frame& frame) {
    Painter painter(frame.Renderer(), fonts);
    painter.SetClearSigns(signs);
    painter.Paint(level.Screen(), view);
    return frame.Pixels();
}

// The square above a button where its sign goes, as the painter places it.
SDL_Rect SignSquare(const DisplayObject& button, const Viewport& v) {
    auto at = [&](float twips) { return static_cast<int>(std::lround(twips / 15.0 * v.scale)); };
    const int x = v.x + at(button.Left), y = v.y + at(button.Top),
              w = at(button.Left + button.Width) - at(button.Left);
    const int size = std::max(5, static_cast<int>(std::lround(15 * v.scale))) | 1;
    const int gap = std::max(1, static_cast<int>(std::lround(3 * v.scale)));
    return {x + (w - size) / 2, y - gap - size, size, size};
}

// An arrow pointing down: a shaft down the middle, the head full width under it, its point alone
// on the bottom row, and the top corners empty.
void ExpectArrow(const Frame& f, const SDL_Rect& s) {
    const int mid = s.x + s.w / 2;
    for (int y = s.y; y < s.y + s.h; ++y)
        EXPECT_TRUE(f.White(mid, y)) << "the arrow's middle, row " << y - s.y;
    EXPECT_FALSE(f.White(s.x, s.y));
    EXPECT_FALSE(f.White(s.x + s.w - 1, s.y));
    EXPECT_TRUE(f.White(s.x, s.y + s.h / 2));
    EXPECT_TRUE(f.White(s.x + s.w - 1, s.y + s.h / 2));
    EXPECT_FALSE(f.White(mid - 1, s.y + s.h - 1));
    EXPECT_FALSE(f.White(mid + 1, s.y + s.h - 1));
}

// A cross: all four corners and the middle, none of the middles of the sides.
void ExpectCross(const Frame& f, const SDL_Rect& s) {
    const int right = s.x + s.w - 1, bottom = s.y + s.h - 1, mx = s.x + s.w / 2, my = s.y + s.h / 2;
    for (const SDL_Point p : {SDL_Point{s.x, s.y}, {right, s.y}, {s.x, bottom}, {right, bottom}, {mx, my}})
        EXPECT_TRUE(f.White(p.x, p.y)) << "the cross at " << p.x - s.x << "," << p.y - s.y;
    for (const SDL_Point p : {SDL_Point{mx, s.y}, {mx, bottom}, {s.x, my}, {right, my}})
        EXPECT_FALSE(f.White(p.x, p.y)) << "no cross at " << p.x - s.x << "," << p.y - s.y;
}

bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

class ClearSigns : public ::testing::Test {
  protected:
    Fonts fonts;
};

TEST_F(ClearSigns, OffEveryPixelIsAsDesignedOnTheButtonsSayReadyAndSpentByShape) {
    Level5 level;
    LevelScreen& screen = level.Screen();
    ASSERT_EQ(screen.shpButton.Count(), 2);
    ASSERT_EQ(screen.shpButton[0].FillColor, colors::Red);
    ASSERT_EQ(screen.shpButton[1].FillColor, colors::Green);
    for (const SDL_Point size : {SDL_Point{1024, 768}, SDL_Point{640, 480}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const Viewport v = PlaceScreen(screen, size.x, size.y, false);
        Frame frame(size.x, size.y);
        // Off: the picture of objects that have no sign at all.
        const std::vector<Uint32> off = Painted(level, fonts, false, v, frame);
        for (DisplayObject& b : screen.shpButton) b.ColorSign = false;
        const std::vector<Uint32> designed = Painted(level, fonts, true, v, frame);
        for (DisplayObject& b : screen.shpButton) b.ColorSign = true;
        EXPECT_EQ(off, designed);

        // On: an arrow over the green button, a cross over the red, and nothing else changed.
        const std::vector<Uint32> on = Painted(level, fonts, true, v, frame);
        const SDL_Rect spent = SignSquare(screen.shpButton[0], v), ready = SignSquare(screen.shpButton[1], v);
        ExpectCross(frame, spent);
        ExpectArrow(frame, ready);
        for (std::size_t i = 0; i < on.size(); ++i) {
            const int x = static_cast<int>(i) % size.x, y = static_cast<int>(i) / size.x;
            if (on[i] != off[i]) {
                ASSERT_TRUE(Inside(spent, x, y) || Inside(ready, x, y)) << x << "," << y;
            }
        }
        if (size.x == 1024) SavePng(frame.Surface(), "clear-signs-level5.png");

        // The miner steps on the green button: the signs change places with the colours.
        std::swap(screen.shpButton[0].FillColor, screen.shpButton[1].FillColor);
        Painted(level, fonts, true, v, frame);
        ExpectArrow(frame, spent);
        ExpectCross(frame, ready);
        if (size.x == 1024) SavePng(frame.Surface(), "clear-signs-level5-stepped.png");
        std::swap(screen.shpButton[0].FillColor, screen.shpButton[1].FillColor);
    }
}

TEST_F(ClearSigns, TheRunnersSnapshotShowsThemWhenAsked) {
    Level5 level;
    const std::string with = ::testing::TempDir() + "signs-on.png",
                      without = ::testing::TempDir() + "signs-off.png";
    ASSERT_TRUE(WriteSnapshot(level.Screen(), nullptr, fonts, with, true));
    ASSERT_TRUE(WriteSnapshot(level.Screen(), nullptr, fonts, without));
    std::ifstream a(with, std::ios::binary), b(without, std::ios::binary);
    const std::string pa{std::istreambuf_iterator<char>(a), {}}, pb{std::istreambuf_iterator<char>(b), {}};
    EXPECT_FALSE(pa.empty());
    EXPECT_NE(pa, pb);
}

TEST(Scale, AsDesignedOrTheLargestWholeFactorThatFitsAndSmallerOnlyToFit) {
    Level5 level;
    const Screen& screen = level.Screen(); // 1024 x 768 at full size
    struct Case {
        int w, h;
        bool whole;
        double scale;
        int x, y;
    };
    const Case cases[] = {
        {3840, 2160, false, 1.0, 1408, 696}, // today on a 4K desktop: a quarter of the width
        {3840, 2160, true, 2.0, 896, 312},     {2048, 1536, true, 2.0, 0, 0},
        {2047, 1536, true, 1.0, 511, 384},     {1024, 768, true, 1.0, 0, 0},
        {800, 600, false, 800.0 / 1024, 0, 0}, // smaller: shrunk to fit, either way
        {800, 600, true, 800.0 / 1024, 0, 0},
    };
    for (const Case& c : cases) {
        const Viewport v = PlaceScreen(screen, c.w, c.h, c.whole);
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << " x " << c.h;
        EXPECT_EQ(v.x, c.x) << c.w << " x " << c.h;
        EXPECT_EQ(v.y, c.y) << c.w << " x " << c.h;
    }
}

} // namespace
} // namespace md::platform
