/*
 * Checks the generator that offers jobs over time and keeps the player's rating. A timer makes the
 * next job due, a job runs until it is completed or out of time, and the result moves the rating
 * by one and writes it to the store. The rating is static and loaded from the store when a
 * generator is activated, so tests set the stored value before calling MakeGenerator. Deaths reach
 * the generator through a static event, which lets a test report fighters that do not belong to
 * its job.
 */
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/character/CharLife.h"
#include "game/jobs/JobsGenerator.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::JobsGenerator;

class Generator : public jobstest::JobsTest {
protected:
  // The enemy job only (no way points, so the car draw offers nothing):
  // spawn points at x = 0, 10, 20.
  JobsGenerator* MakeGenerator(int pointCount = 3, bool withLabel = true) {
    GameObject* go = GameObject::Create("Jobs");
    // Activation reads the rating and fills the label, so the points, templates and label must be
    // attached before the object is switched on.
    go->SetActive(false);
    for (int i = 0; i < pointCount; ++i) {
      GameObject* point = GameObject::Create("Point", &go->transform());
      point->transform().SetPosition(Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
    }
    message_ = GameObject::Create("Message");
    GameObject::Create("Label", &message_->transform())->AddComponent<engine::Text>();
    message_->SetActive(false);
    auto* generator = go->AddComponent<JobsGenerator>();
    generator->prefs = {{"tests/jobs/EnemyPair"}, {"tests/jobs/Enemy"}};
    generator->messageDestrEnems = message_;
    if (withLabel) {
      generator->ratingText = GameObject::Create("Rating")->AddComponent<engine::Text>();
      generator->imageRat = GameObject::Create("Icon")->AddComponent<engine::Image>();
      generator->goodRat.path = "ui/Good";
      generator->badRat.path = "ui/Bad";
    }
    go->SetActive(true);
    return generator;
  }
  static void Kill(GameObject& fighter) {
    // Life is at zero before the event goes out, so a listener that looks at the fighter finds it
    // dead already.
    fighter.GetComponent<game::CharLife>()->lifes = 0.0f;
    game::AttakeOnPlayer::OnAttackerDied.Raise(fighter);
  }
  GameObject* message_ = nullptr;
};

// With stored false the test writes no key, and the generator has to start from 0. Zero itself
// counts as a good rating.
struct RatingCase {
  bool stored;
  int value;
  const char* text;
  bool green;
};

class GeneratorRating : public Generator, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(GeneratorRating, TheStoredRatingShowsInItsColourWithItsIcon) {
  const RatingCase c = GetParam();
  if (c.stored) Store().SetInt(JobsGenerator::kRatingKey, c.value);
  JobsGenerator* generator = MakeGenerator();
  EXPECT_EQ(generator->ratingText->text(), c.text);
  EXPECT_EQ(generator->ratingText->color, c.green ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
  EXPECT_EQ(generator->imageRat->sprite.path, c.green ? "ui/Good" : "ui/Bad");
}

INSTANTIATE_TEST_SUITE_P(Stored, GeneratorRating,
                         ::testing::Values(RatingCase{true, -3, "-3", false}, RatingCase{true, 0, "0", true},
                                           RatingCase{false, 0, "0", true}, RatingCase{true, 12, "12", true}));

TEST_F(Generator, AJobIsOfferedOnTheFirstFrameWithItsMessage) {
  JobsGenerator* generator = MakeGenerator();
  Step(1, jobstest::kFrame);
  ASSERT_NE(generator->curJob.Get(), nullptr);
  EXPECT_TRUE(message_->activeSelf());
  EXPECT_EQ(message_->GetComponentInChildren<engine::Text>()->text(), JobsGenerator::kEnemyJobMessage);
}

TEST_F(Generator, AJobRunOutOfTimeGoesCostsOneRatingAndTheNextComesFiftySecondsLater) {
  Store().SetInt(JobsGenerator::kRatingKey, 4);
  JobsGenerator* generator = MakeGenerator();
  Step(1, jobstest::kFrame);
  // The reference turns false when the job object is gone, which makes it the test for removal.
  const engine::Ref<GameObject> job = generator->curJob;
  ASSERT_TRUE(job);
  // One frame and 199.9 s stay inside the 200 s limit; 0.2 s more goes past it.
  StepSeconds(199.9);
  EXPECT_TRUE(job);
  StepSeconds(0.2);
  EXPECT_FALSE(job);
  EXPECT_FALSE(message_->activeSelf());
  EXPECT_EQ(Store().GetInt(JobsGenerator::kRatingKey), 3);
  StepSeconds(49.7);  // the idle time began in the frame the job went
  EXPECT_FALSE(generator->curJob);
  StepSeconds(0.4);
  EXPECT_TRUE(generator->curJob);
  EXPECT_EQ(Store().GetInt(JobsGenerator::kRatingKey), 3);
}

TEST_F(Generator, ADeathWithoutARunningJobChangesNoRating) {
  JobsGenerator* generator = MakeGenerator();
  // The timer begins high enough for a job in the first frame; zeroing it holds that job back.
  generator->timer = 0.0f;  // no job yet
  Step(1, jobstest::kFrame);
  GameObject* stray = engine::TemplateRef{"tests/jobs/Enemy"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
  Kill(*stray);
  generator->Complete();
  EXPECT_EQ(JobsGenerator::rating, 0);
  EXPECT_FALSE(Store().HasKey(JobsGenerator::kRatingKey) && Store().GetInt(JobsGenerator::kRatingKey) != 0);
}

TEST_F(Generator, AJobOfTwoFightersRaisesTheRatingOnceWhenBothHaveFallen) {
  JobsGenerator* generator = MakeGenerator();
  Step(1, jobstest::kFrame);
  GameObject* job = generator->curJob.Get();
  ASSERT_NE(job, nullptr);
  std::vector<game::AttakeOnPlayer*> fighters = job->GetComponentsInChildren<game::AttakeOnPlayer>();
  ASSERT_EQ(fighters.size(), 2u);
  GameObject& first = fighters[0]->gameObject();
  GameObject& second = fighters[1]->gameObject();
  GameObject* stray = engine::TemplateRef{"tests/jobs/Enemy"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
  Kill(*stray);  // not the job's
  Kill(first);
  // One of the job's two fighters has fallen and the stray does not count, so the rating waits.
  EXPECT_EQ(JobsGenerator::rating, 0);
  EXPECT_TRUE(generator->curJob);
  Kill(second);
  Kill(second);  // a second report of the same death
  EXPECT_EQ(JobsGenerator::rating, 1);
  EXPECT_EQ(Store().GetInt(JobsGenerator::kRatingKey), 1);
  EXPECT_FALSE(generator->curJob);
  EXPECT_FALSE(message_->activeSelf());
}

// Halving rounds towards zero: -5 / 2 gives -2 and -1 / 2 gives 0. A rating of 4 is not negative
// and stays.
struct PromoCase {
  int before;
  int after;
};

class GeneratorPromo : public Generator, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(GeneratorPromo, ANegativeRatingIsHalvedInMemoryUntilTheNextChangeSavesIt) {
  const PromoCase c = GetParam();
  Store().SetInt(JobsGenerator::kRatingKey, c.before);
  JobsGenerator* generator = MakeGenerator();
  // Stopped time shows that finishing the promo sets the scale back to 1.
  engine::Time::SetTimeScale(0.0f);
  generator->PromoLookCompleted();
  EXPECT_EQ(JobsGenerator::rating, c.after);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Store().GetInt(JobsGenerator::kRatingKey), c.before);
  EXPECT_EQ(generator->ratingText->text(), std::to_string(c.before));
  // Complete needs a running job to count. It adds one to the halved value, so from -5 the store
  // ends at -2 + 1 = -1.
  Step(1, jobstest::kFrame);  // a job starts
  generator->Complete();
  EXPECT_EQ(Store().GetInt(JobsGenerator::kRatingKey), c.after + 1);
}

INSTANTIATE_TEST_SUITE_P(Ratings, GeneratorPromo,
                         ::testing::Values(PromoCase{-5, -2}, PromoCase{-1, 0}, PromoCase{4, 4}));

TEST_F(Generator, TheLastSpawnPointIsNeverUsedAndASinglePointAlwaysIs) {
  // Three points give x = 0 and 10 but never 20; a single point gives 0, as there is no other
  // choice.
  for (int points : {3, 1}) {
    JobsGenerator* generator = MakeGenerator(points);
    std::set<int> used;
    for (int i = 0; i < 40; ++i) {
      // Past the interval a job is due in the next frame, without waiting out the idle time forty
      // times.
      generator->timer = generator->interval + 1.0f;
      Step(1, jobstest::kFrame);
      ASSERT_TRUE(generator->curJob);
      // Adding 0.5 before the cast rounds to the nearest whole number, so 9.99 counts as 10 and
      // not 9.
      used.insert(static_cast<int>(generator->curJob->transform().position().x + 0.5f));
      engine::Destroy(generator->curJob.Get());
      generator->Complete();
    }
    EXPECT_EQ(used, (points == 3 ? std::set<int>{0, 10} : std::set<int>{0})) << points << " points";
    // The first generator must be gone before the second is built, or two would be running at
    // once.
    engine::Destroy(&generator->gameObject());
    Step(1, jobstest::kFrame);
  }
}

TEST_F(Generator, TheConsoleTellsTheJobItsTimeAndTheRating) {
  MakeGenerator();
  EXPECT_EQ(Run("job"), "idle, next job in 0 s, rating 0");
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Run("job"), "job EnemyPair running, 200 s left, rating 0");
}

}  // namespace

namespace {

TEST_F(Generator, ClearingTheStoreWipesEveryKeyAndStartsTheFirstSceneOfTheBuild) {
  // Clearing ends in the first scene of the build list, so the list has to be loaded beforehand.
  ASSERT_TRUE(runtime_.scenes().LoadBuildList());
  JobsGenerator* generator = MakeGenerator();
  Store().SetInt(JobsGenerator::kRatingKey, 5);
  Store().SetString("Anything", "kept until now");
  generator->ClearKeyValueStore();
  EXPECT_FALSE(Store().HasKey(JobsGenerator::kRatingKey));
  EXPECT_FALSE(Store().HasKey("Anything"));
  EXPECT_EQ(runtime_.scenes().activeScene().name(), runtime_.scenes().buildList().front());
}

}  // namespace
