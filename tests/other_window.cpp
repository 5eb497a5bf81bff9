// Another program's window, for the window test: it opens, takes the keyboard focus from the game,
// and closes when asked.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("other", 0, 0, 200, 100, 0);
    if (!window) return 1;
    for (bool running = true; running;) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) running = false;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
