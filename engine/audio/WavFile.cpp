/*
 * Converts between WAV bytes and float samples. Decoding walks the chunk list, checks the format
 * chunk as it is met, remembers where the data lies and converts samples only after the walk, so
 * the two chunks may come in either order. The format check limits which sample widths and channel
 * counts reach the conversion, which relies on that. Writing builds the whole file in memory and
 * saves it in one go.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Assembled byte by byte as little-endian, so neither the host's byte order nor alignment matters.
// The caller must make sure four bytes exist at the offset.
std::uint32_t ReadU32(std::string_view b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(std::string_view b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
  int tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// Expects a format that ReadFormat accepted: the default case takes any other width as 32 bits and
// reads four bytes.
float DecodeSample(const unsigned char* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign from 24 bits: 0xFFFFFF is 16777215, less 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
      if (f.tag == kFloat) {
        float v = 0.0f;
        std::memcpy(&v, &raw, sizeof v);
        // Float files can hold anything; this keeps the samples finite and within [-1, 1].
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      }
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
  }
}

bool ReadFormat(std::string_view chunk, Format& f, std::string& error) {
  // The last field read below, the bit depth, ends at byte 16.
  if (chunk.size() < 16) {
    error = "format chunk too short";
    return false;
  }
  f.tag = ReadU16(chunk, 0);
  f.channels = ReadU16(chunk, 2);
  f.sampleRate = static_cast<int>(ReadU32(chunk, 4));
  f.bits = ReadU16(chunk, 14);
  // If the chunk is too short to hold the sub-format, the tag stays extensible and is refused
  // below.
  if (f.tag == kExtensible && chunk.size() >= 26) f.tag = ReadU16(chunk, 24);  // the sub-format's first field
  const bool intOk = f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floatOk = f.tag == kFloat && f.bits == 32;
  if (!intOk && !floatOk) {
    error = "unsupported sample format " + std::to_string(f.tag) + "/" + std::to_string(f.bits) + " bits";
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = "unsupported channel count " + std::to_string(f.channels);
    return false;
  }
  // Also catches rates too big for an int, which turned negative in the cast.
  if (f.sampleRate < 1000 || f.sampleRate > 192000) {
    error = "unsupported sample rate " + std::to_string(f.sampleRate);
    return false;
  }
  return true;
}

}  // namespace

std::optional<WavData> DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  Format format;
  bool haveFormat = false;
  std::string_view data;
  bool haveData = false;
  std::size_t at = 12;
  // Fewer than eight bytes left cannot hold a chunk header and are ignored.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared with the bytes that remain, not by adding size to the offset, so a huge size cannot
    // wrap around.
    if (size > bytes.size() - body) {
      // Some writers leave a too-large data size when streaming; the data
      // chunk may run to the end of the file, any other chunk may not.
      if (id != "data") {
        error = "chunk '" + std::string(id) + "' runs past the end of the file";
        return std::nullopt;
      }
      data = bytes.substr(body);
      haveData = true;
      break;
    }
    if (id == "fmt ") {
      if (!ReadFormat(bytes.substr(body, size), format, error)) return std::nullopt;
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(body, size);
      haveData = true;
    }
    // A 5-byte chunk with its body at 20 puts the next header at 26.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * static_cast<std::size_t>(format.bits / 8);
  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames. The
  // accepted formats keep the divisor above zero.
  const std::size_t frames = data.size() / frameBytes;
  WavData out;
  out.channels = format.channels;
  out.sampleRate = format.sampleRate;
  out.samples.resize(frames * static_cast<std::size_t>(format.channels));
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
  for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = DecodeSample(p + i * sampleBytes, format);
  return out;
}

bool WriteWav16(const std::filesystem::path& file, std::span<const float> mono, int sampleRate, std::string& error) {
  std::string bytes;
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto put16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
  };
  const auto dataSize = static_cast<std::uint32_t>(mono.size() * 2);
  bytes += "RIFF";
  // The header takes 44 bytes, and the RIFF size leaves out its own first 8.
  put32(36 + dataSize);
  bytes += "WAVEfmt ";
  put32(16);
  put16(kPcm);
  put16(1);
  put32(static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: one channel of two bytes.
  put32(static_cast<std::uint32_t>(sampleRate) * 2);
  put16(2);
  put16(16);
  bytes += "data";
  put32(dataSize);
  for (float s : mono) {
    // NaN and infinities become silence, since rounding them to an integer has no defined result.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps +1 within 16 bits. DecodeSample divides by 32768, so a full-scale
    // sample reads back as about 0.99997.
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
