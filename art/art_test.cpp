/*
 * Decodes every compiled-in picture with SDL_image into ARGB8888 surfaces and checks it. Each
 * catalogue picture must decode at its listed size and be fully opaque. Each left-facing miner
 * pose must mirror its right-facing twin. The icon must be 64 by 64 and opaque at its corner, and
 * the pointer 32 by 32 and fully transparent. Surfaces live in unique_ptrs that free them through
 * SurfaceFree.
 */
#include "art/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

using md::art::Info;
using md::art::Picture;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes XPM lines the way the game does and returns them as ARGB8888.
Surface Decode(const char* const* xpm) {
    // A null xpm yields an empty Surface, so the callers' ASSERT_TRUE fails instead of decoding
    // nothing.
    if (xpm == nullptr) return nullptr;
    // IMG_ReadXPMFromArray takes char**, hence the const_cast.
    Surface raw{IMG_ReadXPMFromArray(const_cast<char**>(xpm))};
    if (!raw) return nullptr;
    // The conversion gives one 32-bit word per pixel with alpha in the top byte, which is what
    // Pixel and the ">> 24" checks rely on.
    return Surface{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
}

// The pitch is in bytes; dividing by 4 gives words per row, which holds only for the 32-bit
// surfaces Decode returns.
Uint32 Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

class EveryPicture : public testing::TestWithParam<int> {};

TEST_P(EveryPicture, DecodesOpaqueAtItsCatalogueSize) {
    const auto& info = Info(static_cast<Picture>(GetParam()));
    const Surface s = Decode(info.xpm);
    ASSERT_TRUE(s) << info.title << ": " << IMG_GetError();
    EXPECT_EQ(s->w, info.width) << info.title;
    EXPECT_EQ(s->h, info.height) << info.title;
    // Black backgrounds belong to the pictures: nothing is see-through.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            ASSERT_EQ(Pixel(s.get(), x, y) >> 24, 0xffu) << info.title << " at " << x << "," << y;
}

// The range starts at MinerStill, skipping None and its null xpm, and ends before Count.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryPicture,
                         testing::Range(static_cast<int>(Picture::MinerStill),
                                        static_cast<int>(Picture::Count)),
                         [](const testing::TestParamInfo<int>& p) {
                             // Test names from the titles, letters and digits only.
                             std::string name;
                             // Keeps only letters and digits, so "BATKING2 copy" becomes
                             // "BATKING2copy".
                             for (const char* c = Info(static_cast<Picture>(p.param)).title; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             // The stalactite's title is empty, leaving no name to build from.
                             return name.empty() ? std::string("Stalactite") : name;
                         });

// Each facing-left pose is its twin's mirror image, trimmed by a row or column where the
// catalogue makes it a little smaller; equal sizes must match exactly.
TEST(MinerPoses, LeftPoseIsTheMirrorOfTheRightOne) {
    const struct {
        Picture right, left;
    } pairs[] = {
        {Picture::MinerStill, Picture::MinerStillLeft},
        {Picture::MinerMove, Picture::MinerMoveLeft},
        {Picture::MinerJump, Picture::MinerJumpLeft},
        {Picture::MinerDeathRight, Picture::MinerDeathLeft},
    };
    for (const auto& pair : pairs) {
        const Surface r = Decode(Info(pair.right).xpm);
        const Surface l = Decode(Info(pair.left).xpm);
        ASSERT_TRUE(r && l) << Info(pair.left).title;
        const int spareW = r->w - l->w, spareH = r->h - l->h;
        // Left poses may be at most two pixels narrower or shorter than the right ones.
        ASSERT_TRUE(spareW >= 0 && spareW <= 2 && spareH >= 0 && spareH <= 2) << Info(pair.left).title;
        bool found = false;
        // Tries each offset of the smaller image inside the larger until one matches.
        for (int dy = 0; dy <= spareH && !found; ++dy) {
            for (int dx = 0; dx <= spareW && !found; ++dx) {
                bool same = true;
                for (int y = 0; y < l->h && same; ++y)
                    for (int x = 0; x < l->w && same; ++x)
                        same = Pixel(l.get(), x, y) == Pixel(r.get(), r->w - 1 - (x + dx), y + dy);
                found = same;
            }
        }
        EXPECT_TRUE(found) << Info(pair.left).title << " is not the mirror of " << Info(pair.right).title;
    }
}

TEST(WindowIcon, IsOpaque64By64) {
    const Surface s = Decode(md::art::WindowIconXpm());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(s->h, 64);
    // Only the top-left pixel's alpha is checked.
    EXPECT_EQ(Pixel(s.get(), 0, 0) >> 24, 0xffu);
}

TEST(Pointer, Is32By32AndFullyTransparent) {
    const Surface s = Decode(md::art::PointerXpm());
    ASSERT_TRUE(s) << IMG_GetError();
    ASSERT_EQ(s->w, 32);
    ASSERT_EQ(s->h, 32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_EQ(Pixel(s.get(), x, y) >> 24, 0u) << x << "," << y;
}

} // namespace
