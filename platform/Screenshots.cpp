/*
 * Encodes the window surface as a PNG once, then tries each folder in order and, within a folder,
 * up to a thousand numbered names, creating a file only where none exists. The outcome, the saved
 * path or the folders tried, becomes one line for the title.
 */
#include "platform/Screenshots.h"

#include "platform/Snapshot.h"

#include <ctime>

namespace md::platform {

namespace fs = std::filesystem;

std::optional<fs::path> WriteNewPicture(const std::vector<unsigned char>& png,
                                        const std::vector<fs::path>& folders, const std::string& stem) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
        // Starts true so the name loop runs; a free name that fails to write clears it, moving on
        // to the next folder.
        bool taken = true;
        for (int n = 1; n <= 1000 && taken; ++n) {
            std::string name = stem;
            // The first name has no suffix, the second is STEM-2.png.
            if (n > 1) name.append("-").append(std::to_string(n));
            const fs::path file = folder / name.append(".png");
            if (WriteNewFile(file, png, taken)) return file;
        }
    }
    return std::nullopt;
}

std::string TakeScreenshot(SDL_Surface* surface, const EnvReader& env) {
    const std::vector<fs::path> folders = ScreenshotFolders(env);
    std::vector<unsigned char> png;
    if (!EncodePng(surface, png)) return "the screenshot could not be made";
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    if (const auto file = WriteNewPicture(png, folders, std::string("murkdelve-") + stamp))
        return "screenshot saved to " + file->string();
    std::string tried;
    // Joins the folders as "a, b"; empty only when there was none to try.
    for (const fs::path& f : folders) tried.append(tried.empty() ? "" : ", ").append(f.string());
    return tried.empty() ? "the screenshot could not be saved: no folder for it (HOME is not set)"
                         : "the screenshot could not be saved in " + tried;
}

} // namespace md::platform
