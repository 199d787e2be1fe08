#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

enum class WebAuthenticationSessionError {
  // The user or the program ended the attempt before a callback came, e.g. by starting another.
  canceledLogin,
};

// A sign-in page opened in the user's browser whose end is a redirect to the program's own URL
// scheme. The desktop hands that URL to the program (the host forwards it to
// `handleCallbackURL`), which completes the pending session. At most one session is pending: a
// new start ends the one before as cancelled. Main thread only; the completion runs on it once.
class WebAuthenticationSession : public std::enable_shared_from_this<WebAuthenticationSession> {
 public:
  using CompletionHandler = std::function<void(std::optional<std::string> callbackURL,
                                               std::optional<WebAuthenticationSessionError> error)>;
  // Makes the desktop hand URLs of the scheme to this program; false (having said why in the log)
  // when it cannot.
  using CallbackSchemeRegistrar = std::function<bool(const std::string& scheme)>;

  WebAuthenticationSession(std::string url, std::string callbackURLScheme, CompletionHandler completionHandler);

  // Registers the callback scheme, then opens the page; false when either fails (the completion
  // does not run then).
  bool start();
  void cancel();

  // A URL that came back through the program's URL scheme. It completes the pending session when
  // it has that session's callback scheme (schemes compare case-insensitively); it is dropped
  // otherwise, and when no session is pending.
  static void handleCallbackURL(const std::string& url);

  // The host installs its registrar at start; without one, the scheme is taken as registered.
  static void setCallbackSchemeRegistrar(CallbackSchemeRegistrar registrar);

 private:
  void complete(std::optional<std::string> callbackURL, std::optional<WebAuthenticationSessionError> error);

  const std::string url;
  const std::string callbackURLScheme;
  CompletionHandler completionHandler;
};

}  // namespace kit
