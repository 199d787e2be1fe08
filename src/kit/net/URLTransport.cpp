#include "kit/net/URLTransport.h"

#include <mutex>

#include "kit/net/CurlTransport.h"

namespace kit {
namespace {

// Sessions make their transports on the threads that resume tasks while a test may install a factory.
std::mutex factoryMutex;
URLTransport::Factory installedFactory;

}  // namespace

void URLTransport::setFactory(Factory factory) {
  std::lock_guard lock(factoryMutex);
  installedFactory = std::move(factory);
}

std::unique_ptr<URLTransport> URLTransport::make() {
  std::lock_guard lock(factoryMutex);
  if (installedFactory) return installedFactory();
  return std::make_unique<CurlTransport>();
}

}  // namespace kit
