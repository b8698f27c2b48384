// The per-frame mix against its floor: the same number of sources, each
// only adding its samples into the block with one gain (no resampling,
// interpolation, panning or bookkeeping).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Times one 1/60 s block of mixing for 1, 16 or 64 looping sources, once through the audio system
// and once as a bare loop of additions. Both play the same four-second mono ramp from Tone and
// count sources times kFrames as items, so their rates compare directly.
constexpr double kFrame = 1.0 / 60.0;
constexpr std::size_t kFrames = 735;  // 1/60 s at 44.1 kHz

std::vector<float> Tone(std::size_t n) {
  std::vector<float> s(n);
  // A ramp that repeats every 100 samples, rising from -0.5 to 0.49.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i % 100) / 100.0f - 0.5f;
  return s;
}

void BM_MixFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  const engine::AudioClipPtr clip = engine::AudioClip::FromSamples("tone", Tone(22050 * 4), 1, 22050);
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    // The clip lasts only 240 blocks of 1/60 s, so without looping the sources would run out
    // during a long measurement.
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
  }
  engine::AudioSystem& audio = runtime.System<engine::AudioSystem>();
  for (auto _ : state) {
    audio.Mix(kFrame);
    benchmark::DoNotOptimize(audio.lastMix().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(16)->Arg(64);

void BM_MixLowerBound(benchmark::State& state) {
  const std::vector<float> clip = Tone(22050 * 4);
  std::vector<float> out(kFrames * 2);
  std::size_t cursor = 0;
  for (auto _ : state) {
    // Sources add into the block, so it must start from silence on each pass.
    std::fill(out.begin(), out.end(), 0.0f);
    const float* at = clip.data() + cursor;
    for (int s = 0; s < state.range(0); ++s) {
      for (std::size_t i = 0; i < kFrames; ++i) {
        // The clip has half the output rate, so each sample serves two frames: frames 0 and 1 read
        // at[0], frame 734 reads at[367].
        const float v = 0.5f * at[i / 2];
        out[2 * i] += v;
        out[2 * i + 1] += v;
      }
    }
    cursor += kFrames / 2;
    // Wraps while a full kFrames samples still remain: the cursor reaches 87346 after 238 passes,
    // and the next step to 87713 goes back to 0.
    if (cursor + kFrames > clip.size()) cursor = 0;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_MixLowerBound)->Arg(1)->Arg(16)->Arg(64);

}  // namespace
