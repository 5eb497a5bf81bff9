// Drawing level 1 into an offscreen software surface, as a frame of the game draws it.
#include "app/Game.h"
#include "platform/Fonts.h"
#include "platform/Painter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// Times one full paint of the front screen after a new game starts, drawn by a software renderer
// into an offscreen surface of the screen's pixel size at scale 1.0.
void BM_DrawLevel1(benchmark::State& state) {
    // Gives a folder path that does not exist and an environment that answers null for every name.
    md::Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    game.Click("lblNewGame");
    const md::Screen& screen = *game.Front();
    const SDL_Point size = md::platform::ScreenPixels(screen, 1.0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        md::platform::Fonts fonts;
        md::platform::Painter painter(renderer, fonts);
        for (auto _ : state) {
            painter.Paint(screen, md::platform::Viewport{});
            SDL_RenderPresent(renderer);
            // Keeps the written pixels observable so the drawing is not optimised away.
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawLevel1)->Unit(benchmark::kMicrosecond);

} // namespace
