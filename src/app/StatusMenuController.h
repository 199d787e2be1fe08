#pragma once

#include <memory>
#include <string>

#include "kit/appkit/ParagraphStyle.h"
#include "kit/appkit/Popover.h"
#include "kit/appkit/PopoverDelegate.h"
#include "kit/appkit/StatusItem.h"
#include "kit/appkit/Storyboard.h"

namespace zentrel {

inline constexpr const char* attachedPopoverShownNotification = "Attached Popover Shown";
inline constexpr const char* popoverDetachedNotification = "Popover Detached";
inline constexpr const char* reattachButtonClickedNotification = "Reattach Button Clicked";

// The text the status item shows for a track under a "statusBarTrackInfo" value: none when the
// item shows its icon alone.
std::optional<std::string> statusItemTitle(const std::string& statusBarTrackInfo, const std::string& title,
                                           const std::string& artist, const std::string& album);

// Owns the program's status item and the now-playing popover that a click on it shows; lives as
// long as the program, and so do its observers.
class StatusMenuController final : public kit::PopoverDelegate,
                                   public std::enable_shared_from_this<StatusMenuController> {
 public:
  StatusMenuController();

  void awakeFromNib();
  void updateStatusItemTitle();
  void applyPopoverBehavior();
  void togglePopover();

  bool popoverShouldDetach(kit::Popover& popover) override;
  void popoverDidDetach(kit::Popover& popover) override;
  void popoverDidClose(kit::Popover& popover) override;

  kit::StatusItem& statusItem() { return *item; }
  kit::Popover& popover() { return *nowPlayingPopover; }

 private:
  void observeValueForKeyPath(const std::string& keyPath);
  void reattachPopover();
  void showPopoverUnderItem();

  const kit::Storyboard storyboard;
  const std::shared_ptr<kit::StatusItem> item;
  kit::ParagraphStyle statusItemButtonAppearanceParagraphStyle;
  const std::unique_ptr<kit::Popover> nowPlayingPopover;
  bool reattachButtonJustClicked = false;
};

}  // namespace zentrel
