#pragma once

#include <string>
#include <vector>

namespace zentrel::host {

// What a start of the program was asked for on its command line. It is read before anything
// starts, so that asking for help or giving a wrong option never opens a window or claims the
// session bus.
struct CommandLine {
  enum class Request { Run, Help, Version, Unknown };

  Request request = Request::Run;
  // For Unknown: the first argument that is not one of ours, as it was given.
  std::string unknown;

  // `arguments` without the program's name. Options are the desktop entry's actions
  // ("--settings", "--about"), "--help" (or "-h") and "--version"; a URL ("scheme://…", which the
  // desktop hands over for the sign-in callback) is a plain argument.
  static CommandLine parse(const std::vector<std::string>& arguments);

  // The text of "--help", ending in a line break; `program` is the name the program was started by.
  static std::string helpText(const std::string& program);
};

}  // namespace zentrel::host
