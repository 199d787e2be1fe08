#include "kit/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "kit/net/CurlGlobal.h"

namespace kit {
namespace {

constexpr long maximumRedirects = 16;

struct Body {
  explicit Body(std::size_t limit) : limit(limit) {}
  std::vector<std::uint8_t> bytes;
  std::size_t limit;
  bool tooLarge = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* context) {
  auto& body = *static_cast<Body*>(context);
  const std::size_t length = size * count;
  if (length > body.limit - body.bytes.size()) {
    body.tooLarge = true;
    return 0;  // anything but `length` makes libcurl stop the transfer
  }
  body.bytes.insert(body.bytes.end(), data, data + length);
  return length;
}

URLErrorCode errorCode(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return URLErrorCode::unsupportedURL;
    case CURLE_OPERATION_TIMEDOUT:
      return URLErrorCode::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return URLErrorCode::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return URLErrorCode::cannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return URLErrorCode::networkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
      return URLErrorCode::httpTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return URLErrorCode::badServerResponse;
    case CURLE_FILESIZE_EXCEEDED:
      return URLErrorCode::dataLengthExceedsMaximum;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return URLErrorCode::secureConnectionFailed;
    default:
      return URLErrorCode::unknown;
  }
}

URLError transportError(CURLcode code) { return URLError{errorCode(code), curl_easy_strerror(code)}; }

// The header fields of the last answer, after any redirects.
std::vector<std::pair<std::string, std::string>> lastHeaderFields(CURL* curl) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (curl_header* header = curl_easy_nextheader(curl, CURLH_HEADER, -1, nullptr); header;
       header = curl_easy_nextheader(curl, CURLH_HEADER, -1, header))
    fields.emplace_back(header->name, header->value);
  return fields;
}

void setHeaderFields(CURL* curl, const URLRequest& request, curl_slist*& list) {
  for (const auto& [name, value] : request.allHTTPHeaderFields)
    list = curl_slist_append(list, (name + (value.empty() ? ";" : ": " + value)).c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
}

void setMethodAndBody(CURL* curl, const URLRequest& request) {
  if (!request.httpBody.empty() || request.httpMethod == "POST") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.httpBody.data());
  }
  if (request.httpMethod == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (request.httpMethod != "GET" && request.httpMethod != "POST" && request.httpMethod != "HEAD")
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.httpMethod.c_str());
}

}  // namespace

CurlTransport::CurlTransport() {
  initializeCurl();
  multi = curl_multi_init();
}

CurlTransport::~CurlTransport() { curl_multi_cleanup(multi); }

void CurlTransport::cancel() {
  cancelled = true;
  curl_multi_wakeup(multi);  // safe from any thread
}

URLTransportResult CurlTransport::perform(const URLRequest& request, TimeInterval timeout, std::size_t maximumBodySize) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!multi || !handle) return URLTransportResult::failed(URLError{URLErrorCode::unknown, "libcurl could not start"});
  CURL* curl = handle.get();
  Body body(maximumBodySize);
  curl_slist* headerList = nullptr;

  curl_easy_setopt(curl, CURLOPT_URL, request.url.absoluteString().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maximumRedirects);
  // libcurl reads 0 as "no limit"; a request always has one.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(timeout * 1000))));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumBodySize));
  // Answers arrive as the server compressed them and are handed on decoded.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  // Timeouts by signal would disturb the program's other threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  setMethodAndBody(curl, request);
  setHeaderFields(curl, request, headerList);
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> ownedHeaders(headerList, curl_slist_free_all);

  curl_multi_add_handle(multi, curl);
  CURLcode outcome = CURLE_OK;
  for (bool finished = false; !finished;) {
    if (cancelled) break;
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      outcome = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      outcome = message->data.result;
      finished = true;
    }
    if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  curl_multi_remove_handle(multi, curl);

  if (cancelled) return URLTransportResult::failed(URLError{URLErrorCode::cancelled, "cancelled"});
  if (body.tooLarge) return URLTransportResult::failed(URLError{URLErrorCode::dataLengthExceedsMaximum, "body too large"});
  if (outcome != CURLE_OK) return URLTransportResult::failed(transportError(outcome));

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* effectiveURL = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effectiveURL);
  auto answeredBy = effectiveURL ? URL::URLWithString(effectiveURL) : std::nullopt;
  return URLTransportResult::answered(
      std::move(body.bytes), HTTPURLResponse(answeredBy.value_or(request.url), static_cast<int>(status), lastHeaderFields(curl)));
}

}  // namespace kit
