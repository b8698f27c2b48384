// Writes the city scene "Level1" and what it draws with: the blocks' merged
// house meshes and the facade, road and asphalt pictures. Run by hand when
// the city changes; the output is committed so the game never needs this
// tool to start:
//
//   citygen [--seed N] [CONTENT_DIR]      (defaults: seed 1, content)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/citygen/BlockMesh.h"
#include "tools/citygen/CityLayout.h"
#include "tools/citygen/CityTextures.h"
#include "tools/citygen/SceneWriter.h"

namespace {

namespace fs = std::filesystem;

bool WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing before the test flushes the buffer, so an error that only shows then, such as a full
  // disk, still sets the stream's fail state. A file that could not be opened sets it too.
  out.close();
  if (!out) std::fprintf(stderr, "citygen: cannot write %s\n", file.string().c_str());
  return static_cast<bool>(out);
}

int Usage() {
  std::fprintf(stderr, "usage: citygen [--seed N] [CONTENT_DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = citygen::kDefaultSeed;
  fs::path content = "content";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The comma drops the 2 that Usage returns, so asking for help exits with 0 while a bad
    // argument exits with 2.
    if (arg == "-h" || arg == "--help") return Usage(), 0;
    if (arg == "--seed") {
      // Steps onto the seed's value here, or the next turn of the loop would take it for
      // CONTENT_DIR.
      if (++i >= argc) return Usage();
      try {
        seed = std::stoull(argv[i]);
      } catch (const std::exception&) {
        return Usage();
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      content = arg;
    }
  }
  const fs::path meshes = content / "meshes" / "city", textures = content / "textures" / "city";
  // With an error_code these calls report instead of throwing, and a folder that already exists is
  // no error. Each later step runs only while ec is clear, so the message below shows the first
  // failure.
  std::error_code ec;
  fs::create_directories(meshes, ec);
  if (!ec) fs::create_directories(textures, ec);
  if (!ec) fs::create_directories(content / "scenes", ec);
  if (ec) {
    std::fprintf(stderr, "citygen: cannot create folders under %s: %s\n", content.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  const citygen::CityLayout city = citygen::GenerateCity(seed);
  bool ok = WriteText(content / "scenes" / "Level1.json", citygen::WriteScene(city));
  for (const citygen::Block& block : city.blocks) {
    // A block without buildings gets no mesh file. The &= still calls WriteText after an earlier
    // failure, so the remaining meshes are written while ok stays false and the exit code becomes
    // 1.
    if (!block.buildings.empty()) ok &= WriteText(meshes / (block.name() + ".obj"), citygen::BlockMeshObj(block));
  }
  std::string error;
  for (const auto& [name, image] :
       {std::pair{"Facades", citygen::MakeFacadeAtlas()}, std::pair{"Road", citygen::MakeRoadTexture()},
        std::pair{"Asphalt", citygen::MakeAsphaltTexture()}}) {
    if (!citygen::WritePng(textures / (std::string(name) + ".png"), image, error)) {
      std::fprintf(stderr, "citygen: %s\n", error.c_str());
      ok = false;
    }
  }
  std::printf(
      "seed %llu: %d blocks, %d buildings, %zu road pieces, %zu way points, %zu parked-car spots, %zu pedestrian "
      "marks\n",
      static_cast<unsigned long long>(seed), citygen::kBlocks * citygen::kBlocks, city.buildingCount(),
      city.roads.size(), city.wayPoints.size(), city.carSpawns.size(), city.pedestrianMarks.size());
  return ok ? 0 : 1;
}
