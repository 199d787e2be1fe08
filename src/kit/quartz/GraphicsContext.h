#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Geometry.h"
#include "kit/quartz/Color.h"
#include "kit/quartz/Path.h"

namespace kit {

class Image;

// Where drawRect paints. There is a current context only while something draws (main thread):
// the host's painter for the screen, a recording context in tests and benchmarks.
class GraphicsContext {
 public:
  // Makes a context current for its lifetime and then restores the one before.
  class Scope {
   public:
    explicit Scope(GraphicsContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    GraphicsContext* previous;
  };

  virtual ~GraphicsContext() = default;

  // None outside a drawing.
  static GraphicsContext* current();

  Color fillColor() const { return fill; }
  void setFillColor(Color color) { fill = color; }
  Color strokeColor() const { return stroke; }
  void setStrokeColor(Color color) { stroke = color; }
  double lineWidth() const { return strokeWidth; }
  void setLineWidth(double width) { strokeWidth = width; }

  // A negative width or height extends the rectangle left or down from its origin.
  void fillRect(Rect rect);
  void fillPath(const Path& path) { renderFilledPath(path); }
  void strokePath(const Path& path) { renderStrokedPath(path); }
  void drawImage(const std::shared_ptr<const Image>& image, Rect rect) {
    if (image) renderImage(image, standardized(rect));
  }
  // One line of text in the fill colour, its baseline starting at `origin`.
  void drawText(const std::string& text, Point origin, double fontSize) { renderText(text, origin, fontSize); }

 protected:
  static Rect standardized(Rect rect);

  // Rectangles arrive with a non-negative width and height; colours are those set at the call.
  virtual void renderFilledRect(Rect rect) = 0;
  virtual void renderFilledPath(const Path& path) = 0;
  virtual void renderStrokedPath(const Path& path) = 0;
  virtual void renderImage(const std::shared_ptr<const Image>& image, Rect rect) = 0;
  virtual void renderText(const std::string& text, Point origin, double fontSize) = 0;

 private:
  Color fill = Color::blackColor();
  Color stroke = Color::blackColor();
  double strokeWidth = 1.0;
};

}  // namespace kit
