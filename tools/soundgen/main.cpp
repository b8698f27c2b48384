// Writes the game's sound effects and music layers, synthesised from code,
// as mono 16-bit WAV files. Run by hand when a sound changes; the files are
// committed so the game never needs this tool to start:
//
//   soundgen [OUTPUT_DIR]      (default: content/sounds)

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: soundgen [OUTPUT_DIR]\n");
    return argc > 2 ? 2 : 0;
  }
  const fs::path out = argc == 2 ? fs::path(argv[1]) : fs::path("content/sounds");
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<soundgen::Sound> sounds = soundgen::Effects();
  for (soundgen::Sound& layer : soundgen::MusicLayers()) sounds.push_back(std::move(layer));
  int failures = 0;
  for (const soundgen::Sound& sound : sounds) {
    const soundgen::Buffer samples = sound.make();
    const fs::path file = out / (sound.name + ".wav");
    std::string error;
    if (!engine::WriteWav16(file, samples, soundgen::kRate, error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("%-14s %6.2f s  %s\n", sound.name.c_str(), static_cast<double>(samples.size()) / soundgen::kRate,
                file.string().c_str());
  }
  return failures == 0 ? 0 : 1;
}
