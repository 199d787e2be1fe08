#pragma once

#include <vector>

#include "kit/quartz/GraphicsContext.h"

namespace kit {

// A context that keeps every drawing operation instead of painting: tests compare what a view drew,
// benchmarks measure drawing without a screen, and a layer keeps its view's last drawing as its
// contents, replayed on every frame until the view draws again.
class RecordingGraphicsContext final : public GraphicsContext {
 public:
  enum class Kind { FillRect, FillPath, StrokePath, DrawImage, DrawText };

  struct Operation {
    Kind kind = Kind::FillRect;
    // The rectangle filled or the image's rectangle, with a non-negative size.
    Rect rect{};
    // The fill colour, or the stroke colour of a stroked path.
    Color color{};
    Path path{};
    double lineWidth = 0;
    std::shared_ptr<const Image> image{};
    std::string text{};
    Point origin{};
    double fontSize = 0;

    friend bool operator==(const Operation&, const Operation&) = default;
  };

  const std::vector<Operation>& operations() const { return recorded; }
  void clear() { recorded.clear(); }
  // Where the operations put anything, in the drawing's coordinates; paths and text count as the
  // whole of `bounds`, since how far they reach is the painter's business.
  Rect drawnArea(Rect bounds) const;
  bool sameOperations(const RecordingGraphicsContext& other) const { return recorded == other.recorded; }
  // Draws the recorded operations again, in order, into `target`.
  void replay(GraphicsContext& target) const;

 protected:
  void renderFilledRect(Rect rect) override;
  void renderFilledPath(const Path& path) override;
  void renderStrokedPath(const Path& path) override;
  void renderImage(const std::shared_ptr<const Image>& image, Rect rect) override;
  void renderText(const std::string& text, Point origin, double fontSize) override;

 private:
  std::vector<Operation> recorded;
};

}  // namespace kit
