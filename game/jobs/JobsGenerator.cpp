/*
 * Alternates between idle time and one timed job, and moves the hero rating with each outcome.
 * Update drives both clocks: idle time leads to StartJob, which picks a kind and fills curJob, and
 * a job that runs out of time is destroyed and costs a point. Success comes through Complete,
 * called here when the last fighter of a job falls. The curJob reference is the shared state that
 * tells a running job from idle time.
 */
#include "game/jobs/JobsGenerator.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/VehicleController.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/character/CharLife.h"
#include "game/jobs/RunawayCar.h"
#include "game/jobs/RunawayCarMarker.h"
#include "game/locale/XLocalization.h"
#include "game/progress/CharParameters.h"
#include "game/world/CarWayPoint.h"

namespace game {

void JobsGenerator::Fields(engine::FieldVisitor& v) {
  v("prefs", prefs);
  v("messageDestrEnems", messageDestrEnems);
  v("messageRatingProblem", messageRatingProblem);
  v("progress", progress);
  v("ratingText", ratingText);
  v("imageRat", imageRat);
  v("goodRat", goodRat);
  v("badRat", badRat);
}

void JobsGenerator::Awake() {
  inst_ = this;
  points.clear();
  // The children only mark spawn points: their positions are kept and the objects destroyed.
  // Looping over a separate list keeps the walk independent of the hierarchy while it is being
  // taken apart.
  std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) {
    points.push_back(child->position());
    engine::Destroy(&child->gameObject());
  }
  attackerDied_ =
      AttakeOnPlayer::OnAttackerDied.Subscribe([this](engine::GameObject& fighter) { OnAttackerDied(fighter); });
  SetRating(engine::KeyValueStore::Instance().GetInt(kRatingKey));
}

// Sets the static rating, the stored value and the display together. Zero counts as good and shows
// green. Without a label the method stops after saving, so the icon is left alone too.
void JobsGenerator::SetRating(int i) {
  rating = i;
  engine::KeyValueStore::Instance().SetInt(kRatingKey, rating);
  engine::Text* label = ratingText.Get();
  if (label == nullptr) return;
  label->SetText(std::to_string(rating));
  const bool good = rating >= 0;
  label->color = good ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  if (engine::Image* icon = imageRat.Get()) icon->sprite = good ? goodRat : badRat;
}

void JobsGenerator::Update() {
  const float dt = engine::Time::deltaTime();
  if (curJob) {
    timeForJobCur -= dt;
    // The bar shows the share of time left: 50 of 200 seconds fills a quarter.
    if (engine::Image* bar = progress.Get()) bar->SetFillAmount(timeForJobCur / timeForJob);
  }
  if (timeForJobCur < 0.0f && curJob) {
    // The object must be destroyed before EndJob, which clears the reference used to reach it.
    engine::Destroy(curJob.Get());
    EndJob();
    SetRating(rating - 1);
  }
  // With the default values, 95 against 50, the first Update already starts a job.
  if (timer > interval) {
    StartJob();
    return;
  }
  // Idle time grows only while no job runs, so the interval is counted from the end of a job and
  // not from its start.
  if (!curJob) timer += dt;
}

void JobsGenerator::StartJob() {
  timer = 0.0f;
  timeForJobCur = timeForJob;
  // A kind the scene cannot hold (no spawn point, no road) gives way to
  // the other; with neither the next try comes an interval later.
  if (engine::Random::Range(0, 2) == 1) {
    StartEnemyJob();
    if (!curJob) StartCarJob();
  } else {
    StartCarJob();
    if (!curJob) StartEnemyJob();
  }
  if (!curJob) return;
  // The starter has already set the banner's text, possibly while it was hidden. It is shown only
  // now that a job really exists.
  if (engine::GameObject* message = messageDestrEnems.Get()) message->SetActive(true);
  if (engine::Image* bar = progress.Get()) bar->SetFillAmount(1.0f);
}

void JobsGenerator::StartEnemyJob() {
  if (points.empty() || prefs.empty()) return;
  ShowMessage(kEnemyJobMessage);
  const int index = engine::Random::Range(0, static_cast<int>(points.size()) - 1);
  curJob = prefs[0].Instantiate(points[static_cast<std::size_t>(index)], engine::kIdentityRotation);
}

void JobsGenerator::StartCarJob() {
  CarWayPoint* start = PickRunawayStart();
  // The car template is the second entry, so a list of one offers enemy jobs only. Returning here
  // leaves curJob empty, which tells StartJob to try the other kind.
  if (start == nullptr || prefs.size() < 2) return;
  ShowMessage(kCarJobMessage);
  engine::GameObject* car = prefs[1].Instantiate(start->transform().position(), engine::kIdentityRotation);
  if (car == nullptr) return;
  curJob = car;
  const CharParameters* player = CharParameters::inst();
  const float level = player != nullptr ? static_cast<float>(player->Level()) : 0.0f;
  // The runaway gets faster with the player's level: level 3 gives 3 * 10 + 20 = 50, and no player
  // counts as level 0, giving 20.
  if (auto* controller = car->GetComponent<engine::VehicleController>()) controller->topSpeed = level * 10.0f + 20.0f;
  LaunchRunawayCar(*car, *start);
  if (car->GetComponent<RunawayCarMarker>() == nullptr) car->AddComponent<RunawayCarMarker>();
}

void JobsGenerator::ShowMessage(const char* text) {
  engine::GameObject* message = messageDestrEnems.Get();
  if (message == nullptr) return;
  // The job's banner, in the player's language.
  if (auto* label = message->GetComponentInChildren<engine::Text>(true)) label->SetText(XLocalization::Get(text));
}

// Drops the reference and hides the banner, but does not destroy the job's object. The timeout
// path does that itself beforehand.
void JobsGenerator::EndJob() {
  curJob.Reset();
  if (engine::GameObject* message = messageDestrEnems.Get()) message->SetActive(false);
}

void JobsGenerator::Complete() {
  if (!curJob) return;
  EndJob();
  SetRating(rating + 1);
}

void JobsGenerator::OnAttackerDied(engine::GameObject& fighter) {
  engine::GameObject* job = curJob.Get();
  // The event reports fighters from anywhere, so those outside the running job's hierarchy are
  // ignored.
  if (job == nullptr || !fighter.transform().IsChildOf(job->transform())) return;
  for (const AttakeOnPlayer* other : job->GetComponentsInChildren<AttakeOnPlayer>()) {
    // The fallen fighter is skipped, so the result does not depend on whether its own lifes has
    // reached zero yet. Another fighter without a CharLife does not hold the job open.
    if (&other->gameObject() == &fighter) continue;
    const CharLife* life = other->GetComponent<CharLife>();
    if (life != nullptr && life->lifes > 0.0f) return;
  }
  Complete();
}

void JobsGenerator::PromoLookCompleted() {
  if (rating < 0) rating /= 2;
  if (engine::GameObject* message = messageRatingProblem.Get()) message->SetActive(false);
  engine::Time::SetTimeScale(1.0f);
}

void JobsGenerator::ClearKeyValueStore() {
  engine::KeyValueStore::Instance().DeleteAll();
  engine::Runtime::Current().scenes().LoadScene(0);
}

}  // namespace game
