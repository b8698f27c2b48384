#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Offers the city's own timed jobs (beat the enemies, stop a runaway car)
// whenever it has stood idle for `interval` seconds, and keeps the hero
// rating: + 1 for a job done, − 1 for one run out of time, saved under
// "SuperManRating".
class JobsGenerator : public engine::Component {
public:
  static constexpr const char* kRatingKey = "SuperManRating";
  static constexpr const char* kEnemyJobMessage = "Destroy Enemie";
  static constexpr const char* kCarJobMessage = "Stop The Car!";

  static JobsGenerator* inst() { return inst_.Get(); }
  static inline int rating = 0;

  std::vector<engine::Vector3> points;
  std::vector<engine::TemplateRef> prefs;  // 0: the enemy job, 1: the runaway car
  engine::Ref<engine::GameObject> messageDestrEnems;
  engine::Ref<engine::GameObject> messageRatingProblem;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> ratingText;
  engine::Ref<engine::Image> imageRat;
  engine::Sprite goodRat;
  engine::Sprite badRat;
  float interval = 50.0f;
  float timer = 95.0f;
  float timeForJob = 200.0f;
  float timeForJobCur = 200.0f;
  engine::Ref<engine::GameObject> curJob;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetRating(int i);
  // The running job succeeded. Without a running job there is nothing to
  // reward, so it changes nothing.
  void Complete();
  void PromoLookCompleted();
  void ClearKeyValueStore();

private:
  void StartJob();
  void StartEnemyJob();
  void StartCarJob();
  void EndJob();
  // A fighter of the running job fell: the job is done once none of its
  // fighters is left standing.
  void OnAttackerDied(engine::GameObject& fighter);
  void ShowMessage(const char* text);

  static inline engine::Ref<JobsGenerator> inst_;
  engine::Subscription attackerDied_;
};

}  // namespace game
