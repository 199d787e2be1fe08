#pragma once

#include <filesystem>

namespace testsupport {

// The system's os-release as the process information reads it, for the double's life: a file
// with `contents`, or no file at all for none.
class FakeOSRelease {
 public:
  explicit FakeOSRelease(const char* contents);
  ~FakeOSRelease();
  FakeOSRelease(const FakeOSRelease&) = delete;
  FakeOSRelease& operator=(const FakeOSRelease&) = delete;

 private:
  std::filesystem::path folder;
};

}  // namespace testsupport
