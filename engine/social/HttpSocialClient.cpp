/*
 * Runs a social network's API calls and image downloads on one worker thread, and passes the
 * outcomes back through Post. Public methods build the full address on the calling thread and
 * queue a job; the worker takes jobs in order, fetches, interprets the answer and posts the
 * handler call. Login only opens the authorization page, and AcceptToken completes it once a token
 * is available. The mutex guards the job queue, while the atomic stop flag is also read during
 * transfers so that destruction can cut them short.
 */
#include "engine/social/HttpSocialClient.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/social/UrlEncoding.h"

namespace engine {
namespace {

// libcurl's global setup should run once, before any handle is used, so the constructor calls this
// before it starts the worker.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Passed to the write callback by pointer. The tooLarge flag lets Fetch tell its own size limit
// from other write failures.
struct BodySink {
  std::string* body;
  std::size_t limit;
  bool tooLarge = false;
};

// A server that never stops sending must not fill the memory: past the
// limit the transfer ends (returning less than given aborts it).
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<BodySink*>(target);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit.
  if (sink->body->size() + bytes > sink->limit) {
    sink->tooLarge = true;
    return 0;
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Aborts a transfer when the client is going, so its end never waits for
// a slow server.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Any non-zero return makes libcurl end the transfer.
  return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// The method name goes into the address path without encoding, so only characters with no special
// meaning there are let through.
bool IsMethodName(const std::string& method) {
  if (method.empty()) return false;
  for (const char c : method) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Local failures are also written as an "error" object in JSON, so a handler that reads the raw
// text finds the same fields that ReadAnswer looks for in an API refusal.
SocialError TransportError(const std::string& message) {
  const nlohmann::json json = {{"error", {{"error_code", -1}, {"error_msg", message}}}};
  return {SocialError::Kind::Transport, message, json.dump()};
}

// An API answer is JSON either way; an "error" object inside it is the
// network refusing the call.
SocialResponse ReadAnswer(long status, const std::string& body) {
  // The last argument turns exceptions off; bad input gives a discarded value, tested next.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return {TransportError("malformed answer (HTTP " + std::to_string(status) + ")"), {}};
  }
  // Looked at before the status, so a refusal sent with a status other than 200 keeps the
  // network's own message and the Api kind.
  if (const auto error = json.find("error"); error != json.end()) {
    std::string message = "error";
    if (error->is_object()) {
      const auto text = error->find("error_msg");
      if (text != error->end() && text->is_string()) message = text->get<std::string>();
    }
    return {SocialError{SocialError::Kind::Api, message, body}, {}};
  }
  if (status != 200) return {TransportError("HTTP " + std::to_string(status)), {}};
  return {std::nullopt, body};
}

std::string MethodOf(const std::string& methodAndQuery) { return methodAndQuery.substr(0, methodAndQuery.find('?')); }

}  // namespace

HttpSocialClient::HttpSocialClient(HttpSocialSettings settings, PageOpener openPage)
    : config_(std::move(settings)), openPage_(std::move(openPage)) {
  InitCurlOnce();
  // Started last, when the settings and curl are ready for the first job.
  worker_ = std::thread([this] { WorkerLoop(); });
}

HttpSocialClient::~HttpSocialClient() {
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    const std::lock_guard lock(jobsMutex_);
    stopping_.store(true);
  }
  jobsReady_.notify_all();
  // Waits for the running job only; jobs still in the queue are dropped without their handlers
  // being called.
  worker_.join();
}

void HttpSocialClient::Login() {
  EnsureDelivery();
  // An existing login is reported again without showing the page, unless the settings ask for the
  // page or for the token to be revoked.
  if (IsLoggedIn() && !settings().forceAuthorizationPage && !settings().revokeToken) {
    Post([this] { loggedIn().Raise(); });
    return;
  }
  if (config_.appId.empty()) {
    Post([this] { ShowErrorNotice(TransportError("no application id is configured")); });
    return;
  }
  Log::Info("social: opening the authorization page");
  if (openPage_) openPage_(AuthorizationAddress());
}

void HttpSocialClient::Logout() {
  token_.clear();
  userId_.clear();
  expiresAt_ = {};
}

void HttpSocialClient::AcceptToken(std::string accessToken, std::string userId, double validSeconds) {
  EnsureDelivery();
  token_ = std::move(accessToken);
  userId_ = std::move(userId);
  // The steady clock keeps the expiry correct when the system time is changed.
  expiresAt_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(validSeconds));
  // Options set for this login go back to their defaults, so they don't carry over to the next
  // one.
  settings() = {};
  Log::Info("social: logged in");
  Post([this] { loggedIn().Raise(); });
}

// Gives 0 both for a missing token and for an expired one, never a negative number.
double HttpSocialClient::TokenSecondsLeft() const {
  if (token_.empty()) return 0.0;
  const double left = std::chrono::duration<double>(expiresAt_ - std::chrono::steady_clock::now()).count();
  return left > 0.0 ? left : 0.0;
}

