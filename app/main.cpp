// herocity: the game's one executable (window or headless).

#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/WindowLoop.h"

namespace {

int RunHeadless(app::GameSession& session) {
  const double frame = session.options().frameTime;
  do {
    session.Frame(frame);
  } while (!session.ShouldQuit());
  session.Shutdown();
  return session.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<app::AppOptions> options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "herocity: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::UsageText());
    return 0;
  }
  app::GameSession session(*options);
  if (!session.Start(error)) {
    std::fprintf(stderr, "herocity: %s\n", error.c_str());
    return 1;
  }
  return options->headless ? RunHeadless(session) : app::RunWindowed(session);
}
