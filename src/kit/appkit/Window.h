#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Geometry.h"

namespace kit {

class View;
class ViewController;
class Window;
class Popover;
class WindowController;

// Window levels, as numbers: higher levels lie above lower ones.
inline constexpr int desktopIconWindowLevel = -2147483603;
inline constexpr int normalWindowLevel = 0;
inline constexpr int floatingWindowLevel = 3;
inline constexpr int statusWindowLevel = 25;

// `Key`: the window is to take the keyboard focus.
enum class WindowChange { Frame, Level, Visibility, Appearance, Key };

// The host's side of one window: it shows what kit changed. Main thread only.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual void windowChanged(WindowChange change) = 0;
  // `rect` of the content (window coordinates, y upward from the lower left) must be painted
  // again; `animated` when an animator made the change.
  virtual void contentNeedsDisplay(Rect rect, bool animated) = 0;
  // A control or tab view of the content changed what its desktop widget shows (title, state,
  // items …).
  virtual void controlChanged(View& control) = 0;
};

// A top-level window. Ordering it front makes its content view controller appear; closing it
// makes it disappear. The window owns its content view controller.
class Window {
 public:
  using BackendFactory = std::function<std::unique_ptr<WindowBackend>(Window&)>;

  explicit Window(Rect frame = {});
  // A window that the host shows in a way of its own (a status item, say) brings its own factory.
  Window(Rect frame, const BackendFactory& ownFactory);
  ~Window();

  Rect frame() const { return frameRect; }
  void setFrame(Rect frame, bool display);

  std::shared_ptr<ViewController> contentViewController() const { return contentController; }
  void setContentViewController(std::shared_ptr<ViewController> controller);
  std::shared_ptr<View> contentView() const { return content; }
  void setContentView(std::shared_ptr<View> view);

  WindowController* windowController() const { return controller; }
  void setWindowController(WindowController* owner) { controller = owner; }

  void orderFrontRegardless();
  // Orders the window front and gives it the keyboard focus.
  void makeKeyAndOrderFront();
  void orderOut();
  void close();
  // What Escape does: a popover closes, as does a window that closes on cancel; others stay.
  void cancelOperation();
  bool isVisible() const { return visible; }

  int level() const { return windowLevel; }
  void setLevel(int level);

  // Look and behaviour the host honours.
  bool isOpaque() const { return opaque; }
  void setOpaque(bool isOpaque);
  bool hasShadow() const { return shadow; }
  void setHasShadow(bool has);
  bool ignoresMouseEvents() const { return mouseTransparent; }
  void setIgnoresMouseEvents(bool ignores);
  // Borderless windows have no title bar; titled ones are ordinary desktop windows.
  bool isBorderless() const { return borderless; }
  void setBorderless(bool isBorderless);
  // Windows that stay out of the task bar and never take focus from other programs.
  bool isAuxiliary() const { return auxiliary; }
  void setAuxiliary(bool isAuxiliary);
  const std::string& title() const { return windowTitle; }
  void setTitle(std::string title);
  // A named appearance (Appearance.h) for the window's controls; none follows the desktop's.
  const std::optional<std::string>& appearance() const { return appearanceName; }
  void setAppearance(std::optional<std::string> name);
  // A window the user opens and closes (settings, about) keeps its window controller alive while
  // it is on screen, as the desktop's list of windows does, so whoever opened it need not hold it.
  void setKeepsControllerWhileVisible(bool keeps) { keepsController = keeps; }
  // A small window the user only reads (about, information) closes on Escape.
  bool closesOnCancel() const { return cancelCloses; }
  void setClosesOnCancel(bool closes) { cancelCloses = closes; }

  // The popover whose content this window shows, if any: the host reports clicks outside it and
  // drags of it there. Non-owning; the popover owns the window.
  Popover* popover() const { return owningPopover; }
  void setPopover(Popover* popover) { owningPopover = popover; }

  WindowBackend* backend() const { return host.get(); }
  // The host installs the factory once; windows created before it have no backend.
  static void setBackendFactory(BackendFactory factory);

  // Called by views of this window when a part of them must be painted again.
  void contentNeedsDisplay(Rect rect, bool animated);
  // Called by controls and tab views of this window when their state changes.
  void controlChanged(View& control);

 private:
  void changed(WindowChange change);

  Rect frameRect;
  std::shared_ptr<ViewController> contentController;
  std::shared_ptr<View> content;
  WindowController* controller = nullptr;
  bool visible = false;
  int windowLevel = normalWindowLevel;
  bool opaque = true;
  bool shadow = true;
  bool mouseTransparent = false;
  bool borderless = false;
  bool auxiliary = false;
  std::string windowTitle;
  std::optional<std::string> appearanceName;
  bool keepsController = false;
  bool cancelCloses = false;
  std::shared_ptr<WindowController> shownController;
  std::unique_ptr<WindowBackend> host;
  Popover* owningPopover = nullptr;
};

}  // namespace kit