std::string HttpSocialClient::AuthorizationAddress() const {
  // Values placed in the query are encoded, so an & or ? inside the redirect address stays part of
  // its own parameter.
  std::string address = config_.authorizeUrl + "?client_id=" + UrlEncode(config_.appId) +
                        "&redirect_uri=" + UrlEncode(config_.redirectUrl) +
                        "&display=page&scope=friends,groups&response_type=token&v=" + UrlEncode(config_.apiVersion);
  if (settings().revokeToken) address += "&revoke=1";
  return address;
}

// "users.get" becomes the API address plus "/users.get?v=" and the version; a query, if there is
// one, goes before the v parameter. Call adds the token afterwards.
std::string HttpSocialClient::AddressWithoutToken(const std::string& methodAndQuery) const {
  const std::size_t mark = methodAndQuery.find('?');
  const std::string query = mark == std::string::npos ? std::string() : methodAndQuery.substr(mark + 1);
  std::string address = config_.apiUrl + "/" + methodAndQuery.substr(0, mark) + "?";
  if (!query.empty()) address += EncodeQueryText(query) + "&";
  return address + "v=" + UrlEncode(config_.apiVersion);
}

void HttpSocialClient::Call(SocialRequest request) {
  EnsureDelivery();
  const std::string method = MethodOf(request.methodAndQuery);
  auto done = std::move(request.onComplete);
  if (!IsMethodName(method)) {
    Post([done = std::move(done)] {
      if (done) done({TransportError("not an API method name"), {}});
    });
    return;
  }
  std::string address = AddressWithoutToken(request.methodAndQuery);
  // The token is read here, on the calling thread, so the job doesn't touch token_ and a later
  // Logout doesn't change a request already queued.
  if (!token_.empty()) address += "&access_token=" + UrlEncode(token_);
  Enqueue([this, method, address = std::move(address), done = std::move(done)] {
    // Redirects are not followed for API calls, whose address may carry the token. A redirect
    // status then comes back as an error from ReadAnswer.
    const Transfer transfer = Fetch(address, false);
    SocialResponse response = transfer.failure.empty() ? ReadAnswer(transfer.status, transfer.body)
                                                       : SocialResponse{TransportError(transfer.failure), {}};
    // The log belongs to the main thread: the line goes with the answer.
    std::string line = "social: " + method + " -> " +
                       (transfer.failure.empty() ? "HTTP " + std::to_string(transfer.status) : transfer.failure) +
                       (response.error ? " (failed)" : "");
    Post([done, response = std::move(response), line = std::move(line)] {
      Log::Info(line);
      if (done) done(response);
    });
  });
}

// callerData is handed back to the handler unread, so the caller can match a result to its
// request.
void HttpSocialClient::DownloadImage(const std::string& address, ImageHandler onComplete, std::any callerData) {
  EnsureDelivery();
  Enqueue([this, address, done = std::move(onComplete), data = std::move(callerData)] {
    const Transfer transfer = Fetch(address, true);
    SocialImageResult result;
    if (!transfer.failure.empty()) {
      result.error = TransportError(transfer.failure);
    } else if (transfer.status != 200 || transfer.body.empty()) {
      result.error = TransportError("HTTP " + std::to_string(transfer.status));
    } else {
      // Decoded here, not in the frame: a photo costs the worker a
      // millisecond or two, and the card gets a picture it can show at once.
      std::string whyNot;
      const auto* bytes = reinterpret_cast<const unsigned char*>(transfer.body.data());
      result.picture = Picture::Decode({bytes, transfer.body.size()}, whyNot);
      if (!result.picture) result.error = TransportError(whyNot);
    }
    Post([done, data, result = std::move(result)] {
      Log::Info(std::string("social: image download -> ") + (result.error ? result.error->message : "done"));
      if (done) done(result, data);
    });
  });
}

void HttpSocialClient::Enqueue(Job job) {
  {
    const std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  // Notifying after the lock is released lets the worker take the mutex as soon as it wakes.
  jobsReady_.notify_one();
}

void HttpSocialClient::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Tested before the queue, so stopping wins over waiting jobs.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so Enqueue isn't blocked for the length of a transfer.
    job();
  }
}

// An empty failure means the exchange itself worked, whatever the HTTP status, so callers must
// check the status too. After a failure the body may hold part of an answer.
HttpSocialClient::Transfer HttpSocialClient::Fetch(const std::string& address, bool followRedirects) {
  Transfer transfer;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    transfer.failure = "no transfer handle";
    return transfer;
  }
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // Addresses come from the network's answers too: only the web is reached.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, config_.timeoutMs);
  // Keeps libcurl from using signals for timeouts, which is needed when transfers run outside the
  // main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  // Lives on the stack, which is enough because curl_easy_perform blocks until the last callback
  // has run.
  BodySink sink{&transfer.body, config_.maxAnswerBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // Progress callbacks are off by default; without this line AbortWhenStopping would not be
  // called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
  } else {
    // The library's own words name the failure, never the address (which
    // holds the token).
    transfer.failure = sink.tooLarge ? "answer larger than " + std::to_string(config_.maxAnswerBytes) + " bytes"
                                     : curl_easy_strerror(code);
  }
  curl_easy_cleanup(curl);
  return transfer;
}

}  // namespace engine
