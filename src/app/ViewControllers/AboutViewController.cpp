#include "app/ViewControllers/AboutViewController.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/BuildSettings.h"
#include "app/ViewControllers/Outlet.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/Date.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

// The maker named in the copyright notice.
constexpr const char* makerCompanyName = "Zentrel";
constexpr double versionFontSize = 11;

// Joins the https scheme, the host and the path; the default empty path gives the bare host
// address.
std::string secureAddress(std::string_view host, std::string_view path = "") {
  return "https://" + std::string(host) + std::string(path);
}

// The name a web site goes by: its host without a leading "www.".
std::string domainName(std::string_view host) {
  constexpr std::string_view web = "www.";
  return std::string(host.starts_with(web) ? host.substr(web.size()) : host);
}

struct Link {
  // Identifies which button an entry belongs to and serves as the lookup key in linkOf.
  std::weak_ptr<kit::Button> AboutViewController::*outlet;
  std::string title;
  double fontSize;
  std::string address;
};

// In the order their titles are set.
const Link& linkOf(std::weak_ptr<kit::Button> AboutViewController::*outlet) {
  // Built once, on the first lookup; the titles and addresses come from the build settings' hosts.
  static const Link links[] = {
      {&AboutViewController::morvaneComLink, domainName(buildsettings::makerHost), 12,
       secureAddress(buildsettings::makerHost)},
      {&AboutViewController::supportLink, "Zentrel Support", 14,
       secureAddress(buildsettings::makerHost, "/apps/zentrel/support/")},
      {&AboutViewController::audioPackageLink, domainName(buildsettings::audioLibraryHost), 11,
       secureAddress(buildsettings::audioLibraryHost)},
  };
  for (const auto& link : links)
    if (link.outlet == outlet) return link;
  // Reached only for an outlet that is missing from the table; the three used in this file all
  // have entries.
  throw std::logic_error("the about window has no such link");
}

void openLink(std::weak_ptr<kit::Button> AboutViewController::*outlet) {
  kit::Workspace::shared().openURL(linkOf(outlet).address);
}

}  // namespace

void AboutViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  const kit::ParagraphStyle centred{kit::TextAlignment::Center};
  kit::TextAttributes small;
  small.font = kit::Font::systemFontOfSize(versionFontSize);
  small.paragraphStyle = centred;

  connected(versionTextField)->setAttributedStringValue(kit::AttributedString(kit::Bundle::main().shortVersionString(), small));

  // Each button gets a semibold blue centred title at its entry's own font size: 12, 14 or 11
  // points.
  for (const auto outlet : {&AboutViewController::morvaneComLink, &AboutViewController::supportLink,
                            &AboutViewController::audioPackageLink}) {
    const Link& link = linkOf(outlet);
    kit::TextAttributes linkLook;
    linkLook.font = kit::Font::systemFontOfSize(link.fontSize, kit::FontWeight::Semibold);
    linkLook.foregroundColor = kit::Color::blueColor();
    linkLook.paragraphStyle = centred;
    connected(this->*outlet)->setAttributedTitle(kit::AttributedString(link.title, linkLook));
  }

  // The year is read again on every load, so the notice follows the clock rather than a fixed
  // build year.
  const int year = kit::Calendar::currentCalendar().componentYear(kit::Date::now());
  connected(copyrightTextField)
      ->setAttributedStringValue(kit::AttributedString("© " + std::to_string(year) + " " + makerCompanyName, small));
}

// Each action opens the address from the same entry that set its button's title.
void AboutViewController::morvaneComLinkClicked(kit::Control&) { openLink(&AboutViewController::morvaneComLink); }

void AboutViewController::supportLinkClicked(kit::Control&) { openLink(&AboutViewController::supportLink); }

void AboutViewController::audioPackageLinkClicked(kit::Control&) { openLink(&AboutViewController::audioPackageLink); }

}  // namespace zentrel
