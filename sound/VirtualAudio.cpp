#include "sound/VirtualAudio.h"

#include "sound/SoundFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <unistd.h>

namespace md {

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

class VirtualChannel : public AudioChannel {
  public:
    explicit VirtualChannel(Scheduler& clock) : clock_(clock), alive_(std::make_shared<bool>(true)) {}
    ~VirtualChannel() override { *alive_ = false; }

    bool Load(const std::filesystem::path& file) override {
        Halt();
        const auto d = WavDurationMs(file);
        duration_ = d.value_or(0);
        return d.has_value();
    }

    void Start(std::int64_t positionMs) override {
        startedAt_ = clock_.Now();
        from_ = positionMs;
        const std::uint64_t playback = ++playback_;
        std::weak_ptr<bool> alive = alive_;
        clock_.Post(startedAt_ + std::max<std::int64_t>(0, duration_ - positionMs), [this, alive, playback] {
            // A playback that was halted or restarted since, or a channel that is gone, ends nothing.
            if (alive.expired() || playback != playback_) return;
            playback_++;
            Ended();
        });
    }

    std::int64_t Halt() override {
        const std::int64_t at = std::min(duration_, from_ + (clock_.Now() - startedAt_));
        ++playback_;
        return at;
    }

    std::int64_t DurationMs() const override { return duration_; }

  private:
    Scheduler& clock_;
    std::shared_ptr<bool> alive_;
    std::int64_t duration_ = 0, startedAt_ = 0, from_ = 0;
    std::uint64_t playback_ = 0;
};

} // namespace

std::optional<std::int64_t> WavDurationMs(const std::filesystem::path& file) {
    // The game's own judgement first: a file it would not read stays silent here too.
    const OpenedSound opened = OpenSoundFile(file);
    if (opened.fd < 0) return std::nullopt;
    close(opened.fd);
    std::ifstream in(file, std::ios::binary);
    return WavDurationMs(in);
}

std::optional<std::int64_t> WavDurationMs(std::istream& in) {
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE")
        return std::nullopt;
    std::uint32_t byteRate = 0;
    for (;;) {
        std::array<unsigned char, 8> chunk{};
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) return std::nullopt;
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const std::uint32_t size = Le32(chunk.data() + 4);
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            byteRate = Le32(fmt.data() + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // A writer that never filled in its sizes leaves them wrong: only what the file holds
            // counts. A file with no samples is silent, like one that cannot be read; any sound
            // lasts at least a millisecond, so that its end never comes at the moment it starts.
            const std::streamoff here = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streamoff held = std::max<std::streamoff>(0, in.tellg() - here);
            const std::int64_t bytes = std::min<std::int64_t>(size, held);
            if (bytes <= 0) return std::nullopt;
            return std::max<std::int64_t>(1, bytes * 1000 / byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

std::unique_ptr<AudioChannel> VirtualAudio::NewChannel() {
    return std::make_unique<VirtualChannel>(clock_);
}

} // namespace md
