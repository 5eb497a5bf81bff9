// Audio on virtual time: a playback lasts its WAV file's duration in virtual milliseconds and makes
// no sound. The scenario runner and the tests play through it.
#pragma once

#include "sound/SoundPlayer.h"
#include "ui/Scheduler.h"

#include <optional>

namespace md {

// The duration of a PCM WAV file in milliseconds; nothing when it is missing or not a WAV file.
std::optional<std::int64_t> WavDurationMs(const std::filesystem::path& file);
std::optional<std::int64_t> WavDurationMs(std::istream& in);

class VirtualAudio : public AudioOutput {
  public:
    explicit VirtualAudio(Scheduler& clock) : clock_(clock) {}
    std::unique_ptr<AudioChannel> NewChannel() override;

  private:
    Scheduler& clock_;
};

} // namespace md
