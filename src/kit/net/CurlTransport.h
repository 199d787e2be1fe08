#pragma once

#include <atomic>

#include "kit/net/URLTransport.h"

typedef void CURLM;

namespace kit {

// The real transport: one libcurl transfer at a time, driven through a multi handle so that
// `cancel` can wake a transfer that waits on a silent server. Redirects are followed, to http and
// https only.
class CurlTransport final : public URLTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;

  URLTransportResult perform(const URLRequest& request, TimeInterval timeout, std::size_t maximumBodySize) override;
  void cancel() override;

 private:
  CURLM* multi;
  std::atomic<bool> cancelled = false;
};

}  // namespace kit
