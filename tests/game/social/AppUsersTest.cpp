/*
 * Tests player registration without a server by calling the component's complete and error methods
 * with answers made up here. A login on an unregistered player builds a request and keeps the two
 * handlers, and the next answer uses them up. Success and Failure count their runs, so a test can
 * tell which handler ran and how often. Registration is stored as NetAuth with the value 1 and
 * makes later logins succeed at once.
 */
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "game/social/AppUsers.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using game::AppUsers;

class AppUsersTest : public socialtest::SocialTest {
protected:
  AppUsersTest() {
    users_ = engine::GameObject::Create("AppUsers")->AddComponent<AppUsers>();
    Step();
  }
  AppUsers* users_ = nullptr;
  int successes_ = 0;
  int failures_ = 0;
  // The handlers capture the fixture, so they are valid only while the test that made them is
  // running.
  AppUsers::Delegate Success() {
    return [this] { ++successes_; };
  }
  AppUsers::Delegate Failure() {
    return [this] { ++failures_; };
  }
};

TEST_F(AppUsersTest, ARegisteredPlayersLoginsSucceedAtOnce) {
  AppUsers::SetIsRegistered(true);
  users_->LoginEmailAndRegisterUser("hero@city.ru", Success(), Failure());
  users_->LoginFBAndRegisterUser(Success(), Failure());
  EXPECT_EQ(successes_, 2);
  EXPECT_EQ(failures_, 0);
  // A registered player skips the request entirely, so there is nothing to send.
  EXPECT_TRUE(users_->registrationRequest().empty());
}

TEST_F(AppUsersTest, AnUnregisteredPlayersRequestIsBuiltButNotSent) {
  engine::Device::SetSystemLanguage("Russian");
  users_->LoginEmailAndRegisterUser("hero@city.ru", Success(), Failure());
  // Building the request decides nothing yet: both handlers wait for an answer.
  EXPECT_EQ(successes_ + failures_, 0);
  const nlohmann::json request = nlohmann::json::parse(users_->registrationRequest());
  EXPECT_EQ(request["email"], "hero@city.ru");
  EXPECT_EQ(request["name"], "");
  EXPECT_EQ(request["locale"], AppUsers::toLocale(engine::Device::systemLanguageNumber()));
  EXPECT_TRUE(request["timezone"].is_number_integer());
  users_->LoginFBAndRegisterUser(Success(), Failure());
  EXPECT_EQ(users_->permissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
}

TEST_F(AppUsersTest, AnOkAnswerRegistersAndAnyOtherRunsTheFailure) {
  struct Case {
    const char* answer;
    bool ok;
  };
  const Case cases[] = {{R"({"status":"ok","email":"hero@city.ru"})", true},
                        {R"({"status":"error"})", false},
                        {R"({"status":1})", false},
                        {R"({"email":"hero@city.ru"})", false},
                        {"not json", false}};
  for (const Case& c : cases) {
    // The first row registers the player. Without this reset, the logins of later rows would
    // succeed at once and their answers would find no waiting handlers.
    AppUsers::SetIsRegistered(false);
    successes_ = failures_ = 0;
    users_->LoginEmailAndRegisterUser("hero@city.ru", Success(), Failure());
    // Drops the lines logged by the login, so the search below sees only what handling the answer
    // wrote.
    log_.Clear();
    users_->complete(c.answer);
    EXPECT_EQ(successes_, c.ok ? 1 : 0) << c.answer;
    EXPECT_EQ(failures_, c.ok ? 0 : 1) << c.answer;
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("NetAuth", 0), c.ok ? 1 : 0) << c.answer;
    // The answer's personal data stays out of the log.
    for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find("hero@city.ru"), std::string::npos) << line.text;
    // The handlers were taken: a second answer runs nothing.
    users_->complete(c.answer);
    EXPECT_EQ(successes_ + failures_, 1) << c.answer;
  }
  // The log is cleared in each row, so this line comes from the last one: text that is not JSON is
  // reported as having no status.
  EXPECT_TRUE(log_.Contains("registration answer: status missing"));
}

TEST_F(AppUsersTest, AnErrorAnswerDropsBothHandlers) {
  users_->LoginEmailAndRegisterUser("hero@city.ru", Success(), Failure());
  users_->error(R"({"status":"denied","email":"hero@city.ru"})");
  // The error has already discarded the handlers without running either, so even an ok answer
  // after it leaves both counts at 0.
  users_->complete(R"({"status":"ok"})");
  EXPECT_EQ(successes_ + failures_, 0);
  EXPECT_TRUE(log_.Contains("registration failed: status denied"));
}

TEST_F(AppUsersTest, ASecondInstanceRemovesItselfAndTheFirstSurvivesSceneLoads) {
  // Held through a Ref because the second instance gets destroyed: the Ref then reads as null,
  // where a plain pointer would dangle.
  const engine::Ref<AppUsers> second = engine::GameObject::Create("More")->AddComponent<AppUsers>();
  Step();
  EXPECT_EQ(AppUsers::Instance(), users_);
  EXPECT_EQ(second.Get(), nullptr);
  runtime_.scenes().LoadScene("StarterScene");
  Step();
  EXPECT_EQ(AppUsers::Instance(), users_);
}

TEST(AppUsersLocale, MapsTheSystemLanguageNumbers) {
  // Several numbers share a code, for example 6, 40 and 41 all give "zh". The out-of-range -1
  // falls back to "en".
  const std::pair<int, const char*> cases[] = {{0, "af"},  {6, "zh"},  {10, "en"}, {12, "en"}, {13, "en"}, {14, "fr"},
                                               {15, "de"}, {26, "nb"}, {30, "ru"}, {34, "es"}, {38, "uk"}, {40, "zh"},
                                               {41, "zh"}, {42, "en"}, {43, "en"}, {-1, "en"}};
  for (const auto& [number, code] : cases) EXPECT_EQ(AppUsers::toLocale(number), code) << number;
}

}  // namespace
