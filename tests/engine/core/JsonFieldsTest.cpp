#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace {

// An int field read from a content file: a whole number in the int range,
// however it is written; anything else fails the load with its name.
std::optional<int> ReadInt(const std::string& text) {
  const nlohmann::json object = nlohmann::json::parse(text);
  engine::JsonReadVisitor reader(object, nullptr, "test");
  int n = -1;
  try {
    reader.Value("n", n);
  } catch (const engine::ContentError&) {
    return std::nullopt;
  }
  return n;
}

TEST(JsonFields, AnIntFieldTakesWholeNumbersInRangeAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<int> read;
  };
  const Case cases[] = {
      {R"({"n": 7})", 7},
      {R"({"n": -7})", -7},
      {R"({"n": 2.0})", 2},
      {R"({"n": 5e3})", 5000},
      {R"({"n": 2.5})", std::nullopt},
      {R"({"n": 3000000000})", std::nullopt},
      {R"({"n": 5e78})", std::nullopt},
      {R"({"n": -1e300})", std::nullopt},
      {R"({"n": 2147483647.0})", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInt(c.text), c.read) << c.text;
}

enum class Shape { Simple, Filled, Sliced };
constexpr int EnumCount(Shape) { return 3; }

// A number outside the enumeration would reach every switch on it as a
// value none of them expects (an Image of type 3 drew its bar full): it
// keeps the default and says so, naming the file, object and field.
TEST(JsonFields, AnEnumFieldKeepsItsDefaultForANumberOutsideTheEnumeration) {
  struct Case {
    const char* text;
    Shape read;
    const char* warning;  // nullptr: none
  };
  const std::string context = "scenes/X: object 'Bar' component 'Image'";
  const Case cases[] = {
      {R"({"type": 0})", Shape::Simple, nullptr},
      {R"({"type": 1})", Shape::Filled, nullptr},
      {R"({"type": 2})", Shape::Sliced, nullptr},
      {R"({})", Shape::Filled, nullptr},
      {R"({"type": 3})", Shape::Filled, "field 'type' is 3, not one of 0..2"},
      {R"({"type": -1})", Shape::Filled, "field 'type' is -1, not one of 0..2"},
      {R"({"type": 2147483647})", Shape::Filled, "field 'type' is 2147483647, not one of 0..2"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const nlohmann::json object = nlohmann::json::parse(c.text);
    engine::JsonReadVisitor reader(object, nullptr, context);
    Shape shape = Shape::Filled;
    reader("type", shape);
    EXPECT_EQ(shape, c.read) << c.text;
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
    if (c.warning == nullptr) {
      EXPECT_TRUE(warnings.empty()) << c.text;
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{context + ": " + c.warning}) << c.text;
    }
    EXPECT_TRUE(reader.UnreadNames().empty()) << c.text;  // refused is not unknown
  }
}

TEST(JsonFields, AnEnumInAListIsCheckedItemByItem) {
  engine::LogCapture log;
  const nlohmann::json object = nlohmann::json::parse(R"({"shapes": [2, 5, 0]})");
  engine::JsonReadVisitor reader(object, nullptr, "test");
  std::vector<Shape> shapes;
  reader("shapes", shapes);
  EXPECT_EQ(shapes, (std::vector<Shape>{Shape::Sliced, Shape::Simple, Shape::Simple}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"test: field 'shapes.[item]' is 5, not one of 0..2"});
}

}  // namespace
