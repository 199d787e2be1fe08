#pragma once

#include <functional>
#include <memory>

#include "kit/appkit/Responder.h"
#include "kit/appkit/View.h"

namespace kit {

// Manages one view. `view()` loads it on first use (the storyboard's builder, else an empty view)
// and then runs viewDidLoad; the window runs the appearance calls.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  using ViewBuilder = std::function<std::shared_ptr<View>(ViewController&)>;

  ~ViewController() override = default;

  std::shared_ptr<View> view();

  // The storyboard sets how the view hierarchy is built and its outlets connected.
  void setViewBuilder(ViewBuilder builder) { viewBuilder = std::move(builder); }

  virtual void viewDidLoad() {}
  virtual void viewWillAppear() {}
  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  virtual void viewDidDisappear() {}

 protected:
  virtual void loadView();

 private:
  ViewBuilder viewBuilder;
  std::shared_ptr<View> loadedView;
};

}  // namespace kit
