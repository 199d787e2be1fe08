/*
 * Builds the settings window's view tree when the controller loads its view: a tab view filling
 * the root, then six tabs in a fixed order, each laid out row by row by a FormLayout. Check boxes,
 * radio buttons and pop-ups are bound to keys of the standard user defaults, so their bindings
 * read and write the preferences. Pop-up titles come from settingsPopUpTitles, which throws for a
 * key with no entry. Controls that the controller changes later are stored in its weak outlets.
 * Buttons either send to a controller method through sendTo or open another window through
 * showWindowOfScene.
 */
#include "app/Resources/SettingsScene.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/Resources/ControllerAction.h"
#include "app/Resources/FormLayout.h"
#include "app/Resources/SceneConnections.h"
#include "app/Resources/SettingsPopUpItems.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "kit/appkit/Binding.h"
#include "kit/foundation/UserDefaults.h"

namespace zentrel {
namespace {

using Controller = SettingsViewController;
using Item = FormLayout::Item;

// Each row's caption ends at this x whatever its indent, because popUpRow shrinks the caption by
// the indent.
constexpr double captionWidth = 150;
constexpr double popUpWidth = 200;
constexpr double moreInfoWidth = 110;
constexpr double indent = FormLayout::dependentIndent;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

std::shared_ptr<kit::Button> checkBox(const std::string& title, const std::string& key) {
  // The Switch type makes a check box. Its on/off state is bound to `key`, so a click stores the
  // value without any controller code.
  auto box = std::make_shared<kit::Button>(kit::Rect{}, kit::ButtonType::Switch);
  box->setTitle(title);
  kit::bindValue(*box, defaults(), key);
  return box;
}

std::shared_ptr<kit::PopUpButton> popUp(const std::string& key, const std::string& accessibilityLabel) {
  auto menu = std::make_shared<kit::PopUpButton>();
  // The titles' order is the menu order. An unknown key throws std::logic_error here, which makes
  // a misspelt key fail as soon as the view loads.
  menu->addItemsWithTitles(settingsPopUpTitles(key));
  menu->setAccessibilityLabel(accessibilityLabel);
  // The bound value is the selected item's title, so the stored preference is one of the strings
  // in settingsPopUpItems.
  kit::bindSelectedValue(*menu, defaults(), key);
  return menu;
}

std::shared_ptr<kit::TextField> caption(const std::string& text) { return kit::TextField::labelWithString(text); }

// A caption over several rows.
std::shared_ptr<kit::TextField> paragraph(const std::string& text) { return kit::TextField::wrappingLabelWithString(text); }

std::shared_ptr<kit::Button> pushButton(const std::string& title, kit::Action action) {
  auto button = std::make_shared<kit::Button>();
  button->setTitle(title);
  button->setAction(std::move(action));
  return button;
}

// Opens an information window of the settings window.
std::shared_ptr<kit::Button> moreInfoButton(const std::string& scene, const std::string& about) {
  // `scene` is captured by value because the action runs long after this function has returned.
  auto button = pushButton("More info…", [scene](kit::Control&) { showWindowOfScene(scene); });
  button->setAccessibilityLabel("More info about " + about);
  return button;
}

// A row of a check box bound to `key`, connected to `outlet` when one is given.
void checkBoxRow(FormLayout& form, const std::string& title, const std::string& key, double rowIndent = 0,
                 std::weak_ptr<kit::Button>* outlet = nullptr) {
  auto box = checkBox(title, key);
  // The outlet is a weak reference, so it stays valid only as long as something else holds the
  // box.
  if (outlet) *outlet = box;
  // The box spans from the indent to the form's right edge.
  form.row({{box, form.widthFrom(rowIndent)}}, rowIndent);
}

// A row of a caption, a pop-up bound to `key` (its accessible name is the caption's) and what
// follows it; the pop-ups of all rows line up.
void popUpRow(FormLayout& form, const std::string& label, const std::string& key, double rowIndent,
              std::weak_ptr<kit::PopUpButton>* outlet = nullptr, std::vector<Item> after = {}) {
  // The accessible name is the label up to its first colon, so "Icon:" becomes "Icon". A label
  // without a colon makes find return npos, and substr then keeps the whole label.
  auto menu = popUp(key, label.substr(0, label.find(':')));
  if (outlet) *outlet = menu;
  // The row starts at rowIndent, so a caption of captionWidth − rowIndent always ends at x = 150,
  // and every pop-up starts there.
  std::vector<Item> items{{caption(label), captionWidth - rowIndent}, {menu, popUpWidth}};
  items.insert(items.end(), after.begin(), after.end());
  form.row(items, rowIndent);
}

// The page takes the tab view's content rectangle as it is when the tab is built.
std::shared_ptr<kit::View> page(kit::TabView& tabs) { return std::make_shared<kit::View>(tabs.contentRect()); }

std::shared_ptr<kit::TabViewItem> addTab(kit::TabView& tabs, const std::string& label,
                                         const std::shared_ptr<kit::View>& view) {
  auto item = std::make_shared<kit::TabViewItem>(label);
  item->setLabel(label);
  item->setView(view);
  tabs.addTabViewItem(item);
  return item;
}

void buildGeneralTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);

