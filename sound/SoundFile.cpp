/*
 * Words the complaint about an oversized sound file and tells music from effects by file name.
 */
#include "sound/SoundFile.h"

namespace md {

// Rounds up to whole MB: one byte over 65 MB reads as 66.
std::string TooLargeForASound(std::uintmax_t size) {
    constexpr std::uintmax_t mb = std::uintmax_t{1} << 20;
    std::string problem;
    problem.append("is ")
        .append(std::to_string((size + mb - 1) / mb))
        .append(" MB, more than any sound of the game (")
        .append(std::to_string(kLargestSoundFile / mb))
        .append(" MB), and is not read");
    return problem;
}

bool IsMusic(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Case-sensitive: "Music3.wav" is music, "music3.wav" is not.
    return name == "Win.wav" || (name.starts_with("Music") && name.ends_with(".wav"));
}

} // namespace md
