/*
 * Loads scenes and templates from the content root into a live runtime and checks both outcomes:
 * the objects, fields and references a good file produces, and the log lines a bad one leaves
 * behind. The fixture starts each test in an empty scene called "Test", which is how a failed load
 * is shown to have left the active scene alone. Log counts cover everything since the fixture was
 * built, so an extra message from any step breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/SceneFile.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;

// A plain value rather than a component. Its names are reported behind that of the field holding
// it, as in 'limits.hihg'.
struct Limits {
  float low = 0.0f;
  float high = 0.0f;
  void Fields(engine::FieldVisitor& v) {
    v("low", low);
    v("high", high);
  }
};

// Holds one field of each shape the tests need: number, whole number, object reference, nested
// value and list of nested values. The defaults of speed and count are not zero, so a key that was
// absent can be told from one read as 0.
class Speed : public engine::Component {
public:
  float speed = 1.0f;
  int count = 3;
  engine::Ref<GameObject> target;
  Limits limits;
  std::vector<Limits> stops;
  // The strings are the keys used in the scene file and the names quoted in messages. Renaming one
  // here without the test scenes turns the old key into an unknown field and leaves the member at
  // its default.
  void Fields(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("count", count);
    v("target", target);
    v("limits", limits);
    v("stops", stops);
  }
};

class SceneFileTest : public RuntimeTest {
protected:
  // Has to happen before a scene is loaded, since files name the component by this string.
  void SetUp() override { engine::ComponentRegistry::Register<Speed>("Speed"); }
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndCrossReferences) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("tests/RunnerAndGoal"));
  GameObject* runner = GameObject::Find("Runner");
  ASSERT_NE(runner, nullptr);
  auto* speed = runner->GetComponent<Speed>();
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(speed->speed, 4.5f);
  EXPECT_EQ(speed->count, 3);  // absent: keeps the default
  // The reference leads to a child of another object, so it can only be resolved to the live Flag
  // of this same load.
  EXPECT_EQ(speed->target.Get(), GameObject::Find("Goal/Flag"));
  EXPECT_FLOAT_EQ(runner->transform().position().z, 2.0f);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "tests/RunnerAndGoal");
}

TEST_F(SceneFileTest, FieldOfTheWrongKindFailsTheLoadWithItsName) {
  EXPECT_FALSE(runtime_.scenes().LoadScene("tests/BadField"));
  EXPECT_TRUE(log_.Contains("field 'speed': expected a number"));
  EXPECT_TRUE(log_.Contains("tests/BadField"));
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Test");  // the old scene stays
}

// JSON allows 1e400; a double does not hold it, and the parser throws
// another kind of error for it than for bad syntax.
TEST_F(SceneFileTest, ANumberPastADoublesRangeFailsTheLoadAsMalformed) {
  EXPECT_FALSE(runtime_.scenes().LoadScene("tests/HugeNumber"));
  EXPECT_TRUE(log_.Contains("malformed JSON"));
  EXPECT_TRUE(log_.Contains("tests/HugeNumber"));
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Test");  // the old scene stays
}

TEST_F(SceneFileTest, MissingSceneIsAnErrorNotACrash) {
  EXPECT_FALSE(runtime_.scenes().LoadScene("NoSuchScene"));
  EXPECT_TRUE(log_.Contains("scene 'NoSuchScene' not found"));
}

TEST_F(SceneFileTest, ATemplateLoopIsCutAtTheReferenceThatClosesIt) {
  const GameObject* loopA = engine::Resources::LoadTemplate("tests/TemplateLoopA");
  ASSERT_NE(loopA, nullptr);
  EXPECT_TRUE(log_.Contains("template 'tests/TemplateLoopA' includes itself"));
  // A holds B; B's reference back to A is skipped like a missing template.
  ASSERT_EQ(loopA->transform().children().size(), 1u);
  EXPECT_EQ(loopA->transform().children()[0]->gameObject().name(), "B");
  EXPECT_TRUE(loopA->transform().children()[0]->children().empty());
  // Nothing stays marked as being built.
  EXPECT_NE(engine::Resources::LoadTemplate("tests/PlainTemplate"), nullptr);
  // The loop is reported once, and the plain template loaded afterwards adds no error of its own.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
}

TEST_F(SceneFileTest, PathsCannotLeaveTheContentRoot) {
  EXPECT_FALSE(engine::Resources::Locate("../CMakeLists.txt"));
  EXPECT_FALSE(engine::Resources::Locate("/etc/passwd"));
  // One level down and two up ends above the root although the path begins inside it, so checking
  // only the first segment would not do.
  EXPECT_FALSE(engine::Resources::Locate("scenes/../../README"));
  // The control case: an ordinary path is found, so the refusals above are not just the answer to
  // everything.
  EXPECT_TRUE(engine::Resources::Locate("scenes/tests/RunnerAndGoal"));
}

TEST_F(SceneFileTest, BackgroundLoadReportsProgressThenSwitches) {
  auto load = runtime_.scenes().LoadSceneAsync("tests/RunnerAndGoal");
  // Set before the first frame runs; otherwise the switch could happen during the steps below.
  load->allowSceneActivation = false;
  Step(5);
  // With the switch held back, progress waits at 0.9, and the last tenth comes with the
  // activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(GameObject::Find("Runner"), nullptr);
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(GameObject::Find("Runner"), nullptr);
}

TEST_F(SceneFileTest, PersistentObjectsSurviveALoad) {
  GameObject* keeper = GameObject::Create("Keeper");
  engine::DontDestroyOnLoad(keeper);
  GameObject::Create("Temporary");
  ASSERT_TRUE(runtime_.scenes().LoadScene("tests/RunnerAndGoal"));
  // Compares pointers: the very same object must survive, not a copy with its name.
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Temporary"), nullptr);
}

TEST_F(SceneFileTest, WrittenJsonNamesComponentsAndReferences) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("tests/RunnerAndGoal"));
  GameObject* runner = GameObject::Find("Runner");
  const std::string json = engine::WriteObjectJson(*runner);
  EXPECT_NE(json.find("\"Speed\""), std::string::npos);
  // 4.5 is the speed from the scene file, not the default of 1, so the written value comes from
  // the loaded component.
  EXPECT_NE(json.find("4.5"), std::string::npos);
}

// A misspelt name would leave its default in place without a word.
TEST_F(SceneFileTest, UnknownNamesAreWarnedOnceEachWithFileAndObjectPath) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("tests/Typos"));
  const std::string component = "scenes/tests/Typos: object 'Runner' component 'Speed': ";
  // 'positon' is expected for both Runner and Walker: repeats are merged among the items of one
  // list, not across objects.
  const std::string expected[] = {
      "scenes/tests/Typos: unknown key 'lights'",
      "scenes/tests/Typos: object 'Runner': unknown key 'positon'",
      "scenes/tests/Typos: object 'Runner/Flag': unknown key 'tga'",
      "scenes/tests/Typos: object 'Walker': unknown key 'positon'",
      component + "unknown key 'enabeld'",
      component + "unknown field 'cuont'",
      component + "unknown field 'limits.hihg'",
      component + "unknown field 'stops.hihg'",  // in both stops, one line
  };
  const std::vector<std::string> warnings = log_.Texts(engine::LogLevel::Warning);
  for (const std::string& line : expected) {
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), line), 1) << line;
  }
  // The expected lines all differ and each was found once, so an equal total means there was no
  // further warning.
  EXPECT_EQ(warnings.size(), std::size(expected));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  // The names spelt right still load.
  auto* speed = GameObject::Find("Runner")->GetComponent<Speed>();
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(speed->speed, 4.5f);
  // The file's value sits under the misspelt 'cuont', so the default remains.
  EXPECT_EQ(speed->count, 3);
  EXPECT_FLOAT_EQ(speed->limits.low, 1.0f);
  // Fatal, because stops[1] is read next.
  ASSERT_EQ(speed->stops.size(), 2u);
  EXPECT_FLOAT_EQ(speed->stops[1].low, 4.0f);
  EXPECT_FLOAT_EQ(GameObject::Find("Runner")->transform().position().z, 2.0f);
}

// The counterpart of the test above: nested names, references and absent fields must not raise
// false warnings.
TEST_F(SceneFileTest, ACorrectSceneLoadsWithoutWarnings) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("tests/RunnerAndGoal"));
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
