/*
 * Reads the program's arguments into one request and writes the help text. Each argument must be a
 * desktop action option, a URL or an info option. The first argument that is none of these stops
 * parsing and gives Unknown. The first info option seen decides between Help and Version, and
 * later ones do not change it.
 */
#include "host/desktop/model/CommandLine.h"

#include <string_view>

#include "host/desktop/model/DesktopActions.h"

namespace zentrel::host {
namespace {

struct InfoOption {
  std::string_view option;
  CommandLine::Request request;
};

constexpr InfoOption infoOptions[] = {
    {"--help", CommandLine::Request::Help},
    {"-h", CommandLine::Request::Help},
    {"--version", CommandLine::Request::Version},
};

bool isDesktopActionOption(std::string_view argument) {
  for (const auto& action : desktopActions)
    if (argument == action.option) return true;
  return false;
}

bool isURL(std::string_view argument) {
  const auto separator = argument.find("://");
  return separator != std::string_view::npos && separator > 0 && argument.front() != '-';
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine parsed;
  for (const auto& argument : arguments) {
    bool known = isDesktopActionOption(argument) || isURL(argument);
    for (const auto& info : infoOptions) {
      if (argument != info.option) continue;
      known = true;
      // Help or the version is all that such a start does, whatever else it was given.
      if (parsed.request == Request::Run) parsed.request = info.request;
    }
    if (!known) return CommandLine{Request::Unknown, argument};
  }
  return parsed;
}

std::string CommandLine::helpText(const std::string& program) {
  std::string text = "Usage: " + program + " [OPTION] [URL]\n" +
                     "Turns the desktop's dock into a music display. Starting it again while it runs hands the\n"
                     "request to the running one.\n\n";
  // Each option is padded to 14 columns: "--settings" gets four spaces and "--about" seven. They
  // then line up with "-h, --help", "--version" and "URL" below.
  for (const auto& action : desktopActions)
    text += "  " + std::string(action.option) + std::string(14 - std::string_view(action.option).size(), ' ') +
            "open the " + action.title + " window\n";
  text += "  -h, --help    show this help and exit\n"
          "  --version     show the version and exit\n"
          "  URL           the streaming account's sign-in answer, as the browser hands it over\n";
  return text;
}

}  // namespace zentrel::host
