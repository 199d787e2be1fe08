#pragma once

#include <filesystem>
#include <vector>

#include "kit/appkit/Alert.h"
#include "kit/foundation/Geometry.h"
#include "support/FakeWorkspace.h"
#include "support/ScriptedTransport.h"
#include "support/VirtualTime.h"

namespace testsupport {

// A whole desktop for the app's tests: virtual time, an empty in-memory defaults domain, one
// screen, no running program, empty notification centres, a fresh application and shared state,
// the bundle's scenes and assets, alerts recorded instead of shown, and a scripted web. One per test.
class AppWorld {
 public:
  // The desktop of the examples: 1512 × 982, menu bar 25, a bottom Dock 74 thick.
  static constexpr kit::Rect screenFrame = kit::makeRect(0, 0, 1512, 982);
  static constexpr kit::Rect bottomDockVisibleFrame = kit::makeRect(0, 74, 1512, 883);
  static constexpr kit::Rect leftDockVisibleFrame = kit::makeRect(80, 0, 1432, 957);
  static constexpr kit::Rect rightDockVisibleFrame = kit::makeRect(0, 0, 1432, 957);
  static constexpr double menuBarHeight = 25;

  AppWorld();
  ~AppWorld();

  // Replaces the main screen; `announce` posts the screen-parameters notification as the host does.
  void setScreen(kit::Rect frame, kit::Rect visibleFrame, bool announce = false);

  VirtualTime time;
  FakeWorkspace workspace;
  std::vector<kit::Alert> alerts;
  std::filesystem::path folder;  // a temporary folder, removed at the end
  // Last, so that it goes first: the answers it gives are complete before time stops.
  ScriptedTransport web;
};

}  // namespace testsupport
