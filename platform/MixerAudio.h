// Sound through SDL_mixer: one mixer channel a player. The channel-finished callback runs on the
// audio thread and only posts an event; the main loop hands that event to DeliverMixerEvent.
#pragma once

#include "sound/SoundPlayer.h"

#include <SDL.h>
#include <memory>

namespace md::platform {

// Opens the audio device; nullptr when there is none, and the game then plays on in silence.
// `chunkSamples`, the device's buffer: short on the desktop, where SDL mixes on a thread of its own;
// a browser mixes on the page's one thread, a call for each buffer, and takes a longer one.
std::unique_ptr<AudioOutput> OpenMixerAudio(int chunkSamples = 512);

// The music's and the effects' volumes, 0 to 100, from now on and on the sounds that play now.
// Only the mixer's: a sound at volume 0 plays and ends as it would, so no virtual time changes.
void SetMixerVolumes(int music, int effects);

// Whether the event is a channel's end, which it then reports to the channel's player.
bool DeliverMixerEvent(const SDL_Event& event);

} // namespace md::platform
