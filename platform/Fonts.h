// Fonts opened with SDL_ttf, by face, weight and pixel size; where their files are is the
// system's (fontconfig on Linux, the fonts folder on Windows, files beside the page in a browser).
#pragma once

#include "ui/DisplayObject.h"

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace md::platform {

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font for a label at the given scale (1 at 15 twips a pixel); nullptr when the face cannot
    // be found, which is said once on standard error.
    _TTF_Font* Get(const Font& font, double scale);

    // Point sizes are set at 96 dots per inch: a size of 18 points is 24 pixels at scale 1.
    static int PixelSize(float points, double scale);

  private:
    const std::string& FileFor(FontFace face, bool bold);

    bool ready_ = false;
    std::map<std::pair<FontFace, bool>, std::string> files_;
    std::map<std::tuple<FontFace, bool, int>, _TTF_Font*> open_;
    bool warned_ = false; // the missing font has been reported
};

const char* FaceName(FontFace face);

// The font file of a face ("Arial" or "Courier", regular or bold); empty when there is none. The
// system's own: platform/posix/FontFiles.cpp (fontconfig), platform/windows/FontFiles.cpp,
// platform/web/WebFontFiles.cpp.
std::string FontFile(FontFace face, bool bold);

} // namespace md::platform
