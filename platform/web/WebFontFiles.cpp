// The browser's fonts: there is no fontconfig. The page ships faces made from Liberation Sans (for
// "Arial") and Liberation Mono (for "Courier") beside it, only the characters the game shows
// (web/fonts.py), and puts them into the in-memory file system before the game starts.
#include "platform/Fonts.h"

namespace md::platform {

std::string FontFile(FontFace face, bool bold) {
    if (face == FontFace::Courier) return "/fonts/mono-regular.ttf"; // the game has no bold Courier
    return bold ? "/fonts/sans-bold.ttf" : "/fonts/sans-regular.ttf";
}

} // namespace md::platform
