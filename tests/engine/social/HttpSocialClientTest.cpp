/*
 * Runs the HTTP social client against local servers and checks the exact targets it sends and how
 * replies, failures, pictures and logins come back. A test with a server starts it first, builds a
 * client for its address and then steps frames until the callback has run. Callbacks store their
 * results in locals captured by reference. Pages the client wants opened are collected in the
 * fixture.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/social/HttpSocialClient.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/engine/social/FakeHttpServer.h"

namespace {

using engine::HttpSocialClient;
using engine::SocialError;
using engine::SocialResponse;
using socialtest::FakeHttpServer;

class HttpSocialClientTest : public coretest::RuntimeTest {
protected:
  std::unique_ptr<HttpSocialClient> MakeClient(const std::string& apiUrl, long timeoutMs = 2000,
                                               std::size_t maxAnswerBytes = 8 * 1024 * 1024) {
    engine::HttpSocialSettings settings;
    settings.apiUrl = apiUrl;
    settings.appId = "123";
    settings.timeoutMs = timeoutMs;
    settings.maxAnswerBytes = maxAnswerBytes;
    settings.connectTimeoutMs = 1000;
    // The page opener just records the address, so a login can be checked without a browser. It
    // captures the fixture, which therefore has to outlive the client.
    return std::make_unique<HttpSocialClient>(settings, [this](const std::string& page) { opened_.push_back(page); });
  }
  // Steps frames until the answer is in; the only wait is for the real
  // socket, and it is bounded.
  SocialResponse CallAndWait(HttpSocialClient& client, const std::string& request) {
    std::optional<SocialResponse> answer;
    client.Call({request, [&answer](const SocialResponse& r) { answer = r; }});
    // An answer must come in a later frame, even for a request that is refused without being sent,
    // so a caller can rely on Call returning first.
    EXPECT_FALSE(answer.has_value()) << "completed inside the call";
    // Ten seconds is well over the client's default timeout of 2 seconds, so a slow server shows
    // up as an error answer and not as this deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      Step();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answer.has_value()) << "no answer for " << request;
    // After a missed deadline the caller gets an empty response; the failure is already reported
    // by the line above.
    return answer.value_or(SocialResponse{});
  }
  engine::SocialImageResult DownloadAndWait(HttpSocialClient& client, const std::string& address) {
    std::optional<engine::SocialImageResult> result;
    client.DownloadImage(address, [&result](const engine::SocialImageResult& r, const std::any&) { result = r; }, {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      Step();
      if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(result.has_value()) << "no picture or error from " << address;
    return result.value_or(engine::SocialImageResult{});
  }

  std::vector<std::string> opened_;
};

TEST_F(HttpSocialClientTest, AUsersAnswerParsesIntoAUserAndTheTokenTravelsButIsNeverLogged) {
  FakeHttpServer server([](const std::string&) {
    return FakeHttpServer::Reply{
        200,
        R"({"response":[{"id":210700286,"first_name":"Lindsey","last_name":"Stirling","photo_200":"http://p/1.jpg"}]})"};
  });
  auto client = MakeClient(server.Url() + "/method");
  // The arguments are the token, the user id and the lifetime in seconds. The token goes last in
  // the target, after the version.
  client->AcceptToken("secret-token-77", "210700286", 3600);
  const SocialResponse answer = CallAndWait(*client, "users.get?user_ids=210700286&fields=photo_200");
  ASSERT_FALSE(answer.error) << answer.error->message;
  // The reply wraps its users in an array under "response", and ParseUser takes one element of it.
  const auto user = engine::SocialClient::ParseUser(nlohmann::json::parse(answer.text)["response"][0]);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, 210700286);
  EXPECT_EQ(user->first_name, "Lindsey");
  EXPECT_EQ(user->last_name, "Stirling");
  EXPECT_EQ(user->photo_200, "http://p/1.jpg");
  ASSERT_EQ(server.Targets().size(), 1u);
  EXPECT_EQ(server.Targets()[0],
            "/method/users.get?user_ids=210700286&fields=photo_200&v=5.131&access_token=secret-token-77");
  EXPECT_TRUE(log_.Contains("social: users.get -> HTTP 200"));
  // Searches for the beginning of the token, so a log line with a shortened token fails too.
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

TEST_F(HttpSocialClientTest, AnErrorAnswerCarriesItsMessageAndWholeJson) {
  const std::string body = R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})";
  // The server's thread reads body through the reference, so body is declared first and outlives
  // the server.
  FakeHttpServer server([&body](const std::string&) { return FakeHttpServer::Reply{200, body}; });
  auto client = MakeClient(server.Url());
  const SocialResponse answer = CallAndWait(*client, "groups.join?group_id=42");
  // The HTTP status is 200 and the JSON is well formed: the "error" member is what makes this a
  // failure, of kind Api and not Transport.
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->kind, SocialError::Kind::Api);
  EXPECT_EQ(answer.error->message, "User authorization failed");
  EXPECT_EQ(answer.error->json, body);
  EXPECT_TRUE(answer.text.empty());
}

TEST_F(HttpSocialClientTest, TransportFailuresAreErrorsNotAnswers) {
  // The true marks the reply as held, so the client meets an open connection and silence until its
  // 150 ms run out.
  FakeHttpServer slow([](const std::string&) { return FakeHttpServer::Reply{200, "{}", true}; });
  FakeHttpServer broken([](const std::string&) { return FakeHttpServer::Reply{502, "<html>bad gateway</html>"}; });
  struct Case {
    std::string url;
    long timeoutMs;
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(FakeHttpServer::ClosedPort()), 2000},  // refused
      {slow.Url(), 150},                                                           // beyond the timeout
      {broken.Url(), 2000},                                                        // not JSON
  };
  for (const Case& c : cases) {
    auto client = MakeClient(c.url, c.timeoutMs);
    const SocialResponse answer = CallAndWait(*client, "users.get?user_ids=1");
    ASSERT_TRUE(answer.error) << c.url;
    EXPECT_EQ(answer.error->kind, SocialError::Kind::Transport) << c.url;
    EXPECT_FALSE(answer.error->message.empty());
    // No usable JSON came from a server here, yet the error still carries a JSON text with an
    // "error" member, so code reading it finds the same outer shape as for an Api error.
    EXPECT_TRUE(nlohmann::json::parse(answer.error->json).contains("error")) << answer.error->json;
  }
}

TEST_F(HttpSocialClientTest, TheQueryTextIsSentUrlEncoded) {
  FakeHttpServer server([](const std::string&) { return FakeHttpServer::Reply{200, R"({"response":1})"}; });
  auto client = MakeClient(server.Url());
  // Mixes raw and escaped text: the quotes become %27, the space %20 and each Cyrillic letter two
  // escaped UTF-8 bytes, while %26 stays as it is. Escaping it again would give %2526 and change
  // the value the server reads.
  CallAndWait(*client, "apps.sendRequest?user_id=7&text='Привет мир'&name=a%26b");
  ASSERT_EQ(server.Targets().size(), 1u);
  EXPECT_EQ(
      server.Targets()[0],
      "/apps.sendRequest?user_id=7&text=%27%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%20%D0%BC%D0%B8%D1%80%27&name=a%26b"
      "&v=5.131");
}

TEST_F(HttpSocialClientTest, AMethodNameThatIsNoNameIsRefusedBeforeSending) {
  FakeHttpServer server([](const std::string&) { return FakeHttpServer::Reply{200, "{}"}; });
  auto client = MakeClient(server.Url());
  // The part before the question mark is the method name. Joined to the API address as it stands,
  // "../admin" would point outside the API's path.
  const SocialResponse answer = CallAndWait(*client, "../admin?x=1");
  ASSERT_TRUE(answer.error);
  EXPECT_TRUE(server.Targets().empty());
}

TEST_F(HttpSocialClientTest, AnImageDownloadBringsTheDecodedPictureAndTheCallersDataOrAnError) {
  const std::string png = coretest::PngBytes(5, 3, coretest::Rgba{10, 200, 30, 255});
  FakeHttpServer server([&png](const std::string& target) {
    if (target == "/p/1.png") return FakeHttpServer::Reply{200, png};
    // This body arrives whole with status 200 but cannot be decoded, unlike the 404 below, which
    // fails by its status.
    if (target == "/p/bad.png") return FakeHttpServer::Reply{200, "PNGDATA"};
    return FakeHttpServer::Reply{404, ""};
  });
  auto client = MakeClient(server.Url());
  std::vector<std::pair<engine::SocialImageResult, int>> results;
  // The checks below match results to paths by index, so the downloads have to finish in the order
  // they were asked for.
  const char* paths[] = {"/p/1.png", "/p/none.png", "/p/bad.png"};
  for (const char* path : paths) {
    client->DownloadImage(
        server.Url() + path,
        [&results](const engine::SocialImageResult& r, const std::any& d) {
          results.emplace_back(r, std::any_cast<int>(d));
        },
        std::any(static_cast<int>(results.size() + 40)));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (results.size() < std::size(paths) && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(results.size(), std::size(paths));
  ASSERT_TRUE(results[0].first.picture);
  EXPECT_FALSE(results[0].first.error);
  EXPECT_EQ(results[0].first.picture->width(), 5);
  EXPECT_EQ(results[0].first.picture->height(), 3);
  // Byte 1 is the green of the first pixel, from Rgba{10, 200, 30, 255}.
  EXPECT_EQ(results[0].first.picture->pixels()[1], 200);
  // The list was still empty when the first download was asked for, so its data is 0 + 40.
  EXPECT_EQ(results[0].second, 40);
  EXPECT_TRUE(results[1].first.error);
  EXPECT_EQ(results[1].first.picture, nullptr);
  // An answer that is no picture fails like a broken transfer, named so.
  ASSERT_TRUE(results[2].first.error);
  EXPECT_EQ(results[2].first.picture, nullptr);
  EXPECT_EQ(results[2].first.error->kind, SocialError::Kind::Transport);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(results[2].first.error->message.rfind("no picture: ", 0), 0u) << results[2].first.error->message;
  EXPECT_TRUE(log_.Contains("social: image download -> no picture: "));
}

TEST_F(HttpSocialClientTest, AnAnswerLongerThanTheLimitFailsInsteadOfFillingTheMemory) {
  // Noise: a picture whose PNG stays large.
  const std::string big = coretest::PngBytes(64, 64, [](int x, int y) {
    // The products wrap at 32 bits, which is well defined for unsigned values. The colours come
    // from the three upper bytes, so neighbouring pixels differ and compress badly.
    const std::uint32_t noise =
        (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) * 2654435761u;
    return coretest::Rgba{static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                          static_cast<std::uint8_t>(noise >> 8), 255};
  });
  // Guards the test itself: a PNG of 2000 bytes or fewer would not go over the limit set below.
  ASSERT_GT(big.size(), 2000u);
  FakeHttpServer server([&big](const std::string&) { return FakeHttpServer::Reply{200, big}; });
  // The first 2000 is the timeout in milliseconds, the second the limit in bytes. The temporary
  // client lives until the full expression ends, so it is there for the whole wait.
  const engine::SocialImageResult refused =
      DownloadAndWait(*MakeClient(server.Url(), 2000, 2000), server.Url() + "/p/big.png");
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->message, "answer larger than 2000 bytes");
  EXPECT_EQ(refused.picture, nullptr);
  // Within the limit the same answer is a picture.
  const engine::SocialImageResult taken = DownloadAndWait(*MakeClient(server.Url()), server.Url() + "/p/big.png");
  ASSERT_NE(taken.picture, nullptr) << (taken.error ? taken.error->message : "");
  EXPECT_EQ(taken.picture->width(), 64);
}

TEST_F(HttpSocialClientTest, LoginOpensTheAuthorizationPageUntilATokenComesAndLogoutForgetsIt) {
  // Nothing needs to listen at this address, as the test makes no API call.
  auto client = MakeClient("http://127.0.0.1:1");
  int logins = 0;
  const engine::Subscription counting = client->loggedIn().Subscribe([&logins] { ++logins; });
  client->Login();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].rfind("https://oauth.vk.com/authorize?client_id=123&", 0), 0u) << opened_[0];
  EXPECT_FALSE(client->IsLoggedIn());
  client->AcceptToken("t", "99", 86400);
  // The event is held back until the next frame, as answers are.
  EXPECT_EQ(logins, 0);
  Step();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(client->IsLoggedIn());
  EXPECT_EQ(client->TokenUserId(), "99");
  // 86400 seconds were granted; the margin of 400 leaves room for a slow run.
  EXPECT_GT(client->TokenSecondsLeft(), 86000.0);
  client->Logout();
  EXPECT_FALSE(client->IsLoggedIn());
  EXPECT_EQ(client->TokenUserId(), "");
  // The change is made on the client's own settings, so the next Login sees it without a new
  // client.
  client->settings().revokeToken = true;
  client->Login();
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_NE(opened_[1].find("&revoke=1"), std::string::npos);
}

}  // namespace
