#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/appkit/TabView.h"
#include "kit/appkit/TabViewDelegate.h"
#include "kit/appkit/TabViewItem.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/ViewController.h"
#include "kit/foundation/ObserverToken.h"

namespace zentrel {

// The settings window's content. Its controls edit their preference keys through the storyboard's
// bindings; this controller enables the controls that depend on the "show" switches, writes the
// preferred player, drives the account button and the Updates tab, and announces its going away.
// Main thread only.
class SettingsViewController : public kit::ViewController, public kit::TabViewDelegate {
 public:
  ~SettingsViewController() override;

  void viewDidLoad() override;
  void viewDidAppear() override;
  void viewWillDisappear() override;
  void viewDidDisappear() override;
  void observeValueForKeyPath(const std::string& keyPath);
  void tabViewWillSelectTabViewItem(kit::TabView& tabView, kit::TabViewItem& item) override;

  // Actions.
  void connectSpotifyAccount(kit::Control& sender);
  void defaultPlayer(kit::Control& sender);
  void downloadUpdate(kit::Control& sender);

  virtual void updateControlStates();
  virtual void showUpdateAvailable();
  virtual void startSpotifyAuthorization();
  virtual void updateConnectButton();
  // The end of an update check started by the Updates tab.
  void showUpdateCheckError();

  // Outlets, connected by the storyboard.
  std::weak_ptr<kit::Button> appleMusicRadioButton;
  std::weak_ptr<kit::Button> spotifyRadioButton;
  std::weak_ptr<kit::Button> connectSpotifyButton;
  std::weak_ptr<kit::Button> showTrackViewCheckbox;
  std::weak_ptr<kit::PopUpButton> trackViewSidePopUp;
  std::weak_ptr<kit::TextField> trackViewSideOppositeLabel;
  std::weak_ptr<kit::Button> hideTrackMetaCheckbox;
  std::weak_ptr<kit::Button> showControlsCheckbox;
  std::weak_ptr<kit::PopUpButton> controlsStylePopUp;
  std::weak_ptr<kit::PopUpButton> controlsSizePopUp;
  std::weak_ptr<kit::Button> showVolControlCheckbox;
  std::weak_ptr<kit::Button> showProgressBarCheckbox;
  std::weak_ptr<kit::PopUpButton> progressBarWindowLevelPopUp;
  std::weak_ptr<kit::PopUpButton> progressBarColorPopUp;
  std::weak_ptr<kit::Button> showProgressBarTrackDetailsCheckBox;
  std::weak_ptr<kit::Button> showDockVisualizerCheckBox;
  std::weak_ptr<kit::Button> enableVisualizerAlwaysOnCheckBox;
  std::weak_ptr<kit::PopUpButton> dockVisualizerPopUp;
  std::weak_ptr<kit::Button> showDockTintCheckBox;
  std::weak_ptr<kit::PopUpButton> dockTintColorPopUp;
  std::weak_ptr<kit::PopUpButton> progressInDockColorPopUp;
  std::weak_ptr<kit::PopUpButton> progressInDockDirectionPopUp;
  std::weak_ptr<kit::Button> showDockIconCheckbox;
  std::weak_ptr<kit::PopUpButton> dockIconImagePopUp;
  std::weak_ptr<kit::TabView> tabView;
  std::weak_ptr<kit::TabViewItem> udpatesTabView;
  std::weak_ptr<kit::TextField> installedVersionLabel;
  std::weak_ptr<kit::TextField> updatesStatusMessage;
  std::weak_ptr<kit::View> updateAvailableRow;
  std::weak_ptr<kit::Button> downloadButtonText;
  std::weak_ptr<kit::TextField> releaseNotes;

 private:
  // The blocks that call back hold the controller weakly: a closed window needs no answer.
  std::weak_ptr<SettingsViewController> weakFromThis();
  void updatesTabWillBeSelected();

  // Held only while the view is on screen.
  std::optional<kit::ObserverToken> connectionStatusObserver;
  std::vector<kit::ObserverToken> keyObservations;
};

}  // namespace zentrel
