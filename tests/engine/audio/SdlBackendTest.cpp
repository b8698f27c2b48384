#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// SDL's dummy driver stands in for a sound card, so this runs anywhere.
TEST(SdlAudioBackend, OpensADeviceAndKeepsItsQueueALittleAhead) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = engine::SdlAudioBackend::Open(error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(backend->name(), "sdl");
  EXPECT_EQ(backend->driver(), "dummy");
  ASSERT_GT(backend->sampleRate(), 0);
  // An empty queue is filled to its lead, more than one frame's worth.
  const std::size_t first = backend->FramesWanted(1.0 / 60.0);
  EXPECT_GT(first, static_cast<std::size_t>(backend->sampleRate() / 60));
  backend->Submit(std::vector<float>(first * 2, 0.0f));
  // A stall is not queued as delay: at most the room up to twice the lead.
  EXPECT_LE(backend->FramesWanted(5.0), 2 * first);
  // Far ahead: nothing more until the device has caught up.
  backend->Submit(std::vector<float>(static_cast<std::size_t>(backend->sampleRate()) * 2, 0.0f));
  EXPECT_EQ(backend->FramesWanted(1.0 / 60.0), 0u);
}

}  // namespace

namespace {

// The window build's switch: the device when it opens, else silence and a
// warning, never a failed start.
TEST(SdlAudioBackend, TheWindowBuildUsesTheDeviceOrFallsBackToSilence) {
  engine::Log::SetEchoToStderr(false);
  const struct {
    const char* driver;
    bool device;
    const char* backend;
  } cases[] = {{"dummy", true, "sdl"}, {"no_such_driver", false, "silent"}};
  for (const auto& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::AudioSystem& audio = runtime.System<engine::AudioSystem>();
    EXPECT_EQ(engine::UseSdlAudioOutput(audio), c.device) << c.driver;
    EXPECT_EQ(audio.backend().name(), c.backend) << c.driver;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.device ? 0 : 1) << c.driver;
    runtime.Frame(1.0 / 60.0);  // mixes into whichever it got
  }
}

}  // namespace
