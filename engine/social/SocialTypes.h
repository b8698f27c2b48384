#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Picture.h"

namespace engine {

// A member of the social network as its API describes one.
struct SocialUser {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  // Address of a 200-pixel photo; empty when the user has none.
  std::string photo_200;
};

// Why a request failed. `json` is the whole error object ({"error": {...}}),
// also for failures that never reached the network, so that whoever logs it
// sees one shape.
struct SocialError {
  enum class Kind {
    Api,        // the network answered with an error object
    Transport,  // no answer: refused, timed out, malformed
    Offline     // the game runs without a social network
  };
  Kind kind = Kind::Api;
  std::string message;
  std::string json;
};

// The end of an API call: an error, or the answer's JSON text.
struct SocialResponse {
  std::optional<SocialError> error;
  std::string text;
};

// The end of an image download: an error, or the picture, decoded and
// ready to show. Bytes that are no picture end as a transport error.
struct SocialImageResult {
  std::optional<SocialError> error;
  PicturePtr picture;
};

// An API method call: "users.get?user_ids=1&fields=photo_200". The query
// is sent URL-encoded; a value holding '&' or '=' must be encoded by whoever
// builds the query (UrlEncode), since those two separate the parameters.
struct SocialRequest {
  std::string methodAndQuery;
  std::function<void(const SocialResponse&)> onComplete;
};

// Read by the next Login.
struct SocialSettings {
  bool forceAuthorizationPage = false;
  bool revokeToken = false;
};

}  // namespace engine
