#include "sound/SoundPlayer.h"

namespace md {

SoundPlayer::SoundPlayer(std::string name, AudioOutput& output, SoundLog* log)
    : name_(std::move(name)), channel_(output.NewChannel()), log_(log) {
    if (channel_) channel_->Bind([this] { OnEnd(); });
}

void SoundPlayer::Log(const std::string& call, const std::string& arg) {
    if (log_) log_->push_back("sound " + name_ + " " + call + (arg.empty() ? "" : " " + arg));
}

void SoundPlayer::Open(const std::filesystem::path& file) {
    Log("Open", file.filename().string());
    if (playing_ && channel_) channel_->Halt();
    playing_ = false;
    position_ = 0;
    loaded_ = channel_ && channel_->Load(file);
}

void SoundPlayer::Play() {
    Log("Play");
    if (!loaded_ || playing_) return;
    // A player that stands at the end of its file plays it again from the start.
    if (position_ >= channel_->DurationMs()) position_ = 0;
    playing_ = true;
    restarted_ = true;
    channel_->Start(position_);
}

void SoundPlayer::Stop() {
    Log("Stop");
    if (!playing_) return;
    position_ = channel_->Halt();
    playing_ = false;
}

void SoundPlayer::Seek(std::int64_t position) {
    Log("Seek", std::to_string(position));
    if (!loaded_) return;
    // A seek halts a playback: every seek of the game is followed by a Play but one, the Bat
    // King's defeat, where the music must fall silent for the victory tune.
    if (playing_) channel_->Halt();
    playing_ = false;
    position_ = position;
}

void SoundPlayer::Silence() {
    if (playing_) channel_->Halt();
    playing_ = false;
    loaded_ = false;
}

std::int32_t SoundPlayer::Mode() const {
    return playing_ ? kPlaying : 525;
}

void SoundPlayer::OnEnd() {
    if (!playing_) return;
    Log("PlayDone");
    // Mode reads 526 inside the handler; a handler that seeks and plays keeps the player playing.
    restarted_ = false;
    if (PlayDone) PlayDone();
    if (playing_ && !restarted_) {
        playing_ = false;
        position_ = channel_->DurationMs();
    }
}

} // namespace md
