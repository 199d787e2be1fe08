/*
 * Runs HTTP exchanges over libcurl's multi interface. start configures one easy handle per
 * exchange and adds it to the multi handle; waitForFinished drives all of them and turns the
 * finished ones into results. Each Transfer owns its easy handle, header list, body copy and
 * received bytes. The callbacks collect and watchHeader write into the Transfer through the
 * pointer given as their data. The exchange number is stored as the handle's private value, so
 * that a finished message maps back to its entry in transfers. Failures found before libcurl runs
 * wait in failedAtStart until the next collection.
 */
#include "kit/net/CurlTransport.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/foundation/Log.h"
#include "kit/net/CurlGlobal.h"

namespace kit {
namespace {

// A chain longer than this ends with CURLE_TOO_MANY_REDIRECTS, which is reported as
// httpTooManyRedirects.
constexpr long maximumRedirects = 16;
// This is the upper bound on one wait in waitForFinished; wakeUp cuts it short.
constexpr int pollMilliseconds = 1000;

// Codes not listed map to unknown; transportError still keeps libcurl's own message beside them.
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

using CurlURL = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* value = nullptr;
  // Empty text when the part is absent or cannot be read.
  if (curl_url_get(url, part, &value, flags) != CURLUE_OK) return {};
  std::string text(value);
  curl_free(value);
  return text;
}

// Scheme, host and port, the port spelt out even where the scheme implies it.
std::string originOf(CURLU* url) {
  return urlPart(url, CURLUPART_SCHEME) + "://" + urlPart(url, CURLUPART_HOST) + ":" +
         urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

// The origin of `url`, or of `relative` read against it as a redirect resolves it; empty when it
// does not parse.
std::string originOfURL(const std::string& url, const std::string* relative = nullptr) {
  const CurlURL parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      (relative && curl_url_set(parsed.get(), CURLUPART_URL, relative->c_str(), 0) != CURLUE_OK))
    return {};
  return originOf(parsed.get());
}

}  // namespace

struct CurlTransport::Transfer {
  // An empty origin means the request carries no secret, and watchHeader then lets every header
  // through.
  Transfer(const URLRequest& request, std::size_t limit)
      : handle(curl_easy_init(), curl_easy_cleanup),
        url(request.url),
        body(request.httpBody),
        limit(limit),
        origin(request.carriesSecret ? originOfURL(request.url.absoluteString()) : std::string()) {}

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
  URL url;
  std::vector<std::uint8_t> body;  // libcurl reads the request's body from here while it sends
  std::vector<std::uint8_t> received;
  std::size_t limit;
  bool tooLarge = false;
  // Set for a request that carries a secret: a redirect may lead nowhere else.
  std::string origin;
  bool redirectRefused = false;
  long lastStatus = 0;
};

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<CurlTransport::Transfer*>(context);
  const std::size_t length = size * count;
  // Comparing against the room left cannot overflow the way received.size() + length could.
  // received never exceeds limit, because only this function appends to it.
  if (length > transfer.limit - transfer.received.size()) {
    transfer.tooLarge = true;
    return 0;  // anything but `length` makes libcurl stop the transfer
  }
  transfer.received.insert(transfer.received.end(), data, data + length);
  return length;
}

