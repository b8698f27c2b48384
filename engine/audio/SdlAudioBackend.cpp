/*
 * Opens an SDL device in queue mode and feeds it from the calling thread. Each frame FramesWanted
 * compares the elapsed time with what SDL still has queued and picks a block size, then Submit
 * queues the mixed block. The backend object owns both the device and one initialisation of SDL's
 * audio subsystem.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// At 44100 Hz this is a lead of 2646 frames.
constexpr double kLeadSeconds = 0.06;
constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error, int sampleRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the hardware's format itself, so stereo floats stay
  // valid input whatever the device uses.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    // Balances the initialisation above; after a successful open the destructor does this instead.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(device, have.freq, driver ? driver : ""));
  // SDL opens devices paused, so nothing would play without this.
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int sampleRate, std::string driver)
    : device_(device), sampleRate_(sampleRate), driver_(std::move(driver)) {}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioBackend::FramesWanted(double frameSeconds) {
  carry_ += std::max(0.0, frameSeconds) * sampleRate_;
  const double whole = std::floor(carry_);
  carry_ -= whole;
  const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame);
  const double lead = kLeadSeconds * sampleRate_;
  // Never more than twice the lead in the queue: after a stall the sound
  // goes on from where it was instead of queueing the lost time as delay.
  const double room = std::max(0.0, 2.0 * lead - queued);
  // Asks for the frame's own length or the missing lead, whichever is more, within the room left.
  // At 44100 Hz and 60 frames a second, 2000 queued frames give 735, an empty queue gives 2646,
  // and a one-second stall gives 5292 instead of 44100.
  return static_cast<std::size_t>(std::min(std::max(whole, lead - queued), room));
}

void SdlAudioBackend::Submit(std::span<const float> stereo) {
  if (stereo.empty()) return;
  SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size() * sizeof(float)));
}

bool UseSdlAudioOutput(AudioSystem& system) {
  std::string error;
  std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
  if (device == nullptr) {
    Log::Warning("no sound device (" + error + "): playing silently");
    return false;
  }
  system.SetBackend(std::move(device));
  return true;
}

}  // namespace engine
