#include "platform/MixerAudio.h"
#include "platform/QuietStandardError.h"

#include "sound/SoundFile.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace md::platform {

namespace {

Uint32 g_channelDoneEvent = 0;

class MixerChannel;

// A sound that stays silent is named once on standard error: a packager who left the sound files
// out, or a file that is no sound, gets a hint, and a level that loads it again says nothing more.
void ReportSilentSound(const std::filesystem::path& file, const std::string& problem) {
    static std::set<std::string> reported;
    if (!reported.insert(file.string()).second) return;
    std::fprintf(stderr, "murkdelve: the sound file %s %s; that sound stays silent\n", file.string().c_str(),
                 problem.c_str());
}

// Mixer channels in use. A halt we make ourselves also reports the channel done, and that report
// may arrive after the channel has gone to another player, so the count of reports to ignore
// belongs to the mixer channel, not to its player.
struct Slot {
    MixerChannel* owner = nullptr;
    int haltsToIgnore = 0;
};
std::vector<Slot> g_slots;

// The volumes, 0 to 100.
int g_musicVolume = 100, g_effectsVolume = 100;

void OnChannelDone(int channel) {
    // Audio thread: post, nothing else.
    SDL_Event e{};
    e.type = g_channelDoneEvent;
    e.user.code = channel;
    SDL_PushEvent(&e);
}

class MixerChannel : public AudioChannel {
  public:
    MixerChannel() {
        auto free = std::find_if(g_slots.begin(), g_slots.end(), [](const Slot& s) { return !s.owner; });
        if (free == g_slots.end()) {
            g_slots.emplace_back();
            Mix_AllocateChannels(static_cast<int>(g_slots.size()));
            free = g_slots.end() - 1;
        }
        free->owner = this;
        channel_ = static_cast<int>(free - g_slots.begin());
    }

    ~MixerChannel() override {
        Halt();
        g_slots[static_cast<std::size_t>(channel_)].owner = nullptr;
        if (chunk_) Mix_FreeChunk(chunk_);
    }

    bool Load(const std::filesystem::path& file) override {
        Halt();
        if (chunk_) Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        OpenedSound opened = OpenSoundFile(file);
        std::string problem = std::move(opened.problem);
        if (opened.fd >= 0) {
            FILE* stream = fdopen(opened.fd, "rb");
            SDL_RWops* rw = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
            if (rw) {
                chunk_ = Mix_LoadWAV_RW(rw, 1);
                if (!chunk_) problem = std::string("cannot be played: ") + Mix_GetError();
            } else {
                problem = "cannot be read";
                if (stream)
                    std::fclose(stream);
                else
                    close(opened.fd);
            }
        }
        // A file with no samples is silent, like one that cannot be read.
        if (chunk_ && chunk_->alen == 0) {
            Mix_FreeChunk(chunk_);
            chunk_ = nullptr;
            problem = "holds no sound";
        }
        if (!chunk_) ReportSilentSound(file, problem);
        music_ = IsMusic(file);
        ApplyVolume();
        return chunk_ != nullptr;
    }

    // The mixer's volume for the channel: the music's or the effects'. A sound played at volume 0
    // plays all the same, silently, and ends when it would have.
    void ApplyVolume() {
        const int volume = music_ ? g_musicVolume : g_effectsVolume;
        Mix_Volume(channel_, (volume * MIX_MAX_VOLUME + 50) / 100);
    }

    void Start(std::int64_t positionMs) override {
        if (!chunk_) return;
        const Uint32 offset = std::min(chunk_->alen, BytesFor(positionMs));
        view_ = *chunk_;
        view_.allocated = 0;
        view_.abuf = chunk_->abuf + offset;
        view_.alen = chunk_->alen - offset;
        startedAt_ = SDL_GetTicks64();
        from_ = positionMs;
        if (Mix_Playing(channel_)) MySlot().haltsToIgnore++; // playing a busy channel reports it done
        // A sound the mixer will not play stays silent, and never ends: nothing loops on it.
        Mix_PlayChannel(channel_, &view_, 0);
    }

    std::int64_t Halt() override {
        if (Mix_Playing(channel_)) {
            MySlot().haltsToIgnore++;
            Mix_HaltChannel(channel_);
        }
        return std::min(DurationMs(), from_ + static_cast<std::int64_t>(SDL_GetTicks64() - startedAt_));
    }

    std::int64_t DurationMs() const override {
        if (!chunk_) return 0;
        // At least a millisecond, so that a sound's end never comes at the moment it starts.
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(chunk_->alen) * 1000 /
                                             std::max<Uint32>(1, BytesPerSecond()));
    }

    void Done() { Ended(); }

  private:
    Slot& MySlot() { return g_slots[static_cast<std::size_t>(channel_)]; }

    static Uint32 BytesPerSecond() {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        return static_cast<Uint32>(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    }

    static Uint32 BytesFor(std::int64_t ms) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        const Uint32 frame = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
        const auto frames = static_cast<Uint32>(static_cast<std::int64_t>(freq) * ms / 1000);
        return frames * frame;
    }

    int channel_ = 0;
    bool music_ = false;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Chunk view_{}; // the part of the chunk from the starting position on
    Uint64 startedAt_ = 0;
    std::int64_t from_ = 0;
};

class MixerAudio : public AudioOutput {
  public:
    ~MixerAudio() override {
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::unique_ptr<AudioChannel> NewChannel() override { return std::make_unique<MixerChannel>(); }
};

} // namespace

std::unique_ptr<AudioOutput> OpenMixerAudio(int chunkSamples) {
    std::optional<std::string> failure;
    {
        const QuietStandardError quiet;
        // The mixer works at the sound files' own rate and width, 22050 Hz mono, and SDL converts
        // its output for the device: a decoded sound then takes no more memory than its file.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, chunkSamples, nullptr, 0) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (failure) {
        std::fprintf(stderr, "murkdelve: no sound device (%s); playing silently\n", failure->c_str());
        return nullptr;
    }
    if (!g_channelDoneEvent) g_channelDoneEvent = SDL_RegisterEvents(1);
    Mix_AllocateChannels(0);
    g_slots.clear();
    Mix_ChannelFinished(OnChannelDone);
    return std::make_unique<MixerAudio>();
}

void SetMixerVolumes(int music, int effects) {
    g_musicVolume = std::clamp(music, 0, 100);
    g_effectsVolume = std::clamp(effects, 0, 100);
    for (const Slot& slot : g_slots)
        if (slot.owner) slot.owner->ApplyVolume();
}

bool DeliverMixerEvent(const SDL_Event& event) {
    if (!g_channelDoneEvent || event.type != g_channelDoneEvent) return false;
    const auto channel = static_cast<std::size_t>(event.user.code);
    if (channel >= g_slots.size()) return true;
    Slot& slot = g_slots[channel];
    if (slot.haltsToIgnore > 0)
        slot.haltsToIgnore--;
    else if (slot.owner)
        slot.owner->Done();
    return true;
}

} // namespace md::platform
