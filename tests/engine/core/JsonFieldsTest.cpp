#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonFields.h"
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
      {R"({"n": 7})", 7},           {R"({"n": -7})", -7},          {R"({"n": 2.0})", 2},
      {R"({"n": 5e3})", 5000},      {R"({"n": 2.5})", std::nullopt}, {R"({"n": 3000000000})", std::nullopt},
      {R"({"n": 5e78})", std::nullopt}, {R"({"n": -1e300})", std::nullopt}, {R"({"n": 2147483647.0})", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInt(c.text), c.read) << c.text;
}

}  // namespace
