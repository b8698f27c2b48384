#include "engine/platform/WebView.h"

#include "engine/platform/Device.h"

namespace engine {

void WebView::Init(MessageHandler onMessage) { onMessage_ = std::move(onMessage); }

void WebView::LoadURL(const std::string& url) {
  url_ = url;
  OpenIfShown();
}

void WebView::SetVisible(bool visible) {
  visible_ = visible;
  // Hidden and shown again, the page comes back: so does the browser.
  if (!visible) opened_.clear();
  OpenIfShown();
}

void WebView::ReceiveMessage(const std::string& message) {
  if (onMessage_) onMessage_(message);
}

void WebView::OpenIfShown() {
  if (!visible_ || url_.empty() || url_ == opened_) return;
  opened_ = url_;
  Device::OpenURL(url_);
}

}  // namespace engine
