#include "host/players/model/CoverReader.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace zentrel::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<std::string> percentDecoded(const std::string& text) {
  // curl_easy_unescape reports the decoded length, so embedded NUL bytes survive in the returned
  // string; the unique_ptr frees the buffer with curl_free.
  int length = 0;
  std::unique_ptr<char, decltype(&curl_free)> decoded(
      curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length), curl_free);
  if (!decoded) return std::nullopt;
  return std::string(decoded.get(), static_cast<std::size_t>(length));
}

std::optional<std::filesystem::path> localPath(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  char* path = nullptr;
  // CURLU_URLDECODE turns escapes such as %20 into raw bytes, so the path can be opened as it
  // stands; only the path part is used.
  if (curl_url_get(handle.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK) return std::nullopt;
  std::filesystem::path result(path);
  curl_free(path);
  return result;
}

std::optional<Bytes> readFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before allocating, so an oversized or unreadable file costs no read, and
  // an empty file counts as no cover.
  if (error || size == 0 || size > CoverReader::maximumSize) return std::nullopt;
  std::ifstream stream(path, std::ios::binary);
  Bytes bytes(size);
  if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

std::optional<Bytes> base64Decoded(const std::string& text) {
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
  if (!context) return std::nullopt;
  // Leaves room for 3 bytes per 4 characters plus 3; the vector is cut to the bytes actually
  // written at the end.
  Bytes bytes(text.size() / 4 * 3 + 3);
  int written = 0;
  int last = 0;
  EVP_DecodeInit(context.get());
  if (EVP_DecodeUpdate(context.get(), bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0)
    return std::nullopt;
  if (EVP_DecodeFinal(context.get(), bytes.data() + written, &last) < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(written + last));
  return bytes;
}

// data:[<media type>][;base64],<data>
std::optional<Bytes> dataURLBytes(const std::string& url) {
  const auto comma = url.find(',');
  // A payload over twice maximumSize is refused before any decoding work; the size limit after
  // decoding is still checked below.
  if (comma == std::string::npos || url.size() - comma - 1 > CoverReader::maximumSize * 2) return std::nullopt;
  // Skips the 5 characters of "data:"; read calls this only after checking that prefix.
  const auto header = url.substr(5, comma - 5);
  const auto payload = percentDecoded(url.substr(comma + 1));
  if (!payload) return std::nullopt;
  std::optional<Bytes> bytes;
  if (header.size() >= 7 && header.compare(header.size() - 7, 7, ";base64") == 0)
    bytes = base64Decoded(*payload);
  else
    bytes = Bytes(payload->begin(), payload->end());
  if (!bytes || bytes->empty() || bytes->size() > CoverReader::maximumSize) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CoverReader::read(const std::string& url) {
  if (startsWith(url, "file://")) {
    const auto path = localPath(url);
    return path ? readFile(*path) : std::nullopt;
  }
  if (startsWith(url, "data:")) return dataURLBytes(url);
  return std::nullopt;
}

}  // namespace zentrel::host