  auto spotify = std::make_shared<kit::Button>(kit::Rect{}, kit::ButtonType::Radio);
  auto appleMusic = std::make_shared<kit::Button>(kit::Rect{}, kit::ButtonType::Radio);
  // One action for both: that makes them a group.
  const kit::Action choosePlayer = sendTo(controller, &Controller::defaultPlayer);
  // Each tuple holds a copy of a radio's shared pointer together with its title and its preference
  // key.
  for (const auto& [radio, title, key] : {std::tuple{spotify, "Spotify", "spotifyIsPreferredPlayer"},
                                          std::tuple{appleMusic, "Apple Music", "appleMusicIsPreferredPlayer"}}) {
    radio->setTitle(title);
    radio->setAction(choosePlayer);
    // Each radio is bound to its own key, so the choice is stored as two boolean-style values
    // rather than as one value.
    kit::bindValue(*radio, defaults(), key);
  }
  controller.spotifyRadioButton = spotify;
  controller.appleMusicRadioButton = appleMusic;
  form.row({{caption("Preferred player:"), captionWidth}, {spotify, 110}, {appleMusic, 130}});
  form.space(10);

  checkBoxRow(form, "Open Zentrel when you log in", "openAtLogin");
  checkBoxRow(form, "Show Zentrel in the task bar", "showDockIcon", 0, &controller.showDockIconCheckbox);
  // Indented under the task-bar check box because this row depends on it.
  popUpRow(form, "Icon:", "dockIconImage", indent, &controller.dockIconImagePopUp);
  form.space(10);

  popUpRow(form, "Panel item shows:", "statusBarTrackInfo", 0);
  checkBoxRow(form, "Clicking outside the now-playing popup closes it", "popoverOutsideClickCloses");
  popUpRow(form, "Popup progress colour:", "popoverProgressBarColor", 0);
  form.space(10);

  // Opens the About window's scene, or brings it forward if it is already open.
  form.row({{pushButton("About Zentrel…", [](kit::Control&) { showWindowOfScene("About Window Controller"); }),
             150}});
  addTab(tabs, "General", view);
}

void buildDockTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);

  checkBoxRow(form, "Show a visualizer over the dock", "showDockVisualizer", 0, &controller.showDockVisualizerCheckBox);
  // The More-info button follows the pop-up in the same row, taking 110 points.
  popUpRow(form, "Visualizer:", "dockVisualizer", indent, &controller.dockVisualizerPopUp,
           {{moreInfoButton("Visualizer More Info Window Controller", "the visualizers"), moreInfoWidth}});
  checkBoxRow(form, "Keep it moving while no music plays", "enableVisualizerAlwaysOn", indent,
              &controller.enableVisualizerAlwaysOnCheckBox);
  form.space(8);

  checkBoxRow(form, "Tint the dock", "showDockTint", 0, &controller.showDockTintCheckBox);
  popUpRow(form, "Tint:", "dockTintColor", indent, &controller.dockTintColorPopUp);
  form.space(8);

  checkBoxRow(form, "Fill the dock with the track's progress", "showProgressInDock");
  popUpRow(form, "Colour:", "progressInDockColor", indent, &controller.progressInDockColorPopUp);
  popUpRow(form, "Direction:", "progressInDockDirection", indent, &controller.progressInDockDirectionPopUp);
  form.space(8);

  // The caption takes the full width minus the button and an 8-point gap, so both fit on one row.
  form.row({{caption("Zentrel listens to your default sound input."), form.widthFrom(0) - moreInfoWidth - 8},
            {moreInfoButton("Sound Input More Info Window Controller", "the sound input"), moreInfoWidth}});
  checkBoxRow(form, "Always listen to the input named “Built-in Microphone”", "forceBuiltInMicInput");
  addTab(tabs, "Dock", view);
}

void buildTrackTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);
  form.row({{caption("Beside a dock at the bottom of the screen:"), form.widthFrom(0)}});

  checkBoxRow(form, "Show the playing track", "showTrackView", 0, &controller.showTrackViewCheckbox);
  // Starts empty; the controller fills this caption through trackViewSideOppositeLabel.
  auto opposite = caption("");
  controller.trackViewSideOppositeLabel = opposite;
  popUpRow(form, "Track:", "trackViewSide", indent, &controller.trackViewSidePopUp,
           {{caption("Controls:"), 70}, {opposite, 110}});
  checkBoxRow(form, "Hide title, artist and album", "hideTrackTextMeta", indent, &controller.hideTrackMetaCheckbox);
  checkBoxRow(form, "Hide the heart", "hideHeartButton", indent);
  form.space(8);

  checkBoxRow(form, "Show the playback controls", "showControls", 0, &controller.showControlsCheckbox);
  popUpRow(form, "Style:", "controlsStyle", indent, &controller.controlsStylePopUp);
  popUpRow(form, "Size:", "controlsSize", indent, &controller.controlsSizePopUp);
  checkBoxRow(form, "Show the volume control", "showVolumeControl", indent, &controller.showVolControlCheckbox);
  addTab(tabs, "Track & Controls", view);
}

void buildProgressBarTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);
  checkBoxRow(form, "Show a progress bar above a dock at the bottom", "showProgressBar", 0,
              &controller.showProgressBarCheckbox);
  popUpRow(form, "Window:", "progressBarWindowLevel", indent, &controller.progressBarWindowLevelPopUp);
  popUpRow(form, "Colour:", "progressBarColor", indent, &controller.progressBarColorPopUp);
  checkBoxRow(form, "Show the track's title and artist", "showProgressBarTrackMeta", indent,
              &controller.showProgressBarTrackDetailsCheckBox);
  addTab(tabs, "Progress Bar", view);
}

void buildStreamingLoginsTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);
  // Two rows high, so the wrapping text has room for a second line.
  form.row({{paragraph("Connect your Spotify account so that Zentrel can show and change whether the playing "
                     "track is saved in your library."),
             form.widthFrom(0)}},
           0, 2 * FormLayout::rowHeight);
  auto connect = pushButton("Connect", sendTo(controller, &Controller::connectSpotifyAccount));
  connect->setAccessibilityLabel("Spotify account");
  controller.connectSpotifyButton = connect;
  form.row({{caption("Spotify:"), 80}, {connect, 200}});
  addTab(tabs, "Streaming Logins", view);
}

void buildUpdatesTab(Controller& controller, kit::TabView& tabs) {
  auto view = page(tabs);
  FormLayout form(*view);
  auto installed = caption("");
  controller.installedVersionLabel = installed;
  form.row({{installed, form.widthFrom(0)}});
  auto status = caption("");
  controller.updatesStatusMessage = status;
  form.row({{status, form.widthFrom(0)}});

  auto downloadRow = std::make_shared<kit::View>();
  // The title starts empty; the controller sets it later through downloadButtonText.
  auto download = pushButton("", sendTo(controller, &Controller::downloadUpdate));
  // The frame is set by hand because the button sits inside a wrapper view that the form does not
  // lay out. The button is 6 points taller than a row, and the row below matches that height.
  download->setFrame(kit::makeRect(0, 0, 240, FormLayout::rowHeight + 6));
  downloadRow->addSubview(download);
  // The whole row starts hidden, and the controller reaches it through updateAvailableRow.
  downloadRow->setHidden(true);
  controller.updateAvailableRow = downloadRow;
  controller.downloadButtonText = download;
  form.row({{downloadRow, form.widthFrom(0)}}, 0, FormLayout::rowHeight + 6);

  // A beacon may carry notes of any length: they scroll inside the field's rows.
  auto notes = caption("");
  notes->setScrollable(true);
  notes->setHidden(true);
  controller.releaseNotes = notes;
  // The notes field starts hidden and gets eight rows of height.
  form.row({{notes, form.widthFrom(0)}}, 0, 8 * FormLayout::rowHeight);
  checkBoxRow(form, "Open this tab when a newer version is found", "automaticallyOpenUpdatesTab");
  // Unlike the other tabs, this tab's item is kept in a controller outlet.
  controller.udpatesTabView = addTab(tabs, "Updates", view);
}

}  // namespace

// Only installs the builder; nothing is built until the controller loads its view.
void prepareSettingsScene(SettingsViewController& controller) {
  controller.setViewBuilder([](kit::ViewController& loading) {
    // The builder is installed only on a SettingsViewController, so the downcast matches the
    // object it receives.
    auto& settings = static_cast<Controller&>(loading);
    auto root = std::make_shared<kit::View>(kit::makeRect(0, 0, settingsWindowWidth, settingsWindowHeight));
    auto tabs = std::make_shared<kit::TabView>(root->bounds());
    tabs->setAutoresizingMask(kit::AutoresizingMask{true, true});
    root->addSubview(tabs);
    settings.tabView = tabs;
    // shared_from_this needs the controller to be owned by a shared_ptr. The delegate is set
    // before any tab is added.
    tabs->setDelegate(std::static_pointer_cast<Controller>(settings.shared_from_this()));

    // The call order fixes the order of the tabs in the window.
    buildGeneralTab(settings, *tabs);
    buildDockTab(settings, *tabs);
    buildTrackTab(settings, *tabs);
    buildProgressBarTab(settings, *tabs);
    buildStreamingLoginsTab(settings, *tabs);
    buildUpdatesTab(settings, *tabs);
    return root;
  });
}

}  // namespace zentrel
