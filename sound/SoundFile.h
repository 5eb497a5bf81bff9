// Opening a sound file: the game's own are a few megabytes at most; anything else in their place
// must not hold up a level.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace md {

// The largest sound file read: the longest tune the game ships is 2.2 MB (51 s at 22050 Hz mono,
// 16 bits), and 64 MB still holds six minutes of CD-quality stereo, so any sound a packager might
// put in its place fits; a bigger file is no sound of the game's and would hold up the level
// while it is read.
constexpr std::uintmax_t kLargestSoundFile = std::uintmax_t{64} << 20;

// An open sound file, or why there is none.
struct OpenedSound {
    int fd = -1;         // open for reading; the caller closes it
    std::string problem; // "is missing", "is not a file", "is 1024 MB, more than ...": empty when open
};

// Opens a sound file for reading: a regular file (a pipe in its place would never end) no larger
// than kLargestSoundFile, judged before any of it is read. Written for each system:
// platform/posix/SoundFile.cpp and platform/windows/SoundFile.cpp.
OpenedSound OpenSoundFile(const std::filesystem::path& file);

// Whether a sound file is music, which the music volume sets: the levels' tunes (Music*.wav) and
// level 5's victory tune (Win.wav). The others are effects.
bool IsMusic(const std::filesystem::path& file);
// What is said of a file larger than kLargestSoundFile: "is 65 MB, more than any sound ...".
std::string TooLargeForASound(std::uintmax_t size);

} // namespace md
