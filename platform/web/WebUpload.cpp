// Sends what changed to the page's canvas. SDL's own browser framebuffer copies the whole picture
// into the canvas each time; here only the changed rectangles are copied and drawn.
#include "platform/Upload.h"

#include <emscripten.h>

namespace md::platform {

namespace {

// Copies the rectangle (x, y, w, h) of the window's pixels (`pitch` bytes a row; SDL's browser
// framebuffer is XBGR8888, red first in memory, as the canvas has it) into the canvas's image,
// opaque, then draws that part of it.
// clang-format off
EM_JS(void, DrawRect, (const void* pixels, int width, int height, int pitch, int x, int y, int w, int h), {
    const canvas = Module["canvas"];
    let c = Module["mdCanvas"];
    if (!c || c.canvas !== canvas || c.image.width !== width || c.image.height !== height) {
        const ctx = canvas.getContext("2d", {alpha: false});
        const image = ctx.createImageData(width, height);
        c = Module["mdCanvas"] = {canvas, ctx, image, data: new Uint32Array(image.data.buffer)};
    }
    const data = c.data;
    const heap = HEAPU32;
    const stride = pitch >> 2;
    for (let row = y; row < y + h; row++) {
        let from = (pixels >> 2) + row * stride + x;
        let to = row * width + x;
        for (let end = to + w; to < end; to++, from++) {
            data[to] = heap[from] | 0xff000000;
        }
    }
    c.ctx.putImageData(c.image, 0, 0, x, y, w, h);
    if (!Module["firstFrame"]) Module["firstFrame"] = performance.now(); // for the page's measures
});
// clang-format on

} // namespace

void SendToScreen(SDL_Window*, SDL_Surface* surface, const SDL_Rect* rects, int count) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!rects) {
        rects = &whole;
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
        DrawRect(surface->pixels, surface->w, surface->h, surface->pitch, r.x, r.y, r.w, r.h);
    }
}

} // namespace md::platform
