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

bool writeDataAtomically(const std::filesystem::path& destination, const std::vector<std::uint8_t>& bytes,
                         FileReaders readers) {
  // A name of our own, not derived from the destination's, so that a destination name at the
  // file system's length limit still gets its temporary sibling. mkostemp creates it with
  // O_CREAT | O_EXCL and mode 0600, so a link or file planted under a guessed name is never opened.
  std::string temporary = (destination.parent_path() / ".zentrel-saving-XXXXXX").string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  const mode_t mode = readers == FileReaders::everyone ? 0644 : 0600;
  const bool complete = ::fchmod(descriptor, mode) == 0 && writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!complete || !closed || std::rename(temporary.c_str(), destination.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace kit
