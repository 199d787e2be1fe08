#include "app/Resources/AboutScene.h"

#include <memory>

#include "app/Resources/ControllerAction.h"
#include "app/Resources/FormLayout.h"
#include "app/ViewControllers/AboutViewController.h"

namespace zentrel {
namespace {

using Controller = AboutViewController;

constexpr double nameFontSize = 22;

std::shared_ptr<kit::TextField> centredLabel() {
  auto label = kit::TextField::labelWithString("");
  label->setAlignment(kit::TextAlignment::Center);
  return label;
}

// A borderless button that reads as a web link; the controller sets its title.
std::shared_ptr<kit::Button> link(Controller& controller, void (Controller::*action)(kit::Control&)) {
  auto button = std::make_shared<kit::Button>();
  button->setBordered(false);
  button->setAction(sendTo(controller, action));
  return button;
}

}  // namespace

void prepareAboutScene(AboutViewController& controller) {
  controller.setViewBuilder([](kit::ViewController& loading) {
    // The cast assumes that the controller loading the view is the AboutViewController this
    // builder was set on.
    auto& about = static_cast<Controller&>(loading);
    auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, aboutWindowWidth, aboutWindowHeight));
    FormLayout form(*root);
    const double width = form.widthFrom(0);

    auto name = centredLabel();
    name->setFont(kit::Font::systemFontOfSize(nameFontSize, kit::FontWeight::Bold));
    name->setStringValue("Zentrel");
    form.row({{name, width}}, 0, 32);
    auto version = centredLabel();
    about.versionTextField = version;
    form.row({{version, width}});
    form.space(10);

    // Each pair ties an outlet member to its click action, so the three links share one
    // construction path and another link needs only one more pair. Rows follow the order of the
    // list.
    for (const auto& [outlet, action] :
         {std::pair{&Controller::morvaneComLink, &Controller::morvaneComLinkClicked},
          std::pair{&Controller::supportLink, &Controller::supportLinkClicked},
          std::pair{&Controller::audioPackageLink, &Controller::audioPackageLinkClicked}}) {
      auto button = link(about, action);
      about.*outlet = button;
      form.row({{button, width}});
    }
    form.space(10);

    auto copyright = centredLabel();
    about.copyrightTextField = copyright;
    form.row({{copyright, width}});
    return root;
  });
}

}  // namespace zentrel
