// Writes the window icon as the desktop's icons: murkdelve-64.png at its own size and
// murkdelve-256.png, every pixel made a block of four by four; and murkdelve.ico, the Windows
// program's icon, which holds these two and the icon averaged down to 32 and 16 pixels, as PNGs.
//   murkdelve-icons OUTDIR
#define SDL_MAIN_HANDLED // a tool of the build, with a plain main on every system
#include "art/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The icon averaged down by a whole factor, transparency weighed in.
SDL_Surface* AverageDown(SDL_Surface* icon, int factor) {
    SDL_Surface* small =
        SDL_CreateRGBSurfaceWithFormat(0, icon->w / factor, icon->h / factor, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!small) return nullptr;
    for (int y = 0; y < small->h; ++y)
        for (int x = 0; x < small->w; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0}; // alpha, then red, green, blue weighed by alpha
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const auto* row =
                        static_cast<const std::uint8_t*>(icon->pixels) + (y * factor + dy) * icon->pitch;
                    std::uint32_t p;
                    SDL_memcpy(&p, row + 4 * (x * factor + dx), 4);
                    const std::uint32_t a = p >> 24;
                    sum[0] += a;
                    for (int c = 1; c < 4; ++c) sum[c] += a * ((p >> (8 * (3 - c))) & 0xFF);
                }
            std::uint32_t out = (sum[0] / (factor * factor)) << 24;
            for (int c = 1; c < 4; ++c) out |= (sum[0] ? sum[c] / sum[0] : 0) << (8 * (3 - c));
            auto* row = static_cast<std::uint8_t*>(small->pixels) + y * small->pitch;
            SDL_memcpy(row + 4 * x, &out, 4);
        }
    return small;
}

// An .ico of PNG images, as Windows reads them since Vista: a directory, then the files.
bool WriteIco(const std::string& file, const std::vector<std::pair<int, std::string>>& pngs) {
    std::vector<std::vector<char>> images;
    for (const auto& [size, path] : pngs) {
        std::ifstream in(path, std::ios::binary);
        images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (images.back().empty()) return false;
    }
    std::string ico;
    auto put16 = [&](unsigned v) {
        ico += static_cast<char>(v & 0xFF), ico += static_cast<char>(v >> 8 & 0xFF);
    };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    put16(0), put16(1), put16(static_cast<unsigned>(pngs.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const int size = pngs[i].first;
        ico += static_cast<char>(size >= 256 ? 0 : size), ico += static_cast<char>(size >= 256 ? 0 : size);
        ico += '\0', ico += '\0'; // no palette, reserved
        put16(1), put16(32);      // planes, bits a pixel
        put32(static_cast<std::uint32_t>(images[i].size())), put32(offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) ico.append(image.begin(), image.end());
    std::ofstream out(file, std::ios::binary);
    return static_cast<bool>(out.write(ico.data(), static_cast<std::streamsize>(ico.size())));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: murkdelve-icons OUTDIR\n");
        return 2;
    }
    SDL_Surface* raw = IMG_ReadXPMFromArray(const_cast<char**>(md::art::WindowIconXpm()));
    SDL_Surface* icon = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* big =
        icon ? SDL_CreateRGBSurfaceWithFormat(0, icon->w * 4, icon->h * 4, 32, SDL_PIXELFORMAT_ARGB8888)
             : nullptr;
    int status = 1;
    if (big) {
        SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(icon, nullptr, big, nullptr);
        const std::string out = argv[1];
        SDL_Surface* s32 = AverageDown(icon, 2);
        SDL_Surface* s16 = AverageDown(icon, 4);
        if (IMG_SavePNG(icon, (out + "/murkdelve-64.png").c_str()) == 0 &&
            IMG_SavePNG(big, (out + "/murkdelve-256.png").c_str()) == 0 && s32 && s16 &&
            IMG_SavePNG(s32, (out + "/murkdelve-32.png").c_str()) == 0 &&
            IMG_SavePNG(s16, (out + "/murkdelve-16.png").c_str()) == 0)
            status = WriteIco(out + "/murkdelve.ico", {{16, out + "/murkdelve-16.png"},
                                                       {32, out + "/murkdelve-32.png"},
                                                       {64, out + "/murkdelve-64.png"},
                                                       {256, out + "/murkdelve-256.png"}})
                         ? 0
                         : 1;
        SDL_FreeSurface(s32);
        SDL_FreeSurface(s16);
    }
    if (status != 0) std::fprintf(stderr, "murkdelve-icons: %s\n", SDL_GetError());
    SDL_FreeSurface(big);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(raw);
    return status;
}
