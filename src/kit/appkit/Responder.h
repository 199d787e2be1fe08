#pragma once

namespace kit {

// The common base of what a storyboard instantiates: window controllers and view controllers.
class Responder {
 public:
  virtual ~Responder() = default;
};

}  // namespace kit
