#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct WebViewMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const WebViewMargins&) const = default;
};

// A web page drawn over the game, inset by margins in screen pixels. A
// desktop build has no embedded browser: showing the view with an address
// opens that address once in the system browser (through Device::OpenURL),
// and the margins are kept for a build that draws the page itself.
class WebView : public Component {
public:
  using MessageHandler = std::function<void(const std::string& message)>;

  // `onMessage` receives every message the page sends to the game.
  void Init(MessageHandler onMessage);
  void SetMargins(const WebViewMargins& margins) { margins_ = margins; }
  void LoadURL(const std::string& url);
  void SetVisible(bool visible);

  // Where a browser that runs the page delivers the page's messages.
  void ReceiveMessage(const std::string& message);

  const WebViewMargins& margins() const { return margins_; }
  bool visible() const { return visible_; }
  const std::string& url() const { return url_; }

private:
  void OpenIfShown();

  MessageHandler onMessage_;
  WebViewMargins margins_;
  std::string url_;
  // The address the browser was last sent, so showing the view again or
  // reloading the same page opens no second browser tab.
  std::string opened_;
  bool visible_ = false;
};

}  // namespace engine
