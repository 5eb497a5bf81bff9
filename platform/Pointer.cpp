/*
 * Holds two cursors, each created once: an invisible one and the system arrow. The invisible one
 * is made from the game's pointer picture, or from a cleared 32 by 32 surface when that picture
 * cannot be read. Show picks between them and sets it only when it is not already the current
 * cursor.
 */
#include "platform/Pointer.h"

#include "art/Pictures.h"
#include "platform/Pictures.h"

namespace md::platform {

namespace {

SDL_Cursor* InvisiblePointer() {
    SDL_Surface* s = LoadXpm(art::PointerXpm());
    if (!s) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0);
    }
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, 0, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return c;
}

} // namespace

Pointer::Pointer()
    : invisible_(InvisiblePointer()), arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

Pointer::~Pointer() {
    if (invisible_) SDL_FreeCursor(invisible_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

void Pointer::Show(bool hidden) {
    // When the invisible cursor could not be made, the arrow is shown even while hidden.
    SDL_Cursor* want = hidden && invisible_ ? invisible_ : arrow_;
    if (want && SDL_GetCursor() != want) SDL_SetCursor(want);
}

} // namespace md::platform
