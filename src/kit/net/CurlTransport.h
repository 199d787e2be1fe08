#pragma once

#include <map>
#include <memory>

#include "kit/net/URLTransport.h"

typedef void CURLM;

namespace kit {

// The real transport: one libcurl multi handle driving one easy handle per exchange, all on the
// session's thread. Redirects are followed, to http and https only; a request that carries a secret
// follows none to another origin.
class CurlTransport final : public URLTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;

  void start(Exchange exchange, const URLRequest& request, TimeInterval timeout, std::size_t maximumBodySize) override;
  std::vector<Finished> waitForFinished() override;
  void wakeUp() override;

  struct Transfer;

 private:
  std::vector<Finished> collectFinished();

  CURLM* multi;
  std::vector<Finished> failedAtStart;
  std::map<Exchange, std::unique_ptr<Transfer>> transfers;
};

}  // namespace kit
