/*
 * Builds small WAVE images in memory and checks what the engine's decoder makes of them, then
 * writes samples through the engine and decodes the resulting file. Wav puts a header around data
 * bytes that Bytes spells out, so the same helpers yield well-formed images and most of the
 * refused ones. Decoded samples are expected as floats with full scale at 1.0, and a refusal must
 * come with an error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/WavFile.h"

namespace {

// A RIFF/WAVE image with one format chunk and the given data bytes.
std::string Wav(int tag, int channels, int rate, int bits, const std::string& data) {
  std::string b;
  // Low byte first, as RIFF stores numbers: 22050 is 0x5622 and goes out as 22 56 00 00.
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto put16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  // The size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk
  // header make 36, plus the data.
  put32(static_cast<std::uint32_t>(36 + data.size()));
  b += "WAVEfmt ";
  put32(16);
  put16(static_cast<std::uint16_t>(tag));
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(static_cast<std::uint16_t>(channels * bits / 8));
  put16(static_cast<std::uint16_t>(bits));
  b += "data";
  // No pad byte follows data of odd length, so the three-byte 8-bit and 24-bit cases also need the
  // decoder to accept an unpadded last chunk.
  put32(static_cast<std::uint32_t>(data.size()));
  b += data;
  return b;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct DecodeCase {
  const char* what;
  int tag, channels, bits;
  std::string data;
  std::vector<float> expected;
};

TEST(WavFile, DecodesEverySupportedSampleFormat) {
  // 8-bit samples are unsigned around 0x80, so 0xC0 gives (192 - 128) / 128 = 0.5; the wider
  // integers are signed, so 0x8000 gives -1.
  const DecodeCase cases[] = {
      {"8-bit", 1, 1, 8, Bytes({0x80, 0xC0, 0x00}), {0.0f, 0.5f, -1.0f}},
      {"16-bit", 1, 1, 16, Bytes({0x00, 0x40, 0x00, 0x80}), {0.5f, -1.0f}},
      {"24-bit", 1, 1, 24, Bytes({0x00, 0x00, 0xC0}), {-0.5f}},
      {"32-bit int", 1, 1, 32, Bytes({0, 0, 0, 0x40}), {0.5f}},
      {"32-bit float", 3, 1, 32, Bytes({0, 0, 0x40, 0xBF}), {-0.75f}},
      {"stereo 16-bit", 1, 2, 16, Bytes({0x00, 0x40, 0x00, 0xC0}), {0.5f, -0.5f}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto wav = engine::DecodeWav(Wav(c.tag, c.channels, 22050, c.bits, c.data), error);
    ASSERT_TRUE(wav) << c.what << ": " << error;
    EXPECT_EQ(wav->channels, c.channels) << c.what;
    EXPECT_EQ(wav->sampleRate, 22050) << c.what;
    // Stops on a wrong count, because the loop below indexes the samples by the expected length.
    ASSERT_EQ(wav->samples.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(wav->samples[i], c.expected[i], 1e-6f) << c.what;
  }
}

TEST(WavFile, RefusesWhatItCannotPlay) {
  const std::string good = Wav(1, 1, 22050, 16, Bytes({0, 0}));
  std::string overlong = good;
  // Offset 16 is the low byte of the format chunk's size. It turns 16 into 127, while the whole
  // image has only 46 bytes.
  overlong[16] = 0x7F;  // the format chunk claims to run past the end
  const std::pair<const char*, std::string> cases[] = {
      {"not RIFF", "hello world, not a wave file"},
      {"A-law", Wav(6, 1, 22050, 8, Bytes({0}))},
      {"six channels", Wav(1, 6, 22050, 16, Bytes({0, 0}))},
      {"12-bit", Wav(1, 1, 22050, 12, Bytes({0, 0}))},
      {"absurd rate", Wav(1, 1, 5, 16, Bytes({0, 0}))},
      {"no data chunk", good.substr(0, 36)},
      {"chunk past the end", overlong},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(bytes, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

TEST(WavFile, WrittenFilesReadBackClampedToFullScale) {
  const auto file = std::filesystem::temp_directory_path() / "herocity_wav_roundtrip.wav";
  const std::vector<float> samples = {0.0f, 0.25f, -0.5f, 1.5f, -3.0f};
  std::string error;
  ASSERT_TRUE(engine::WriteWav16(file, samples, 22050, error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(file);
  const auto wav = engine::DecodeWav(bytes.str(), error);
  ASSERT_TRUE(wav) << error;
  ASSERT_EQ(wav->samples.size(), samples.size());
  const float expected[] = {0.0f, 0.25f, -0.5f, 1.0f, -1.0f};
  // The tolerance is two 16-bit steps, so a full-scale sample stored as 32767 / 32768 still passes
  // for 1.0.
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(wav->samples[i], expected[i], 1.0f / 16384) << i;
}

}  // namespace
