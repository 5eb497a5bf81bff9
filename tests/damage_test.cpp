// Which parts of the window a frame paints again.
#include "platform/Damage.h"

#include <gtest/gtest.h>

// SDL's rectangles are plain C structs.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
    // EXPECT_EQ on vectors of SDL_Rect needs this. Defined at global scope, it is found by
    // argument-dependent lookup alongside the C struct.
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

namespace md::platform {
namespace {

class DamageTest : public ::testing::Test {
  protected:
    // Every test starts from this recorded frame: a 1280x1024 window showing two objects.
    DamageTest() {
        shown.front = &screen;
        shown.size = {1280, 1024};
        shown.objects = {{1, {100, 100, 20, 30}, 7}, {2, {400, 400, 50, 10}, 9}};
        damage.Shown(shown);
    }

    Screen screen{"frmLevel1", 15360, 11520, 0};
    Screen other{"frmMenu", 7215, 5895, 0};
    Picture shown;
    Damage damage;
};

TEST_F(DamageTest, AFirstFrameIsPaintedWhole) {
    Damage fresh;
    // A Damage that has been shown nothing has no earlier frame to compare, so it asks for a full
    // repaint.
    EXPECT_TRUE(fresh.Compare(shown).whole);
}

TEST_F(DamageTest, NothingChangedNothingToPaint) {
    const Damage::Repaint r = damage.Compare(shown);
    EXPECT_TRUE(r.Nothing());
}

TEST_F(DamageTest, AMovedSpriteDirtiesItsOldAndItsNewBox) {
    Picture now = shown;
    now.objects[1].rect = {600, 400, 50, 10};
    const Damage::Repaint r = damage.Compare(now);
    ASSERT_FALSE(r.whole);
    // 200 px apart, the old and new boxes stay separate, old first.
    EXPECT_EQ(r.rects, (std::vector<SDL_Rect>{{400, 400, 50, 10}, {600, 400, 50, 10}}));
    // A small step: the two boxes are painted as one.
    now.objects[1].rect = {404, 400, 50, 10};
    // Boxes at x 400..450 and 404..454 join into x 400, width 54.
    EXPECT_EQ(damage.Compare(now).rects, (std::vector<SDL_Rect>{{400, 400, 54, 10}}));
}

TEST_F(DamageTest, ALookChangedInPlaceAnObjectShownOrHidden) {
    Picture now = shown;
    now.objects[0].look = 8;
    EXPECT_EQ(damage.Compare(now).rects, (std::vector<SDL_Rect>{{100, 100, 20, 30}}));
    now = shown;
    now.objects.erase(now.objects.begin());
    // A removed object dirties the box it last had, and an added one dirties its new box.
    EXPECT_EQ(damage.Compare(now).rects, (std::vector<SDL_Rect>{{100, 100, 20, 30}}));
    now = shown;
    now.objects.push_back({3, {900, 50, 5, 5}, 1});
    EXPECT_EQ(damage.Compare(now).rects, (std::vector<SDL_Rect>{{900, 50, 5, 5}}));
}

TEST_F(DamageTest, ANewSceneIsPaintedWhole) {
    struct Case {
        const char* what;
        void (*change)(Picture&, const Screen&);
    };
    const Case cases[] = {
        {"the window resized",
         [](Picture& p, const Screen&) {
             p.size = {1024, 768};
         }},
        {"another screen in front", [](Picture& p, const Screen& o) { p.front = &o; }},
        {"the screen shrunk to fit", [](Picture& p, const Screen&) { p.view.scale = 0.5; }},
        {"a box opened", [](Picture& p, const Screen&) { p.dialog = "Paused\nResume?\n1"; }},
    };
    for (const Case& c : cases) {
        Picture now = shown;
        c.change(now, other);
        // Each change touches the frame rather than an object (size, front screen, view scale,
        // open dialog), and each one forces a whole repaint.
        EXPECT_TRUE(damage.Compare(now).whole) << c.what;
    }
    // And after the window lost its picture, even with nothing changed.
    damage.Invalidate();
    // Invalidate forces a whole repaint even of an identical picture, until Shown records it
    // again.
    EXPECT_TRUE(damage.Compare(shown).whole);
    damage.Shown(shown);
    EXPECT_TRUE(damage.Compare(shown).Nothing());
}

TEST(Merge, RectanglesCloseTogetherBecomeOneAndFarApartStayApart) {
    const std::vector<SDL_Rect> merged =
        Merge({{0, 0, 10, 10}, {15, 0, 10, 10}, {100, 100, 5, 5}, {30, 0, 4, 4}});
    // The 5 px gaps join the first, second and fourth boxes into x 0..34, height 10. The box at
    // 100,100 stays on its own.
    EXPECT_EQ(merged, (std::vector<SDL_Rect>{{0, 0, 34, 10}, {100, 100, 5, 5}}));
}

} // namespace
} // namespace md::platform
