// The sound card through SDL2: one device at the mixer's format; SDL's thread asks for
// sound, and the mixer fills it under the device's lock, which the game's changes take too.

#include <string>

#include "platform/sdl/sdl_backend.h"

namespace hotaru {
namespace {

void FillFromMixer(void *mixer, Uint8 *stream, int bytes) {
  static_cast<AudioMixer *>(mixer)->Mix(reinterpret_cast<int16_t *>(stream), bytes / 4);
}

}  // namespace

bool SdlBackend::OpenAudio(AudioMixer &mixer, std::string *why) {
  if (audioDevice_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // 23 ms: the mixer keeps well ahead of a 16 ms frame
  want.callback = &FillFromMixer;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // SDL converts when the card wants another format, so the mixer always writes its own.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audioDevice_ == 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  mixer_ = &mixer;
  const SDL_AudioDeviceID device = audioDevice_;
  mixer.SetDeviceLock([device] { SDL_LockAudioDevice(device); },
                      [device] { SDL_UnlockAudioDevice(device); });
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

void SdlBackend::CloseAudio() {
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  if (mixer_) mixer_->SetDeviceLock(nullptr, nullptr);
  mixer_ = nullptr;
}

}  // namespace hotaru
