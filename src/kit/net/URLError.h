#pragma once

#include <string>

namespace kit {

// Why a request got no answer. An HTTP error status is an answer, not a URLError.
enum class URLErrorCode {
  unknown,
  cancelled,
  unsupportedURL,
  timedOut,
  cannotFindHost,
  cannotConnectToHost,
  networkConnectionLost,
  httpTooManyRedirects,
  badServerResponse,
  dataLengthExceedsMaximum,
  secureConnectionFailed,
  // Refused for a request that carries a secret.
  secureConnectionRequired,
  redirectToAnotherOrigin,
};

struct URLError {
  URLErrorCode code = URLErrorCode::unknown;
  // For the log; never shown to the user.
  std::string localizedDescription;
};

}  // namespace kit
