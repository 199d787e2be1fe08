/*
 * Runs the program: it answers the command line first, then checks for a desktop session,
 * registers the bundled resources, and starts the application loop only in the first running
 * instance. The loop's factory builds the app delegate and the status menu controller and hands
 * both to kit.
 */
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/StatusMenuController.h"
#include "app/Resources/BundleResources.h"
#include "host/LinuxHost.h"
#include "host/desktop/model/CommandLine.h"
#include "kit/appkit/ApplicationMain.h"

namespace {

// Exit status returned for a wrong option or argument, kept apart from the status 1 used when no
// desktop session is found.
constexpr int usageErrorStatus = 2;

// Answers the exit status when the command line asks for no run (help, the version, a wrong
// argument); none when the program is to start.
std::optional<int> answerCommandLine(int argc, char** argv) {
  using zentrel::host::CommandLine;
  // Skips argv[0], the program's own name; when argc is 0 the list is empty rather than starting
  // past the end.
  const CommandLine commandLine = CommandLine::parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (commandLine.request) {
    case CommandLine::Request::Run:
      return std::nullopt;
    case CommandLine::Request::Help:
      std::fputs(CommandLine::helpText("zentrel").c_str(), stdout);
      return 0;
    case CommandLine::Request::Version:
      std::puts("zentrel " ZENTREL_VERSION);
      return 0;
    case CommandLine::Request::Unknown:
      break;
  }
  // Anything starting with a dash is reported as an option, anything else as a stray argument.
  const char* kind = commandLine.unknown.starts_with('-') ? "unknown option" : "unexpected argument";
  std::fprintf(stderr, "zentrel: %s '%s' (zentrel --help lists the options)\n", kind, commandLine.unknown.c_str());
  return usageErrorStatus;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and usage errors are answered before the session check, so they work without a
  // display.
  if (const auto status = answerCommandLine(argc, argv)) return *status;
  if (!zentrel::host::LinuxHost::hasDesktopSession()) {
    std::fputs("zentrel: no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a graphical session.\n",
               stderr);
    return 1;
  }
  zentrel::registerBundleResources();
  zentrel::host::LinuxHost host(argc, argv);
  // A second instance exits with success and opens no windows of its own.
  if (!host.isOnlyInstance()) return 0;
  kit::applicationMain(host, [] {
    auto delegate = std::make_shared<zentrel::AppDelegate>();
    auto statusMenu = std::make_shared<zentrel::StatusMenuController>();
    // The controller is set up before the interface is handed to kit, which lists the delegate
    // both as the delegate and among the interface objects.
    statusMenu->awakeFromNib();
    return kit::MainInterface{delegate, {delegate, statusMenu}};
  });
  return 0;
}
