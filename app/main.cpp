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

// A scripted run that went through but had a command fail says so and
// fails, so that scripts and CI can rely on the exit status.
int ReportFailedCommands(const app::GameSession& session, int status) {
  if (status != 0 || session.failedCommands() == 0) return status;
  std::fprintf(stderr, "herocity: %d of %zu commands failed\n", session.failedCommands(),
               session.options().execs.size());
  return 1;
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
  // A window opens before the game starts, so that a machine without a
  // display hears only that; headless runs start at once.
  if (!options->headless) return ReportFailedCommands(session, app::RunWindowed(session));
  if (!session.Start(error)) {
    std::fprintf(stderr, "herocity: %s\n", error.c_str());
    return 1;
  }
  const int status = RunHeadless(session);
  return ReportFailedCommands(session, status);
}
