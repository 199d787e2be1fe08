#include "kit/foundation/WriteDataAtomically.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace kit {
namespace {

bool writeAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<std::size_t>(step);
  }
  return true;
}

}  // namespace

bool writeDataAtomically(const std::filesystem::path& destination, const std::vector<std::uint8_t>& bytes) {
  // A name of our own, not derived from the destination's, so that a destination name at the
  // file system's length limit still gets its temporary sibling.
  std::string temporary = (destination.parent_path() / ".zentrel-saving-XXXXXX").string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool complete = ::fchmod(descriptor, 0644) == 0 && writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!complete || !closed || std::rename(temporary.c_str(), destination.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace kit
