// The sound player the level screens use: Open a WAV file, Play it from the current position to
// the end, Stop, Seek back to the start, read Mode (526 while playing), and hear PlayDone when a
// playback reaches the end of the file. No call ever fails toward the game: a missing or broken
// file, or no audio device at all, leaves the player silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace md {

// What plays the sound: SDL_mixer in the game, virtual time in the runner and the tests. One
// channel serves one player.
class AudioChannel {
  public:
    virtual ~AudioChannel() = default;
    // Loads a file; false when it is missing or cannot be read.
    virtual bool Load(const std::filesystem::path& file) = 0;
    // Plays the loaded sound from `positionMs` to its end; the channel then reports the end
    // through the function given to Bind, on the game's own thread.
    virtual void Start(std::int64_t positionMs) = 0;
    // Silences the channel; returns where it stood, in milliseconds from the start.
    virtual std::int64_t Halt() = 0;
    virtual std::int64_t DurationMs() const = 0;
    void Bind(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

  protected:
    void Ended() {
        if (onEnd_) onEnd_();
    }

  private:
    std::function<void()> onEnd_;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual std::unique_ptr<AudioChannel> NewChannel() = 0;
};

// Every call of every player, as `sound PLAYER CALL [ARG]`, for the scenario runner.
using SoundLog = std::vector<std::string>;

class SoundPlayer {
  public:
    static constexpr std::int32_t kPlaying = 526;

    SoundPlayer(std::string name, AudioOutput& output, SoundLog* log);
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void Open(const std::filesystem::path& file);
    void Play();
    void Stop();
    void Seek(std::int64_t position); // the game only ever seeks to 0
    std::int32_t Mode() const;
    // Silences the player for good when its screen goes away; not a call of the game's own.
    void Silence();

    // Raised when a playback reaches the end; Mode still reads 526 inside the handler.
    std::function<void()> PlayDone;

    const std::string& Name() const { return name_; }

  private:
    void Log(const std::string& call, const std::string& arg = {});
    void OnEnd();

    std::string name_;
    std::unique_ptr<AudioChannel> channel_;
    SoundLog* log_;
    bool loaded_ = false;
    bool playing_ = false;
    std::int64_t position_ = 0; // where a stopped player stands
    bool restarted_ = false;    // a PlayDone handler started the sound again
};

} // namespace md
