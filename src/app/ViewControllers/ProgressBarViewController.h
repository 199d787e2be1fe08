#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/TrackProgressBar.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/ViewController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ObserverToken.h"
#include "kit/quartz/Path.h"

namespace zentrel {

// The content of the thin window along the top of a bottom Dock: the track's progress with its
// knob and seek slider, a control bar (previous, a counter that doubles as play/pause, next) and
// the track's texts. Created by the storyboard as a shared object; main thread only. Its observers
// live from viewDidAppear to viewWillDisappear and hold it weakly; the delayed resets of the
// control bar hold it strongly until they have run.
class ProgressBarViewController final : public kit::ViewController {
 public:
  ProgressBarViewController();

  void viewDidLoad() override;
  void viewDidAppear() override;
  void viewWillDisappear() override;

  // The actions of the control bar and the seek slider.
  void controlBarPreviousButtonClicked();
  void controlBarNextButtonClicked();
  void controlBarCounterButtonClicked();
  void progressBarInvisibleSliderSlid();

  void updateProgressBarWindowFrame();
  void applyProgressBarWindowLevel();
  void applyTrackDetailsVisibility();
  void setUpProgressBarLayers();
  void applyProgressBarColor();
  void refreshAlbumInfo();
  void updateCounterButton();
  // On each "Track Progress Update" while the Dock is at the bottom.
  void progressStep();

  // Outlets, connected by the storyboard.
  std::weak_ptr<kit::View> controlBarView;
  std::weak_ptr<kit::View> controlBarPreviousButtonView;
  std::weak_ptr<kit::Button> controlBarPreviousButton;
  std::weak_ptr<kit::View> controlBarNextButtonView;
  std::weak_ptr<kit::Button> controlBarNextButton;
  std::weak_ptr<kit::View> controlBarCounterButtonView;
  std::weak_ptr<kit::Button> controlBarCounterButton;
  std::weak_ptr<kit::View> progressBarTrackDetailsView;
  std::weak_ptr<kit::TextField> progressBarTrackTitle;
  std::weak_ptr<kit::TextField> progressBarTrackArtist;
  std::weak_ptr<kit::TextField> progressBarTrackAlbum;

  TrackInfo albumInfo;
  std::optional<kit::Color> playPauseDotColor;
  // The bar, the knob, the slider and their outlets.
  TrackProgressBar progressBar;
  const std::shared_ptr<kit::ShapeLayer> previousButtonCAShapeLayer = std::make_shared<kit::ShapeLayer>();
  kit::Path previousButtonCGMutablePath;
  const std::shared_ptr<kit::ShapeLayer> nextButtonCAShapeLayer = std::make_shared<kit::ShapeLayer>();
  kit::Path nextButtonCGMutablePath;

 private:
  struct ControlBarButton;

  void controlBarButtonPressed(const ControlBarButton& button);
  void observeValueForKeyPath(const std::string& keyPath);

  std::vector<std::pair<kit::NotificationCenter*, kit::ObserverToken>> blockObservers;
  std::vector<kit::ObserverToken> keyObservers;
};

}  // namespace zentrel
