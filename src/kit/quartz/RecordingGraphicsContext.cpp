/*
 * Captures each drawing call as an Operation value. Each value holds the colour, and for strokes
 * the line width, that the context had when the call was made. The render overrides only append.
 * drawnArea and replay walk the list in recorded order.
 */
#include "kit/quartz/RecordingGraphicsContext.h"

namespace kit {

void RecordingGraphicsContext::renderFilledRect(Rect rect) {
  recorded.push_back(Operation{.kind = Kind::FillRect, .rect = rect, .color = fillColor()});
}

void RecordingGraphicsContext::renderFilledPath(const Path& path) {
  recorded.push_back(Operation{.kind = Kind::FillPath, .color = fillColor(), .path = path});
}

void RecordingGraphicsContext::renderStrokedPath(const Path& path) {
  recorded.push_back(
      Operation{.kind = Kind::StrokePath, .color = strokeColor(), .path = path, .lineWidth = lineWidth()});
}

void RecordingGraphicsContext::renderImage(const std::shared_ptr<const Image>& image, Rect rect) {
  recorded.push_back(Operation{.kind = Kind::DrawImage, .rect = rect, .image = image});
}

void RecordingGraphicsContext::renderText(const std::string& text, Point origin, double fontSize) {
  recorded.push_back(
      Operation{.kind = Kind::DrawText, .color = fillColor(), .text = text, .origin = origin, .fontSize = fontSize});
}

// Fills and images add their own rect. Any path or text operation adds the whole of `bounds`. With
// no operations the result is the default Rect.
Rect RecordingGraphicsContext::drawnArea(Rect bounds) const {
  Rect area{};
  for (const auto& operation : recorded) {
    const bool boxed = operation.kind == Kind::FillRect || operation.kind == Kind::DrawImage;
    area = rectUnion(area, boxed ? operation.rect : bounds);
  }
  return area;
}

// Before each drawing call, the target is given the colour and line width stored with that
// operation, so state left by an earlier operation does not carry into a later one. Images set
// neither. The target keeps whatever the last operation set.
void RecordingGraphicsContext::replay(GraphicsContext& target) const {
  for (const auto& operation : recorded) {
    switch (operation.kind) {
      case Kind::FillRect:
        target.setFillColor(operation.color);
        target.fillRect(operation.rect);
        break;
      case Kind::FillPath:
        target.setFillColor(operation.color);
        target.fillPath(operation.path);
        break;
      case Kind::StrokePath:
        target.setStrokeColor(operation.color);
        target.setLineWidth(operation.lineWidth);
        target.strokePath(operation.path);
        break;
      case Kind::DrawImage:
        target.drawImage(operation.image, operation.rect);
        break;
      case Kind::DrawText:
        target.setFillColor(operation.color);
        target.drawText(operation.text, operation.origin, operation.fontSize);
        break;
    }
  }
}

}  // namespace kit
