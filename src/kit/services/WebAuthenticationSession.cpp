/*
 * One process-wide slot holds the pending session as a shared pointer. start fills it, complete
 * empties it before calling the handler, and handleCallbackURL reaches the session through it by
 * matching the URL's scheme. The host's registrar, when installed, is asked before each start
 * opens the page.
 */
#include "kit/services/WebAuthenticationSession.h"

#include <algorithm>
#include <cctype>

#include "kit/services/Workspace.h"

namespace kit {
namespace {

// The session waiting for its callback; it keeps the session alive until then.
std::shared_ptr<WebAuthenticationSession>& pending() {
  static std::shared_ptr<WebAuthenticationSession> session;
  return session;
}

WebAuthenticationSession::CallbackSchemeRegistrar& registrar() {
  static WebAuthenticationSession::CallbackSchemeRegistrar installed;
  return installed;
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

}  // namespace

WebAuthenticationSession::WebAuthenticationSession(std::string url, std::string callbackURLScheme,
                                                   CompletionHandler completionHandler)
    : url(std::move(url)),
      callbackURLScheme(std::move(callbackURLScheme)),
      completionHandler(std::move(completionHandler)) {}

bool WebAuthenticationSession::start() {
  // Another pending session is cancelled first, so its handler sees canceledLogin, and it stays
  // cancelled even if this start then fails; restarting the same session keeps it.
  if (auto before = pending(); before && before.get() != this) before->cancel();
  if (registrar() && !registrar()(callbackURLScheme)) return false;
  if (!Workspace::shared().openURL(url)) return false;
  // The session must be owned by a std::shared_ptr here; the slot is filled only once both steps
  // have succeeded.
  pending() = shared_from_this();
  return true;
}

void WebAuthenticationSession::cancel() { complete(std::nullopt, WebAuthenticationSessionError::canceledLogin); }

void WebAuthenticationSession::handleCallbackURL(const std::string& url) {
  const auto session = pending();
  if (!session || lowercase(schemeOf(url)) != lowercase(session->callbackURLScheme)) return;
  session->complete(url, std::nullopt);
}

void WebAuthenticationSession::setCallbackSchemeRegistrar(CallbackSchemeRegistrar installed) {
  registrar() = std::move(installed);
}

void WebAuthenticationSession::complete(std::optional<std::string> callbackURL,
                                        std::optional<WebAuthenticationSessionError> error) {
  // Holds this alive while the slot, possibly its last owner, is cleared; a second complete, such
  // as cancel after a callback, finds no handler and does nothing.
  const auto keepAlive = shared_from_this();
  if (pending() == keepAlive) pending().reset();
  // Taken out first: a session completes once, and the handler may start the next one.
  auto handler = std::move(completionHandler);
  completionHandler = nullptr;
  if (handler) handler(std::move(callbackURL), error);
}

}  // namespace kit
