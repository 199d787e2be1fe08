#pragma once

#include <functional>
#include <memory>

#include "kit/appkit/Responder.h"
#include "kit/appkit/ViewController.h"
#include "kit/appkit/Window.h"

namespace kit {

// Owns a window. Loading it builds the window and its content view controller, loads the
// content view (viewDidLoad), puts it in the window, then runs windowDidLoad.
class WindowController : public Responder, public std::enable_shared_from_this<WindowController> {
 public:
  using WindowBuilder = std::function<std::shared_ptr<Window>(WindowController&)>;

  ~WindowController() override;

  std::shared_ptr<Window> window();
  std::shared_ptr<ViewController> contentViewController() const;

  void setWindowBuilder(WindowBuilder builder) { windowBuilder = std::move(builder); }

  void close();

  virtual void windowDidLoad() {}

 private:
  WindowBuilder windowBuilder;
  std::shared_ptr<Window> loadedWindow;
};

}  // namespace kit
