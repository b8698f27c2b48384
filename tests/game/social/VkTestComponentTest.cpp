/*
 * Checks a component that logs one user's names. With a login present it asks for the user at
 * once; otherwise it logs in first and asks when the login succeeds. Names and errors both end up
 * in the log, where the tests look for them.
 */
#include "engine/core/GameObject.h"
#include "game/social/vkcontroller.h"
#include "tests/game/social/SocialFixture.h"

namespace {

class VkTestComponentTest : public socialtest::SocialTest {
protected:
  VkTestComponentTest() { game::VkIntegration::Instance().TestUserId = "210700286"; }
  void Make() {
    engine::GameObject::Create("Check")->AddComponent<game::vkcontroller>();
    Step();
  }
};

TEST_F(VkTestComponentTest, LogsInFirstThenLogsTheTestUsersNames) {
  Make();
  ASSERT_EQ(client_->logins.size(), 1u);
  EXPECT_TRUE(client_->calls.empty());
  client_->LogInAs("1");
  ASSERT_EQ(client_->CallTexts(), std::vector<std::string>{"users.get?user_ids=210700286&photo_50"});
  client_->Answer(0, R"({"response":[{"id":210700286,"first_name":"Lindsey","last_name":"Stirling"}]})");
  EXPECT_TRUE(log_.Contains("user id is 210700286"));
  EXPECT_TRUE(log_.Contains("user name is Lindsey"));
  EXPECT_TRUE(log_.Contains("user last name is Stirling"));
}

TEST_F(VkTestComponentTest, AlreadyLoggedInItAsksAtOnceAndLogsAnError) {
  // The login has to come before Make, because the component decides in there whether it needs
  // one.
  client_->LogInAs("1");
  Make();
  EXPECT_TRUE(client_->logins.empty());
  ASSERT_EQ(client_->calls.size(), 1u);
  client_->Fail(0, "Too many requests per second");
  EXPECT_TRUE(log_.Contains("Too many requests per second"));
}

}  // namespace
