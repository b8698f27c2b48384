#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game binary with `prefix` environment settings; returns its exit
// code and what it printed.
int RunGame(const std::string& prefix, const std::string& args, std::string& output) {
  const std::string command =
      prefix + " HEROCITY_CONTENT_DIR=" HEROCITY_CONTENT_DIR " '" HEROCITY_BINARY "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Picture {
public:
  explicit Picture(const fs::path& file) { pixels_ = stbi_load(file.c_str(), &width_, &height_, &channels_, 3); }
  ~Picture() { stbi_image_free(pixels_); }
  bool ok() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // How many pixels of the box (top-left origin) pass the test.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(int r, int g, int b)>& test) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        n += test(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n;
  }

private:
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0, channels_ = 0;
};

class ScreenshotTest : public ::testing::Test {
protected:
  ScreenshotTest() : dir_(fs::temp_directory_path() / ("herocity-shot-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~ScreenshotTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ScreenshotTest, SandboxShowsSkyGroundFireTheNineLanguageLinesAndAnAlert) {
  const fs::path shot = dir_ / "shot.png";
  std::string output;
  // SDL's offscreen driver gives a GL context through EGL: no X server needed.
  const int code = RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                           "--scene Sandbox --frames 120 --seed 1 --screenshot '" + shot.string() + "' --data-dir '" +
                               (dir_ / "data").string() + "'",
                           output);
  ASSERT_EQ(code, 0) << output;
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  ASSERT_EQ(picture.width(), 1280);
  ASSERT_EQ(picture.height(), 720);

  // Sky across the top right: blue over red.
  const int skyArea = 460 * 30;
  EXPECT_GT(picture.Count(800, 0, 1260, 30, [](int r, int g, int b) { return b > r + 30 && b > 180 && g > r; }),
            skyArea * 9 / 10);
  // Ground along the bottom: grey-green, neither sky nor black.
  const int groundArea = 1000 * 60;
  EXPECT_GT(picture.Count(0, 650, 1000, 710,
                          [](int r, int g, int b) { return g >= r && g >= b && g > 90 && g < 190 && b < g + 5; }),
            groundArea * 9 / 10);
  // The English line: white letters and the yellow language name on the dark panel.
  EXPECT_GT(picture.Count(100, 28, 380, 56, [](int r, int g, int b) { return r > 210 && g > 210 && b > 210; }), 150);
  EXPECT_GT(picture.Count(28, 28, 100, 56, [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; }), 80);
  // The panel behind the lines is dark between the letters.
  EXPECT_GT(picture.Count(400, 28, 540, 56, [](int r, int g, int b) { return r < 80 && g < 90 && b < 110; }), 2500);
  // The Chinese and Japanese lines have glyphs too (not blank boxes).
  EXPECT_GT(picture.Count(100, 242, 260, 270, [](int r, int g, int b) { return r > 210 && g > 210 && b > 210; }), 120);
  EXPECT_GT(picture.Count(105, 273, 320, 301, [](int r, int g, int b) { return r > 210 && g > 210 && b > 210; }), 120);
  // The alert window over the ground: its dark panel, the white message
  // and the green OK button.
  EXPECT_GT(picture.Count(425, 495, 855, 510, [](int r, int g, int b) { return r < 70 && g < 80 && b > r && b < 110; }),
            430 * 15 * 9 / 10);
  EXPECT_GT(picture.Count(435, 515, 845, 540, [](int r, int g, int b) { return r > 210 && g > 210 && b > 210; }), 300);
  EXPECT_GT(picture.Count(570, 565, 710, 610, [](int r, int g, int b) { return g > r + 60 && g > b + 60; }),
            140 * 45 * 8 / 10);
  // The campfire glows orange.
  EXPECT_GT(picture.Count(770, 360, 850, 425, [](int r, int g, int b) { return r > 220 && g > 120 && b < 140; }), 40);
}

TEST_F(ScreenshotTest, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
  // Left to itself SDL would fall back to a driver that shows nothing.
  for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
    std::string output;
    // A runtime folder keeps the system libraries' own complaints out of the output.
    const int code =
        RunGame(std::string(environment) + " SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR='" + dir_.string() + "'",
                "--frames 1 --data-dir '" + (dir_ / "data").string() + "'", output);
    EXPECT_EQ(code, 1) << environment;
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

TEST_F(ScreenshotTest, AHeadlessRunRefusesToPromiseAScreenshot) {
  std::string output;
  const fs::path shot = dir_ / "never.png";
  const int code = RunGame("", "--headless --frames 1 --screenshot '" + shot.string() + "'", output);
  EXPECT_EQ(code, 2);
  EXPECT_NE(output.find("herocity: --screenshot needs the window; drop --headless"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