// Watches each answer's head as it comes, before libcurl follows a redirect: for a request that
// carries a secret, a Location to another origin ends the transfer there.
std::size_t watchHeader(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<CurlTransport::Transfer*>(context);
  const std::size_t length = size * count;
  // No recorded origin means no secret to protect, so no redirect is checked.
  if (transfer.origin.empty()) return length;
  const std::string_view line(data, length);
  // Every answer in a redirect chain begins with a status line, so lastStatus belongs to the
  // answer whose fields follow. For example, "HTTP/2 302" gives 302.
  if (line.starts_with("HTTP/")) {
    const auto space = line.find(' ');
    const std::string status(space == std::string_view::npos ? std::string_view() : line.substr(space + 1, 3));
    transfer.lastStatus = std::atol(status.c_str());
    return length;
  }
  constexpr std::string_view location = "location:";
  // Only a Location in a 3xx answer leads to a redirect. The name is matched without regard to
  // case, since servers send it in either case.
  if (transfer.lastStatus < 300 || transfer.lastStatus > 399 || line.size() < location.size() ||
      strncasecmp(line.data(), location.data(), location.size()) != 0)
    return length;
  std::string target(line.substr(location.size()));
  target.erase(0, target.find_first_not_of(" \t"));
  // This also strips the CR and LF that end the header line.
  target.erase(target.find_last_not_of(" \t\r\n") + 1);
  char* current = nullptr;
  // The effective URL is the one of the hop being answered, so a relative Location is resolved
  // against that hop. When libcurl reports none, the request's own URL serves.
  curl_easy_getinfo(transfer.handle.get(), CURLINFO_EFFECTIVE_URL, &current);
  const std::string targetOrigin = originOfURL(current ? current : transfer.url.absoluteString(), &target);
  if (targetOrigin == transfer.origin) return length;
  transfer.redirectRefused = true;
  // The origin alone: the target's path and query may carry the secret, as may the request.
  logMessage("network", "refused a redirect to " + (targetOrigin.empty() ? "an address that does not parse" : targetOrigin) +
                            " for a request that carries a secret");
  // Returning less than length aborts the transfer; collectFinished then reports
  // redirectToAnotherOrigin.
  return 0;
}

// The header fields of the last answer, after any redirects.
std::vector<std::pair<std::string, std::string>> lastHeaderFields(CURL* curl) {
  std::vector<std::pair<std::string, std::string>> fields;
  // Request index -1 selects the last request of the chain, so the fields of earlier redirect
  // answers are left out.
  for (curl_header* header = curl_easy_nextheader(curl, CURLH_HEADER, -1, nullptr); header;
       header = curl_easy_nextheader(curl, CURLH_HEADER, -1, header))
    fields.emplace_back(header->name, header->value);
  return fields;
}

void setHeaderFields(CurlTransport::Transfer& transfer, const URLRequest& request) {
  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.allHTTPHeaderFields)
    list = curl_slist_append(list, (name + (value.empty() ? ";" : ": " + value)).c_str());
  // libcurl keeps only the pointer, so the Transfer owns the list for as long as its handle lives.
  transfer.headers.reset(list);
  curl_easy_setopt(transfer.handle.get(), CURLOPT_HTTPHEADER, list);
}

// Every method but GET and HEAD sends its body, and an empty one as "Content-Length: 0": servers
// may refuse a PUT or DELETE that says nothing of its length.
void setMethodAndBody(CurlTransport::Transfer& transfer, const URLRequest& request) {
  CURL* curl = transfer.handle.get();
  const std::string& method = request.httpMethod;
  if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (method != "GET" && method != "HEAD") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    // Even an empty body gets a non-null pointer, so that a size of 0 is sent as Content-Length:
    // 0. The bytes point into transfer.body and are not owned by libcurl.
    const char* bytes = transfer.body.empty() ? "" : reinterpret_cast<const char*>(transfer.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes);
  }
  // POSTFIELDS already implies POST; other methods such as PUT replace the verb of the request
  // line and keep the body.
  if (method != "GET" && method != "POST" && method != "HEAD")
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
}

}  // namespace

CurlTransport::CurlTransport() {
  initializeCurl();
  multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  // Each easy handle leaves the multi handle before clearing the map frees it, and all of this
  // happens before the multi handle itself is cleaned up.
  for (auto& [exchange, transfer] : transfers) curl_multi_remove_handle(multi, transfer->handle.get());
  transfers.clear();
  curl_multi_cleanup(multi);
}

void CurlTransport::wakeUp() { curl_multi_wakeup(multi); }

