// The font files on Windows, where there is no fontconfig: the Liberation faces in the fonts
// folder beside the program (the game ships them), else Arial and Courier New of the system.
#include "platform/Fonts.h"

#include "platform/ProgramFolder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace md::platform {

namespace {

std::filesystem::path SystemFontFolder() {
    wchar_t* fonts = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_Fonts, KF_FLAG_DEFAULT, nullptr, &fonts) == S_OK) folder = fonts;
    CoTaskMemFree(fonts);
    return folder;
}

} // namespace

std::string FontFile(FontFace face, bool bold) {
    const bool mono = face == FontFace::Courier;
    const std::filesystem::path candidates[] = {
        ProgramFolder() / "fonts" /
            (mono ? (bold ? "LiberationMono-Bold.ttf" : "LiberationMono-Regular.ttf")
                  : (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf")),
        SystemFontFolder() /
            (mono ? (bold ? "courbd.ttf" : "cour.ttf") : (bold ? "arialbd.ttf" : "arial.ttf")),
    };
    for (const std::filesystem::path& file : candidates) {
        std::error_code ec;
        if (file.has_parent_path() && std::filesystem::is_regular_file(file, ec)) {
            // SDL takes file names in UTF-8.
            const std::u8string name = file.u8string();
            return std::string(name.begin(), name.end());
        }
    }
    return {};
}

} // namespace md::platform
