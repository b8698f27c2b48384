/*
 * Answers console commands with one line of text about the running job, the current quest and the
 * story. The handlers read live singletons and the static fields of RuxQuestSystem at each call
 * and keep no state of their own. Accept and Decline also act on the quest offer, and throw
 * ConsoleError when there is none to act on.
 */
#include "game/jobs/JobsCommands.h"

#include <cmath>
#include <string>

#include "engine/core/Console.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/QuestSystem.h"
#include "game/jobs/RuxQuestSystem.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;

// Rounds up, so 0.2 seconds left still reads "1 s". Negative values are clamped first: a timer of
// 95 against an interval of 50 gives -45 and prints "0 s".
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.0f)))) + " s"; }

std::string Job(const ConsoleArgs& args) {
  args.Expect(0, "job");
  const JobsGenerator* generator = JobsGenerator::inst();
  // The rating is static, so it can be reported even when no generator exists.
  const std::string rating = "rating " + std::to_string(JobsGenerator::rating);
  if (generator == nullptr) return "no job generator, " + rating;
  if (const engine::GameObject* job = generator->curJob.Get())
    return "job " + job->name() + " running, " + Seconds(generator->timeForJobCur) + " left, " + rating;
  return "idle, next job in " + Seconds(generator->interval - generator->timer) + ", " + rating;
}

std::string Quest(const ConsoleArgs& args) {
  args.Expect(0, "quest");
  const RuxQuestSystem* system = RuxQuestSystem::inst();
  if (system == nullptr) throw ConsoleError("no quest system");
  const std::string progress = "CurQuest " + std::to_string(system->GetProgerss());
  if (!RuxQuestSystem::questIsReady || !system->curQuest) return "waiting, " + progress;
  const std::string title = RuxQuestSystem::curQuestName;
  if (!system->running()) return "offered " + title + ", " + progress;
  // A startTime of zero or less marks a quest without a time limit.
  const std::string limit =
      system->curQuest->startTime > 0.0f ? Seconds(RuxQuestSystem::curQuestTime) + " left" : "no time limit";
  return "running " + title + ", " + limit + ", enemies " + std::to_string(RuxQuestSystem::curQuestEnemies) + ", " +
         progress;
}

std::string Accept(const ConsoleArgs& args) {
  args.Expect(0, "quest accept");
  if (!RuxQuestSystem::AcceptQuest()) throw ConsoleError("no quest is offered");
  return "accepted " + RuxQuestSystem::curQuestName;
}

std::string Decline(const ConsoleArgs& args) {
  args.Expect(0, "quest decline");
  // The ready flag alone does not tell an offer from a quest under way, so running() is asked too.
  // Without it a running quest could be declined from here.
  if (!RuxQuestSystem::questIsReady || (RuxQuestSystem::inst() && RuxQuestSystem::inst()->running()))
    throw ConsoleError("no quest is offered");
  RuxQuestSystem::DeclineQuest();
  return "declined " + RuxQuestSystem::curQuestName + "; the offer stays";
}

std::string Story(const ConsoleArgs& args) {
  args.Expect(0, "story");
  const QuestSystem* story = QuestSystem::inst();
  if (story == nullptr) throw ConsoleError("no story");
  return "story step " + std::to_string(story->progress) + " of " + std::to_string(story->End_progress());
}

}  // namespace

void RegisterJobsCommands() {
  engine::Console::Register("job", "", Job);
  engine::Console::Register("quest", "", Quest);
  engine::Console::Register("quest accept", "", Accept);
  engine::Console::Register("quest decline", "", Decline);
  engine::Console::Register("story", "", Story);
}

}  // namespace game
