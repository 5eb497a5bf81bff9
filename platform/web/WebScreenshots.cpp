// The screenshot key in a browser: the picture is offered to the player as a download, named by
// the local time; the browser decides where it goes.
#include "platform/Screenshots.h"

#include "platform/Snapshot.h"

#include <ctime>
#include <emscripten.h>

namespace md::platform {

namespace {

// clang-format off
EM_JS(int, OfferDownload, (const unsigned char* bytes, int size, const char* name), {
    const md = Module["md"];
    if (!md || typeof md.download !== "function") return 0;
    md.download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
    return 1;
});
// clang-format on

} // namespace

std::string TakeScreenshot(SDL_Surface* surface, const EnvReader&) {
    std::vector<unsigned char> png;
    if (!EncodePng(surface, png)) return "the screenshot could not be made";
    const std::time_t now = std::time(nullptr);
    char name[48];
    std::strftime(name, sizeof name, "murkdelve-%Y%m%d-%H%M%S.png", std::localtime(&now));
    if (!OfferDownload(png.data(), static_cast<int>(png.size()), name))
        return "the screenshot could not be offered";
    return std::string("screenshot offered as the download ") + name;
}

} // namespace md::platform
