// Decoding a downloaded 200-pixel photo, PNG and JPEG: the work the social
// client's worker does for each card before the photo can be shown.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Picture.h"
#include "tests/engine/core/TestPictures.h"

namespace {

// A photo-like picture: smooth gradients with some detail, so neither
// format gets a trivially small file.
coretest::Rgba PhotoPixel(int x, int y) {
  return {static_cast<std::uint8_t>(x + y / 3), static_cast<std::uint8_t>((x * y) % 251),
          static_cast<std::uint8_t>(255 - y), 255};
}

void Decode(benchmark::State& state, const std::string& bytes) {
  const std::span<const unsigned char> span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::string error;
  for (auto _ : state) {
    engine::PicturePtr picture = engine::Picture::Decode(span, error);
    benchmark::DoNotOptimize(picture);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_DecodePhotoPng(benchmark::State& state) { Decode(state, coretest::PngBytes(200, 200, PhotoPixel)); }
void BM_DecodePhotoJpeg(benchmark::State& state) { Decode(state, coretest::JpegBytes(200, 200, PhotoPixel)); }

BENCHMARK(BM_DecodePhotoPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePhotoJpeg)->Unit(benchmark::kMicrosecond);

}  // namespace
