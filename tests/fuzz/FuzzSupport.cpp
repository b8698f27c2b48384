/*
 * Gives the fuzz targets a resource root they can write to: a temporary folder with links to the
 * entries of the real content and a fuzz subfolder for inputs. Setup builds it once per process,
 * and WriteInput then stores an input there and returns its resource name. Setup must come first,
 * because WriteInput finds the folder through the path they share.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

fs::path& ScratchRoot() {
  static fs::path root;
  return root;
}

[[noreturn]] void Abort(const std::string& what) {
  std::fprintf(stderr, "fuzz setup: %s\n", what.c_str());
  std::abort();
}

}  // namespace

void Setup() {
  if (!ScratchRoot().empty()) return;
  const char* env = std::getenv("HEROCITY_CONTENT_DIR");
  const fs::path content = env && *env ? fs::path(env) : fs::path(HEROCITY_CONTENT_DIR);
  std::string pattern = (fs::temp_directory_path() / "herocity-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Abort("cannot create a scratch folder");
  const fs::path root = pattern;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(content, ec)) {
    fs::create_symlink(fs::absolute(entry.path()), root / entry.path().filename(), ec);
    if (ec) Abort("cannot link " + entry.path().string());
  }
  // A folder that cannot be opened gives an empty range, so the loop is skipped and the error
  // shows here.
  if (ec) Abort("cannot read the content folder " + content.string());
  fs::create_directory(root / "fuzz", ec);
  if (ec) Abort("cannot create " + (root / "fuzz").string());
  // Set only after the folder is complete, since a non-empty path tells Setup it has already run.
  ScratchRoot() = root;
  engine::Resources::SetRoot(root);
  engine::Log::SetEchoToStderr(false);
  engine::Random::Seed(1);
  // The scratch folder goes with the process; libFuzzer ends with exit().
  std::atexit([] {
    std::error_code ignored;
    // Removes the links themselves without following them, so the real content stays.
    fs::remove_all(ScratchRoot(), ignored);
  });
}

std::string WriteInput(std::string_view fileName, const std::uint8_t* data, std::size_t size) {
  const fs::path file = ScratchRoot() / "fuzz" / fs::path(std::string(fileName));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) Abort("cannot write " + file.string());
  // The extension is dropped: "table.csv" gives "fuzz/table".
  return "fuzz/" + fs::path(std::string(fileName)).stem().string();
}

}  // namespace fuzz