void CurlTransport::start(Exchange exchange, const URLRequest& request, TimeInterval timeout,
                          std::size_t maximumBodySize) {
  auto transfer = std::make_unique<Transfer>(request, maximumBodySize);
  CURL* curl = transfer->handle.get();
  if (!multi || !curl) {
    const URLError error{URLErrorCode::unknown, "libcurl could not start"};
    failedAtStart.push_back({exchange, URLTransportResult::failed(error)});
    return;
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.absoluteString().c_str());
  // The exchange number is carried in the pointer value itself, not as an address; collectFinished
  // casts it back.
  curl_easy_setopt(curl, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(exchange)));
  // The first request and every redirect are both limited to http and https, so a Location to any
  // other scheme fails.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maximumRedirects);
  // libcurl reads 0 as "no limit"; a request always has one.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(timeout * 1000))));
  // This lets libcurl refuse early when a declared Content-Length exceeds the limit; collect still
  // enforces the limit on bytes as they arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maximumBodySize));
  // Answers arrive as the server compressed them and are handed on decoded.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  // Timeouts by signal would disturb the program's other threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  // The Transfer keeps this address after the unique_ptr moves into the map, so the callbacks'
  // pointer stays valid.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, watchHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, transfer.get());
  setMethodAndBody(*transfer, request);
  setHeaderFields(*transfer, request);
  curl_multi_add_handle(multi, curl);
  transfers.emplace(exchange, std::move(transfer));
}

std::vector<URLTransport::Finished> CurlTransport::waitForFinished() {
  // Work that has already finished is returned without waiting; otherwise there is at most one
  // poll, followed by one more collection.
  auto finished = collectFinished();
  if (!finished.empty()) return finished;
  // This returns on socket activity, on a libcurl timer, on wakeUp, or after pollMilliseconds. The
  // caller may therefore get an empty list and must call again.
  curl_multi_poll(multi, nullptr, 0, pollMilliseconds, nullptr);
  return collectFinished();
}

std::vector<URLTransport::Finished> CurlTransport::collectFinished() {
  std::vector<Finished> finished;
  // Start failures come out first, and the list is left empty for the next call.
  finished.swap(failedAtStart);
  int running = 0;
  // If the multi handle itself fails, every running exchange ends with an unknown error rather
  // than staying open.
  if (curl_multi_perform(multi, &running) != CURLM_OK) {
    for (auto& [exchange, transfer] : transfers) {
      curl_multi_remove_handle(multi, transfer->handle.get());
      finished.push_back({exchange, URLTransportResult::failed(URLError{URLErrorCode::unknown, "libcurl failed"})});
    }
    transfers.clear();
    return finished;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* tag = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
    const auto found = transfers.find(static_cast<Exchange>(reinterpret_cast<std::uintptr_t>(tag)));
    if (found == transfers.end()) continue;
    const CURLcode outcome = message->data.result;
    Transfer& transfer = *found->second;
    CURL* curl = transfer.handle.get();
    curl_multi_remove_handle(multi, curl);
    URLTransportResult result;
    // A refused redirect and an exceeded limit both abort the transfer through a callback. Their
    // own flags are therefore checked before libcurl's outcome, which would only report a write
    // error.
    if (transfer.redirectRefused) {
      result = URLTransportResult::failed(
          URLError{URLErrorCode::redirectToAnotherOrigin, "a redirect to another origin was refused"});
    } else if (transfer.tooLarge) {
      result = URLTransportResult::failed(URLError{URLErrorCode::dataLengthExceedsMaximum, "body too large"});
    } else if (outcome != CURLE_OK) {
      result = URLTransportResult::failed(transportError(outcome));
    } else {
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      char* effectiveURL = nullptr;
      curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effectiveURL);
      // This is the final URL after redirects; the request's URL stands in when it is missing or
      // does not parse.
      auto answeredBy = effectiveURL ? URL::URLWithString(effectiveURL) : std::nullopt;
      result = URLTransportResult::answered(
          std::move(transfer.received),
          HTTPURLResponse(answeredBy.value_or(transfer.url), static_cast<int>(status), lastHeaderFields(curl)));
    }
    finished.push_back({found->first, std::move(result)});
    // Erasing frees the easy handle only after it has left the multi handle above.
    transfers.erase(found);
  }
  return finished;
}

}  // namespace kit
