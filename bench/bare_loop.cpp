// The yardstick for the game's window: a bare SDL program that only clears and presents a window
// of the desktop's size through SDL's accelerated (GL) renderer, 60 times a second, until killed.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Rect desktop{0, 0, 1280, 1024};
    SDL_GetDisplayBounds(0, &desktop);
    SDL_Window* window = SDL_CreateWindow("bare", desktop.x, desktop.y, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    Uint64 next = SDL_GetTicks64();
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0xC0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        next += 16;
        const Uint64 now = SDL_GetTicks64();
        if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
