/*
 * Points the process information at os-release in a fresh temporary folder; destruction resets the
 * path and deletes the folder.
 */
#include "support/FakeOSRelease.h"

#include <cstdlib>
#include <fstream>

#include "kit/foundation/ProcessInfo.h"

namespace testsupport {

FakeOSRelease::FakeOSRelease(const char* contents) {
  char pattern[] = "/tmp/zentrel-os-release-XXXXXX";
  folder = mkdtemp(pattern);
  // With null contents no file is written, yet the path still names it, so the read finds none.
  if (contents) std::ofstream(folder / "os-release") << contents;
  kit::ProcessInfo::processInfo().setOSReleasePath(folder / "os-release");
}

FakeOSRelease::~FakeOSRelease() {
  kit::ProcessInfo::processInfo().setOSReleasePath({});
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace testsupport
