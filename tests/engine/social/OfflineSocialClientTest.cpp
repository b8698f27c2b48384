/*
 * Checks that the offline client fails requests and logins with an Offline error one frame after
 * the call, so callers can treat it like a client whose server cannot be reached. The runtime
 * tests make the call, see that nothing has happened yet, step one frame and look at the outcome.
 * The last two tests cover user parsing and URL encoding, which need no runtime and so no fixture.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/social/OfflineSocialClient.h"
#include "engine/social/UrlEncoding.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::OfflineSocialClient;
using engine::SocialError;

class OfflineSocialClientTest : public coretest::RuntimeTest {};

TEST_F(OfflineSocialClientTest, EveryRequestFailsOfflineInTheNextFrameNeverInsideTheCall) {
  OfflineSocialClient client;
  std::optional<engine::SocialResponse> answer;
  std::optional<engine::SocialImageResult> picture;
  std::any data;
  client.Call({"users.get?user_ids=1", [&answer](const engine::SocialResponse& r) { answer = r; }});
  client.DownloadImage(
      "http://p/1.jpg",
      [&](const engine::SocialImageResult& r, const std::any& d) {
        picture = r;
        data = d;
      },
      std::any(7));
  EXPECT_FALSE(answer || picture);
  Step();
  ASSERT_TRUE(answer && answer->error);
  EXPECT_EQ(answer->error->kind, SocialError::Kind::Offline);
  EXPECT_EQ(answer->error->message, OfflineSocialClient::kMessage);
  // The same message has to be in the JSON too, for callers that read the error there.
  EXPECT_EQ(nlohmann::json::parse(answer->error->json)["error"]["error_msg"], OfflineSocialClient::kMessage);
  ASSERT_TRUE(picture && picture->error);
  EXPECT_EQ(picture->picture, nullptr);
  EXPECT_EQ(std::any_cast<int>(data), 7);
}

TEST_F(OfflineSocialClientTest, ALoginShowsTheOfflineNoticeAndNeverLogsIn) {
  OfflineSocialClient client;
  std::vector<SocialError::Kind> notices;
  const engine::Subscription shown =
      client.errorNotice().Subscribe([&notices](const SocialError& e) { notices.push_back(e.kind); });
  // Fails the test from inside the callback, so a login event at a wrong moment is caught whenever
  // it fires.
  const engine::Subscription logged = client.loggedIn().Subscribe([] { ADD_FAILURE() << "logged in offline"; });
  client.Login();
  EXPECT_TRUE(notices.empty());
  Step();
  EXPECT_EQ(notices, std::vector<SocialError::Kind>{SocialError::Kind::Offline});
  EXPECT_FALSE(client.IsLoggedIn());
  EXPECT_EQ(client.TokenUserId(), "");
}

TEST_F(OfflineSocialClientTest, AnErrorNoticeNobodyShowsIsLogged) {
  OfflineSocialClient client;
  // Nobody has subscribed to errorNotice here, so the message goes to the log, and without waiting
  // for a frame.
  client.ShowErrorNotice({SocialError::Kind::Api, "Access denied", "{}"});
  EXPECT_TRUE(log_.Contains("social request failed: Access denied"));
}

TEST(SocialUserParse, TakesTheFieldsAndRefusesWhatIsNoUser) {
  const auto user = engine::SocialClient::ParseUser(nlohmann::json::parse(R"({"id":5,"first_name":"A"})"));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, 5);
  EXPECT_EQ(user->first_name, "A");
  EXPECT_EQ(user->last_name, "");
  EXPECT_EQ(user->photo_200, "");
  // Refused in turn: an array, an object with no id, an id that is a string, and null. A missing
  // name or photo is accepted above and left empty.
  for (const char* bad : {R"([1])", R"({"first_name":"A"})", R"({"id":"5"})", R"(null)"}) {
    EXPECT_FALSE(engine::SocialClient::ParseUser(nlohmann::json::parse(bad))) << bad;
  }
}

TEST(UrlEncoding, ValuesAreFullyEncodedAndQueriesKeepTheirSeparators) {
  EXPECT_EQ(engine::UrlEncode("a b'&=ж~"), "a%20b%27%26%3D%D0%B6~");
  // The & and = stay as separators and the valid escape %26 is kept, but zz is not hexadecimal, so
  // the percent sign of %zz is itself escaped to %25.
  EXPECT_EQ(engine::EncodeQueryText("a=1&b='x y'&c=%26&d=%zz"), "a=1&b=%27x%20y%27&c=%26&d=%25zz");
}

}  // namespace
