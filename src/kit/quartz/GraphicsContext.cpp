/*
 * Keeps the current drawing context in a function-local static pointer that Scope sets and
 * restores. Rectangles are normalized before they reach the subclass's renderers.
 */
#include "kit/quartz/GraphicsContext.h"

namespace kit {

namespace {

GraphicsContext*& currentContext() {
  static GraphicsContext* context = nullptr;
  return context;
}

}  // namespace

// Saving the previous pointer lets scopes nest: each destructor restores exactly the context that
// its constructor replaced.
GraphicsContext::Scope::Scope(GraphicsContext& context) : previous(currentContext()) { currentContext() = &context; }

GraphicsContext::Scope::~Scope() { currentContext() = previous; }

GraphicsContext* GraphicsContext::current() { return currentContext(); }

Rect GraphicsContext::standardized(Rect rect) {
  return makeRect(rectGetMinX(rect), rectGetMinY(rect), rectGetWidth(rect), rectGetHeight(rect));
}

void GraphicsContext::fillRect(Rect rect) { renderFilledRect(standardized(rect)); }

}  // namespace kit
